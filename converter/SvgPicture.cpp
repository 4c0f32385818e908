#include "converter/SvgPicture.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Memory.h"

namespace {

// White space around the drawing, in mm.
constexpr double Margin = 2.0;

TSheetPoint Widened(TSheetVertex v) { return {v.x, v.y}; }

// More than the picture will take: reserved memory that is never written costs nothing, while
// growing a string of many megabytes copies it.
size_t Estimate(const TDisplayList& list) {
  size_t bytes = 1024 + list.primitives.size() * 96 + list.points.size() * 48 + list.arcs.size() * 160;
  for (const TSheetText& t : list.texts) bytes += 256 + t.text.size() * 3;
  return bytes;
}

class TSvgWriter {
 public:
  explicit TSvgWriter(const TDisplayList& list) : list_(list) {
    out_.reserve(Estimate(list));
    rtl::AdviseLargePages(out_.data(), out_.capacity());
  }
  std::string Write();

 private:
  void Header();
  void Primitive(const TPrimitive& p);
  void Stroke(const TPrimitive& p);
  void EndStroke();
  void Fill(const TPrimitive& p);
  void Text(const TPrimitive& p);
  void Number(double v);
  void Point(TSheetPoint p);
  void Colour(int32_t value);
  void Arc(const TSheetArc& arc, bool reverse);
  void Escaped(const std::u16string& text);

