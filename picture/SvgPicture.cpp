#include "picture/SvgPicture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "picture/TextLayout.h"
#include "platform/rtl/FileSystem.h"

namespace {

// White space around the drawing, in mm.
constexpr double Margin = 2.0;
// The most that one number takes (Number below).
constexpr size_t NumberRoom = 48;

TSheetPoint Widened(TSheetVertex v) { return {v.x, v.y}; }

bool SamePlace(TSheetVertex a, TSheetVertex b) { return a.x == b.x && a.y == b.y; }

// std::llround for |v| < 10^15 (halves away from zero), without the library call: with the
// largest double below one half added, a half reaches the next whole number, and anything less
// than a half stays short of it.
long long Rounded(double v) {
  return static_cast<long long>(v + std::copysign(0.49999999999999994, v));
}

// ".ddd" for each count of thousandths 0..999, and how much of it a number keeps: nothing for 0,
// otherwise the point and the digits up to the last one that is not 0. Looked up rather than
// decided digit by digit: those branches could not be foreseen, and cost more than the digits.
struct TDecimals {
  std::array<char, 4000> text{};
  std::array<uint8_t, 1000> length{};
};

constexpr TDecimals MakeDecimals() {
  TDecimals d;
  for (size_t i = 0; i < 1000; ++i) {
    d.text[4 * i] = '.';
    d.text[4 * i + 1] = static_cast<char>('0' + i / 100);
    d.text[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
    d.text[4 * i + 3] = static_cast<char>('0' + i % 10);
    d.length[i] = i == 0 ? 0 : i % 100 == 0 ? 2 : i % 10 == 0 ? 3 : 4;
  }
  return d;
}

constexpr TDecimals Decimals = MakeDecimals();

// "00" to "99".
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The digits of n (below 10^7: a whole number of millimetres on any sheet) at to; their end.
char* WholeDigits(char* to, uint32_t n) {
  const int count = 1 + (n >= 10) + (n >= 100) + (n >= 1000) + (n >= 10000) + (n >= 100000) +
                    (n >= 1000000);
  char* const end = to + count;
  char* at = end;
  for (; n >= 100; n /= 100) {
    at -= 2;
    std::memcpy(at, &DigitPairs[2 * (n % 100)], 2);
  }
  if (n >= 10) {
    std::memcpy(at - 2, &DigitPairs[2 * n], 2);
  } else {
    at[-1] = static_cast<char>('0' + n);
  }
  return end;
}

// Where an escaped text goes: the content of an element, or a name in single quotes in a CSS
// list inside a double-quoted attribute (font-family="'name', ...").
enum class TEscapeFor { Content, QuotedName };

// The text in UTF-8 with what XML (and, for a quoted name, CSS) gives a meaning escaped, to out
// (anything with Put(char) and Put(std::string_view)). XML allows neither most control characters
// nor half a surrogate pair: they are left out.
template <class Out>
void Escape(std::u16string_view text, TEscapeFor where, Out& out) {
  const bool quoted = where == TEscapeFor::QuotedName;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCharacter(text, i);
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) continue;
    if (c < 0x20 && c != u'\t') continue;
    switch (c) {
      case u'&': out.Put("&amp;"); continue;
      case u'<': out.Put("&lt;"); continue;
      case u'>': out.Put("&gt;"); continue;
      case u'"': out.Put(quoted ? "&quot;" : "\""); continue;
      case u'\'': out.Put(quoted ? "\\'" : "'"); continue;
      case u'\\': out.Put(quoted ? "\\\\" : "\\"); continue;
      default: break;
    }
    if (c < 0x80) {
      out.Put(static_cast<char>(c));
    } else if (c < 0x800) {
      out.Put(static_cast<char>(0xC0 | (c >> 6)));
      out.Put(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.Put(static_cast<char>(0xE0 | (c >> 12)));
      out.Put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.Put(static_cast<char>(0xF0 | (c >> 18)));
      out.Put(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.Put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

struct TStringOut {
  std::string& text;
  void Put(char c) { text += c; }
  void Put(std::string_view part) { text += part; }
};

// Where a drawing's font is missing, and for texts without one: the host's default face, the
// Japanese faces of Windows, then those of macOS and Linux, then whatever sans-serif face the
// system has (its Japanese one where the characters need it).
const char16_t* const FallbackFaces[] = {
    u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF",  // ＭＳ ゴシック
    u"MS Gothic", u"Yu Gothic", u"Meiryo", u"Hiragino Sans", u"IPAGothic", u"IPAexGothic",
    u"Noto Sans CJK JP", u"Noto Sans JP"};

// The font-family attribute's value for a face, escaped for the attribute: the face first (none
// for the empty face), then the fallback without it.
std::string FontFamily(const std::u16string& face) {
  std::string family;
  TStringOut out{family};
  if (!face.empty()) {
    family += '\'';
    Escape(face, TEscapeFor::QuotedName, out);
    family += "', ";
    if (family == "'', ") family.clear();  // nothing of it could be written
  }
  for (const std::u16string_view name : FallbackFaces) {
    if (name == face) continue;
    family += '\'';
    Escape(name, TEscapeFor::QuotedName, out);
    family += "', ";
  }
  family += "sans-serif";
  return family;
}

// The family of each of the list's faces, made once (a list without faces has the empty one).
std::vector<std::string> FontFamilies(const std::vector<std::u16string>& faces) {
  std::vector<std::string> families;
  families.reserve(faces.size() + 1);
  for (const std::u16string& face : faces) families.push_back(FontFamily(face));
  if (families.empty()) families.push_back(FontFamily(std::u16string()));
  return families;
}

// The picture is made in a block of rtl::WriteBlockSize bytes, handed on whenever it is full, so
// that a picture of millions of strokes is never held whole: its bytes would be fresh memory
// nearly as large as the display list again, and their page faults cost more than the text.
class TSvgWriter {
 public:
  TSvgWriter(const TDisplayList& list, const rtl::BlockWriter& write)
      : list_(list), write_(write), families_(FontFamilies(list.fonts)),
        block_(rtl::WriteBlockSize) {
    at_ = block_.data();
  }
  bool Write();

 private:
  void Header();
  void Primitive(const TPrimitive& p);
  void Stroke(const TPrimitive& p);
  void Segment(TSheetVertex a, TSheetVertex b);
  void EndStroke();
  void Fill(const TPrimitive& p);
  void Text(const TPrimitive& p);
  void Number(double v);
  void Point(TSheetPoint p);
  void Colour(int32_t value);
  void Arc(const TSheetArc& arc, bool reverse);

  // At least size bytes free in the block (size is never more than the block).
  void Room(size_t size) {
    if (static_cast<size_t>(block_.data() + block_.size() - at_) < size) Flush();
  }
  void Put(char c) {
    Room(1);
    *at_++ = c;
  }
  void Put(std::string_view text) {
    if (text.size() > block_.size()) return PutLong(text);
    Room(text.size());
    at_ = std::copy(text.begin(), text.end(), at_);
  }
  void PutLong(std::string_view text);
  void Flush();

  // What Escape writes to: the block.
  struct TBlockOut {
    TSvgWriter& writer;
    void Put(char c) { writer.Put(c); }
    void Put(std::string_view part) { writer.Put(part); }
  };

  const TDisplayList& list_;
  const rtl::BlockWriter& write_;
  const std::vector<std::string> families_;  // of the list's fonts, by index
  std::vector<char> block_;
  char* at_ = nullptr;     // the end of what the block holds
  bool failed_ = false;    // a write failed: the rest is not written
  bool stroking_ = false;  // a <path> of strokes is open
  int32_t strokeColour_ = 0;
  double strokeWidth_ = 0;
  // The last segment of the open path, when it ends at the path's current point.
  bool joinable_ = false;
  TSheetVertex lastStart_, lastEnd_;
};

// A part longer than the block (a font's name can be as long as a line) a block at a time.
void TSvgWriter::PutLong(std::string_view text) {
  while (!text.empty()) {
    if (at_ == block_.data() + block_.size()) Flush();
    const auto free = static_cast<size_t>(block_.data() + block_.size() - at_);
    const size_t size = std::min(text.size(), free);
    at_ = std::copy_n(text.begin(), size, at_);
    text.remove_prefix(size);
  }
}

void TSvgWriter::Flush() {
  const size_t used = static_cast<size_t>(at_ - block_.data());
  if (!failed_ && used > 0 && !write_(std::string_view(block_.data(), used))) failed_ = true;
  at_ = block_.data();
}

// Thousandths of a millimetre, without trailing zeros: finer than any device draws. The usual
// numbers are written from an integer count of thousandths, whole millimetres and the three
// digits after the point apart, which is several times faster than the general conversion; the
// rest (a text's length can be anything) go through to_chars. Room was made for the most a
// number takes, so the four bytes of the decimals are copied whole and then kept in part.
void TSvgWriter::Number(double v) {
  Room(NumberRoom);
  char* const limit = at_ + NumberRoom;
  if (std::fabs(v) < 1e12) {
    const long long thousandths = Rounded(v * 1000);
    *at_ = '-';
    at_ += thousandths < 0 ? 1 : 0;
    const auto rest = static_cast<unsigned long long>(thousandths < 0 ? -thousandths : thousandths);
    const unsigned long long whole = rest / 1000;
    at_ = whole < 10000000 ? WholeDigits(at_, static_cast<uint32_t>(whole))
                           : std::to_chars(at_, limit, whole).ptr;
    const auto fraction = static_cast<size_t>(rest % 1000);
    std::memcpy(at_, &Decimals.text[4 * fraction], 4);
    at_ += Decimals.length[fraction];
    return;
  }
  const auto [last, ec] = std::to_chars(at_, limit, v, std::chars_format::fixed, 0);
  if (ec == std::errc()) {
    at_ = last;
  } else {
    *at_++ = '0';
  }
}

// SVG counts y downwards; the host and the sheet count it upwards.
void TSvgWriter::Point(TSheetPoint p) {
  Number(p.x);
  Put(' ');
  Number(-p.y);
}

void TSvgWriter::Colour(int32_t value) {
  const char* const hex = "0123456789abcdef";
  const auto v = static_cast<uint32_t>(value);
  Room(7);
  *at_++ = '#';
  for (const uint32_t channel : {v & 0xFFu, (v >> 8) & 0xFFu, (v >> 16) & 0xFFu}) {
    *at_++ = hex[channel >> 4];
    *at_++ = hex[channel & 0xF];
  }
}

// From the current point along the arc to its other end; a full turn in two halves, as one arc
// command cannot end where it starts. Counterclockwise on the sheet is clockwise in SVG's
// downward y.
void TSvgWriter::Arc(const TSheetArc& arc, bool reverse) {
  const bool full = arc.sweep >= 360;
  for (const double t : {0.5, 1.0}) {
    if (!full && t == 0.5) continue;
    Put('A');
    Number(arc.radius);
    Put(' ');
    Number(arc.radius * arc.flatness);
    Put(' ');
    Number(-arc.tilt);
    Put((!full && arc.sweep > 180) ? " 1" : " 0");
    Put(reverse ? " 1 " : " 0 ");
    Point(PointOnArc(arc, reverse ? 1.0 - t : t));
  }
}

void TSvgWriter::Header() {
  TSheetPoint low{0, 0}, high{10, 10};
  if (!list_.empty) {
    low = {list_.low.x - Margin, list_.low.y - Margin};
    high = {list_.high.x + Margin, list_.high.y + Margin};
  }
  const double width = high.x - low.x, height = high.y - low.y;
  Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "version=\"1.1\" width=\"");
  Number(width);
  Put("mm\" height=\"");
  Number(height);
  Put("mm\" viewBox=\"");
  Point({low.x, high.y});
  Put(' ');
  Number(width);
  Put(' ');
  Number(height);
  Put("\">\n<rect fill=\"#ffffff\" x=\"");
  Number(low.x);
  Put("\" y=\"");
  Number(-high.y);
  Put("\" width=\"");
  Number(width);
  Put("\" height=\"");
  Number(height);
  Put("\"/>\n<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n");
}

// Strokes of one colour and width in a row go into one path.
void TSvgWriter::Stroke(const TPrimitive& p) {
  if (stroking_ && (p.colour != strokeColour_ || p.width != strokeWidth_)) EndStroke();
  if (!stroking_) {
    Put("<path stroke=\"");
    Colour(p.colour);
    // Width 0 is the thinnest line the device draws: one pixel, whatever the zoom.
    if (p.width > 0) {
      Put("\" stroke-width=\"");
      Number(p.width);
    } else {
      Put("\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke");
    }
    Put("\" d=\"");
    stroking_ = true;
    strokeColour_ = p.colour;
    strokeWidth_ = p.width;
    joinable_ = false;
  }
  if (p.kind == TPrimitiveKind::Segment) {
    Segment(list_.points[p.index], list_.points[p.index + 1]);
    return;
  }
  joinable_ = false;
  if (p.kind == TPrimitiveKind::Arc) {
    const TSheetArc& arc = list_.arcs[p.index];
    Put('M');
    Point(PointOnArc(arc, 0));
    Arc(arc, false);
  } else if (p.kind == TPrimitiveKind::Mark) {
    const TSheetPoint c = Widened(list_.points[p.index]);
    const double h = MarkSize / 2;
    Put('M');
    Point({c.x - h, c.y});
    Put('L');
    Point({c.x + h, c.y});
    Put('M');
    Point({c.x, c.y - h});
    Put('L');
    Point({c.x, c.y + h});
  }
}

// A segment that goes on from the end of the last one (from either of its own ends) continues
// the line without a move: with round caps and round joins the joined line covers exactly what
// the separate segments cover. One that repeats the last segment (a drawing often holds a line
// twice) covers nothing new in the same path, and is left out.
void TSvgWriter::Segment(TSheetVertex a, TSheetVertex b) {
  if (joinable_) {
    if ((SamePlace(a, lastStart_) && SamePlace(b, lastEnd_)) ||
        (SamePlace(a, lastEnd_) && SamePlace(b, lastStart_))) {
      return;
    }
    if (SamePlace(b, lastEnd_)) std::swap(a, b);
  }
  if (!joinable_ || !SamePlace(a, lastEnd_)) {
    Put('M');
    Point(Widened(a));
  }
  Put('L');
  Point(Widened(b));
  joinable_ = true;
  lastStart_ = a;
  lastEnd_ = b;
}

void TSvgWriter::EndStroke() {
  if (!stroking_) return;
  Put("\"/>\n");
  stroking_ = false;
}

// Fills stay one path each: two overlapping shapes of opposite turn in one path would cut holes.
void TSvgWriter::Fill(const TPrimitive& p) {
  Put("<path fill-rule=\"evenodd\" fill=\"");
  Colour(p.colour);
  Put("\" d=\"M");
  if (p.kind == TPrimitiveKind::Polygon) {
    for (uint32_t k = 0; k < p.count; ++k) {
      if (k > 0) Put('L');
      Point(Widened(list_.points[p.index + k]));
    }
  } else {
    const TSheetArc& arc = list_.arcs[p.index];
    if (arc.inner > 0) {  // a band: the outer arc out, the inner one back
      TSheetArc inner = arc;
      inner.radius = arc.inner;
      Point(PointOnArc(arc, 0));
      Arc(arc, false);
      Put('L');
      Point(PointOnArc(inner, 1));
      Arc(inner, true);
    } else if (arc.chord) {
      Point(PointOnArc(arc, 0));
      Arc(arc, false);
    } else {  // a sector
      Point(arc.centre);
      Put('L');
      Point(PointOnArc(arc, 0));
      Arc(arc, false);
    }
  }
  Put("Z\"/>\n");
}

// A horizontal text's box is kept by its length: the glyphs are stretched or pressed to fill it.
// A vertical one stands in the column that BoxOfText gives: SVG's vertical text runs down from
// its point with each character centred on it, so the point is the middle of the column's top;
// each character is a font size (the text's height) down, the spacing between, and a scale across
// alone presses or stretches the glyphs to the column's width. Its characters stand upright: SVG
// 1.1 says so by glyph-orientation-vertical, CSS by text-orientation, which only a style sets in
// every renderer.
void TSvgWriter::Text(const TPrimitive& p) {
  const TSheetText& t = list_.texts[p.index];
  if (t.text.empty()) return;
  const double length = t.Length();
  // The scale across a vertical text's column, as written; none where the glyphs would be
  // pressed to nothing or stretched beyond the sheet.
  double across = 1;
  const double ratio = t.width / t.height;
  if (t.vertical && ratio >= 0.001 && ratio <= 1e6) {
    across = static_cast<double>(Rounded(ratio * 1000)) / 1000;
  }
  Put("<text xml:space=\"preserve\" font-family=\"");
  Put(families_[t.font < families_.size() ? t.font : 0]);
  Put("\" x=\"");
  Number(t.vertical ? (t.origin.x + t.width / 2) / across : t.origin.x);
  Put("\" y=\"");
  Number(-t.origin.y);
  Put("\" font-size=\"");
  Number(t.height);
  Put("\" fill=\"");
  Colour(p.colour);
  if (t.vertical) {
    Put("\" writing-mode=\"tb\" glyph-orientation-vertical=\"0\" style=\"text-orientation:upright");
    if (t.spacing != 0) {
      Put("\" letter-spacing=\"");
      Number(t.spacing);
    }
  }
  if (t.angle != 0 || across != 1) {
    Put("\" transform=\"");
    if (t.angle != 0) {
      Put("rotate(");
      Number(-t.angle);
      Put(' ');
      Point(t.origin);
      Put(across != 1 ? ") " : ")");
    }
    if (across != 1) {
      Put("scale(");
      Number(across);
      Put(" 1)");
    }
  }
  if (length > 0) {
    Put("\" textLength=\"");
    Number(length);
    Put("\" lengthAdjust=\"spacingAndGlyphs");
  }
  Put("\">");
  TBlockOut out{*this};
  Escape(t.text, TEscapeFor::Content, out);
  Put("</text>\n");
}

void TSvgWriter::Primitive(const TPrimitive& p) {
  switch (p.kind) {
    case TPrimitiveKind::Segment:
    case TPrimitiveKind::Arc:
    case TPrimitiveKind::Mark: Stroke(p); return;
    case TPrimitiveKind::Polygon:
    case TPrimitiveKind::ArcSolid: EndStroke(); Fill(p); return;
    case TPrimitiveKind::Text: EndStroke(); Text(p); return;
  }
}

bool TSvgWriter::Write() {
  Header();
  for (const TPrimitive& p : list_.primitives) {
    if (failed_) return false;
    Primitive(p);
  }
  EndStroke();
  Put("</g>\n</svg>\n");
  Flush();
  return !failed_;
}

}  // namespace

bool WriteSvgPicture(const TDisplayList& list, const rtl::BlockWriter& write) {
  return TSvgWriter(list, write).Write();
}

std::string SvgPicture(const TDisplayList& list) {
  std::string svg;
  WriteSvgPicture(list, [&svg](std::string_view block) {
    svg += block;
    return true;
  });
  return svg;
}

bool SaveSvgPicture(const TDisplayList& list, const std::u16string& path, rtl::FileError& error) {
  return rtl::ReplaceFileAtomically(
      path, [&list](const rtl::BlockWriter& write) { return WriteSvgPicture(list, write); },
      error);
}