  const TDisplayList& list_;
  std::string out_;
  bool stroking_ = false;  // a <path> of strokes is open
  int32_t strokeColour_ = 0;
  double strokeWidth_ = 0;
};

// Thousandths of a millimetre, without trailing zeros: finer than any device draws. The usual
// numbers are written from an integer count of thousandths, which is several times faster than
// the general conversion; the rest (a text's length can be anything) go through to_chars.
void TSvgWriter::Number(double v) {
  char buffer[48];
  char* end = buffer + sizeof buffer;
  if (std::fabs(v) < 1e12) {
    long long thousandths = std::llround(v * 1000);
    const bool negative = thousandths < 0;
    auto rest = static_cast<unsigned long long>(negative ? -thousandths : thousandths);
    char* p = end;
    int digits = 0;
    bool fraction = false;
    for (; rest > 0 || digits < 4; rest /= 10, ++digits) {
      const char digit = static_cast<char>('0' + rest % 10);
      if (digits < 3 && !fraction && digit == '0') continue;  // a trailing zero
      if (digits < 3) fraction = true;
      if (digits == 3 && fraction) *--p = '.';
      *--p = digit;
    }
    if (negative) *--p = '-';
    out_.append(p, static_cast<size_t>(end - p));
    return;
  }
  auto [last, ec] = std::to_chars(buffer, end, v, std::chars_format::fixed, 0);
  out_.append(buffer, ec == std::errc() ? static_cast<size_t>(last - buffer) : 0);
  if (ec != std::errc()) out_ += '0';
}

// SVG counts y downwards; the host and the sheet count it upwards.
void TSvgWriter::Point(TSheetPoint p) {
  Number(p.x);
  out_ += ' ';
  Number(-p.y);
}

void TSvgWriter::Colour(int32_t value) {
  const char* const hex = "0123456789abcdef";
  const auto v = static_cast<uint32_t>(value);
  out_ += '#';
  for (const uint32_t channel : {v & 0xFFu, (v >> 8) & 0xFFu, (v >> 16) & 0xFFu}) {
    out_ += hex[channel >> 4];
    out_ += hex[channel & 0xF];
  }
}

// From the current point along the arc to its other end; a full turn in two halves, as one arc
// command cannot end where it starts. Counterclockwise on the sheet is clockwise in SVG's
// downward y.
void TSvgWriter::Arc(const TSheetArc& arc, bool reverse) {
  const bool full = arc.sweep >= 360;
  for (const double t : {0.5, 1.0}) {
    if (!full && t == 0.5) continue;
    out_ += 'A';
    Number(arc.radius);
    out_ += ' ';
    Number(arc.radius * arc.flatness);
    out_ += ' ';
    Number(-arc.tilt);
    out_ += (!full && arc.sweep > 180) ? " 1" : " 0";
    out_ += reverse ? " 1 " : " 0 ";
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
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
          "version=\"1.1\" width=\"";
  Number(width);
  out_ += "mm\" height=\"";
  Number(height);
  out_ += "mm\" viewBox=\"";
  Point({low.x, high.y});
  out_ += ' ';
  Number(width);
  out_ += ' ';
  Number(height);
  out_ += "\">\n<rect fill=\"#ffffff\" x=\"";
  Number(low.x);
  out_ += "\" y=\"";
  Number(-high.y);
  out_ += "\" width=\"";
  Number(width);
  out_ += "\" height=\"";
  Number(height);
  out_ += "\"/>\n<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

// Strokes of one colour and width in a row go into one path.
void TSvgWriter::Stroke(const TPrimitive& p) {
  if (stroking_ && (p.colour != strokeColour_ || p.width != strokeWidth_)) EndStroke();
  if (!stroking_) {
    out_ += "<path stroke=\"";
    Colour(p.colour);
    // Width 0 is the thinnest line the device draws: one pixel, whatever the zoom.
    if (p.width > 0) {
      out_ += "\" stroke-width=\"";
      Number(p.width);
    } else {
      out_ += "\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke";
    }
    out_ += "\" d=\"";
    stroking_ = true;
    strokeColour_ = p.colour;
    strokeWidth_ = p.width;
  }
  if (p.kind == TPrimitiveKind::Arc) {
    const TSheetArc& arc = list_.arcs[p.index];
    out_ += 'M';
    Point(PointOnArc(arc, 0));
    Arc(arc, false);
  } else if (p.kind == TPrimitiveKind::Mark) {
    const TSheetPoint c = Widened(list_.points[p.index]);
    const double h = MarkSize / 2;
    out_ += 'M';
    Point({c.x - h, c.y});
    out_ += 'L';
    Point({c.x + h, c.y});
    out_ += 'M';
    Point({c.x, c.y - h});
    out_ += 'L';
    Point({c.x, c.y + h});
  } else {
    out_ += 'M';
    Point(Widened(list_.points[p.index]));
    out_ += 'L';
    Point(Widened(list_.points[p.index + 1]));
  }
}

void TSvgWriter::EndStroke() {
  if (!stroking_) return;
  out_ += "\"/>\n";
  stroking_ = false;
}

// Fills stay one path each: two overlapping shapes of opposite turn in one path would cut holes.
void TSvgWriter::Fill(const TPrimitive& p) {
  out_ += "<path fill-rule=\"evenodd\" fill=\"";
  Colour(p.colour);
  out_ += "\" d=\"M";
  if (p.kind == TPrimitiveKind::Polygon) {
    for (uint32_t k = 0; k < p.count; ++k) {
      if (k > 0) out_ += 'L';
      Point(Widened(list_.points[p.index + k]));
    }
  } else {
    const TSheetArc& arc = list_.arcs[p.index];
    if (arc.inner > 0) {  // a band: the outer arc out, the inner one back
      TSheetArc inner = arc;
      inner.radius = arc.inner;
      Point(PointOnArc(arc, 0));
      Arc(arc, false);
      out_ += 'L';
      Point(PointOnArc(inner, 1));
      Arc(inner, true);
    } else if (arc.chord) {
      Point(PointOnArc(arc, 0));
      Arc(arc, false);
    } else {  // a sector
      Point(arc.centre);
      out_ += 'L';
      Point(PointOnArc(arc, 0));
      Arc(arc, false);
    }
  }
  out_ += "Z\"/>\n";
}

// XML allows neither most control characters nor half a surrogate pair: they are left out.
void TSvgWriter::Escaped(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
      continue;
    }
    if (c < 0x20 && c != u'\t') continue;
    switch (c) {
      case u'&': out_ += "&amp;"; continue;
      case u'<': out_ += "&lt;"; continue;
      case u'>': out_ += "&gt;"; continue;
      default: break;
    }
    if (c < 0x80) {
      out_ += static_cast<char>(c);
    } else if (c < 0x800) {
      out_ += static_cast<char>(0xC0 | (c >> 6));
      out_ += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out_ += static_cast<char>(0xE0 | (c >> 12));
      out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out_ += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out_ += static_cast<char>(0xF0 | (c >> 18));
      out_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out_ += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

// The text's box is kept by its length: the glyphs are stretched or pressed to fill it.
void TSvgWriter::Text(const TPrimitive& p) {
  const TSheetText& t = list_.texts[p.index];
  if (t.text.empty()) return;
  out_ += "<text xml:space=\"preserve\" font-family=\"sans-serif\" x=\"";
  Number(t.origin.x);
  out_ += "\" y=\"";
  Number(-t.origin.y);
  out_ += "\" font-size=\"";
  Number(t.height);
  out_ += "\" fill=\"";
  Colour(p.colour);
  if (t.angle != 0) {
    out_ += "\" transform=\"rotate(";
    Number(-t.angle);
    out_ += ' ';
    Point(t.origin);
    out_ += ')';
  }
  if (t.Length() > 0) {
    out_ += "\" textLength=\"";
    Number(t.Length());
    out_ += "\" lengthAdjust=\"spacingAndGlyphs";
  }
  out_ += "\">";
  Escaped(t.text);
  out_ += "</text>\n";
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

std::string TSvgWriter::Write() {
  Header();
  for (const TPrimitive& p : list_.primitives) Primitive(p);
  EndStroke();
  out_ += "</g>\n</svg>\n";
  return std::move(out_);
}

}  // namespace

std::string SvgPicture(const TDisplayList& list) { return TSvgWriter(list).Write(); }

bool SaveSvgPicture(const TDisplayList& list, const std::u16string& path, rtl::FileError& error) {
  return rtl::ReplaceFileAtomically(path, SvgPicture(list), error);
}
