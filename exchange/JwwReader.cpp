// The reader of the host's exchange file: loading, and the lines that set drawing state.
//
//   hzs 1189 841          header values: sheet size, text styles, scales, area, colours
//   lgn"Ground floor      names of layer groups and layers (a quote keeps the blanks)
//   lg1  ly2  lc3  lt1  lw5  cn3  cc0  z1  pn2     attributes in force for the next elements
//   pl ... #   msg ...    curve groups and dimensions (brackets around element lines)
//   hp12ln 100 200        numbered points;  hhp15  the number of the next element
//
// Each line is split into fields (TFieldSplitter) and the first rule whose keyword and field count
// fit is applied; the element lines are in JwwReaderElements.cpp. The reader is forgiving, as the
// host expects: a number that does not parse reads as 0, a digit out of range as 0, a keyword line
// with a count that fits none of its rules goes on down the table, and a line that no rule takes
// is ignored. A file that cannot be opened leaves the store as it was; one whose reading fails
// partway keeps what was read before the failure, and the caller is told.
#include <algorithm>
#include <exception>

#include "exchange/FieldSplitter.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Memory.h"
#include "platform/rtl/TextFile.h"

namespace {

// The layer-group or layer digit of "lg" and "ly": the one character after the keyword, 0..9, A..F
// or a..f; a missing or other character gives 0.
int32_t LayerDigit(std::u16string_view f0) {
  const int32_t v = f0.size() > 2 ? HexDigitValue(f0[2]) : 0;
  return IsLayerNumber(v) ? v : 0;
}

// The first-seen rule: the first value of an attribute in the file is also kept in its Cur field.
void SeeFirst(bool& flag, int32_t& first, int32_t v) {
  if (!flag) return;
  first = v;
  flag = false;
}

// The attribute bit of "z1" to "z5", or 0 for any other keyword.
int32_t AttrBit(std::u16string_view f0) {
  if (f0.size() != 2 || f0[0] != u'z' || f0[1] < u'1' || f0[1] > u'5') return 0;
  return 1 << (f0[1] - u'1');
}

void JoinName(const TFieldSplitter& f, std::u16string& name) {
  name = TextFromView(f.Field(0), 3);
  for (int32_t k = 1; k < f.Count(); ++k) {
    name += u' ';
    name += f.Field(k);
  }
}

bool ReadFileName(TJGdata& d, std::u16string_view f0) {
  if (!f0.starts_with(u"file=")) return false;
  d.ZumenFile = TextFromView(f0, 5);
  return true;
}

bool ReadSheetFlag(TJGdata& d, std::u16string_view f0) {
  if (f0 != u"bz") return false;
  d.Zusun = true;
  return true;
}

// "hcw", "hch", "hcd", "hcc": one value for each of the text-style rows 1 to 10.
bool ReadStyleTable(TJGdata& d, const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (f.Count() < 11 || f0.size() != 3 || !f0.starts_with(u"hc")) return false;
  const char16_t which = f0[2];
  if (which != u'w' && which != u'h' && which != u'd' && which != u'c') return false;
  for (int32_t k = 1; k <= JwwStyleRows; ++k) {
    TJwwMojisyu& row = d.Mojisyu[static_cast<size_t>(k)];
    if (which == u'w') row.MjsW = f.Real(k);
    if (which == u'h') row.MjsH = f.Real(k);
    if (which == u'd') row.MjsD = f.Real(k);
    if (which == u'c') row.MjsC = f.Integer(k);
  }
  return true;
}

// The host writes 256 palette entries and 100 more; values beyond the table's 356 are ignored.
void ReadRgbValues(TJGdata& d, const TFieldSplitter& f) {
  const int32_t last = std::min<int32_t>(f.Count() - 1, static_cast<int32_t>(d.RGB.size()));
  for (int32_t k = 1; k <= last; ++k) d.RGB[static_cast<size_t>(k - 1)] = f.Integer(k);
}

// "hk" to "hrgb": the header values, each with its least field count.
bool ReadHeaderLine(TJGdata& d, const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  const int32_t a = f.Count();
  if (ReadStyleTable(d, f)) return true;
  if (f0 == u"hk" && a >= 2) {
    d.Jikukaku = f.Real(1);
  } else if (f0 == u"hs" && a >= 17) {
    for (size_t k = 0; k < d.LGrpScale.size(); ++k) d.LGrpScale[k] = f.Real(static_cast<int32_t>(k) + 1);
  } else if (f0 == u"hzs" && a >= 3) {
    d.ZumenXsize = f.Real(1);
    d.ZumenYsize = f.Real(2);
  } else if (f0 == u"hn" && a >= 5) {
    d.AreaX1 = f.Real(1);
    d.AreaY1 = f.Real(2);
    d.AreaX2 = f.Real(3);
    d.AreaY2 = f.Real(4);
  } else if (f0 == u"hrgb" && a >= 9) {
    ReadRgbValues(d, f);
  } else {
    return false;
  }
  return true;
}

// "hp12ln 100 200": numbered point 12; the letters after the number say which marker it carried.
bool ReadNumberedPoint(TJGdata& d, const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (!f0.starts_with(u"hp") || f.Count() < 3) return false;
  static constexpr std::u16string_view markers[] = {u"-", u"ln", u"ci", u"ch"};
  std::u16string_view number = TextFromView(f0, 2);
  int32_t sta = 0;
  for (int32_t m = 0; m < 4; ++m) {
    const int32_t p = FindText(markers[m], f0);
    if (p < 0) continue;
    number = TextMidView(f0, 2, p - 2);
    sta = m + 1;
  }
  const int32_t n = TextToInt(number);
  TJwwIndPoint* point = UsedAt(d.IPoints, n);
  if (n < 1 || n > 99 || point == nullptr) return true;
  *point = TJwwIndPoint{true, f.Real(1), f.Real(2), sta};
  ++d.IPointN;
  return true;
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn, rtl::FileError& error) {
  MojiCode = false;
  error = rtl::FileError{};
  if (!rtl::FileExists(fn)) {
    error = rtl::FailureOf(rtl::FileOperation::Read, fn, rtl::FileErrorKind::NotFound, "no such file");
  } else {
    // What was read before a failure, memory running out included, stays in the store.
    rtl::CatchOutOfMemory(rtl::FileOperation::Read, fn, error, [&] {
      rtl::FileReader file;
      return file.Open(fn, error) && OpenTempReader(file, error);
    });
  }
  return false;
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  rtl::FileError ignored;
  return OpenTempFile(fn, ignored);
}

void TJGdata::OpenTempText(std::u16string_view text, rtl::TextEncoding encoding) {
  MojiCode = encoding == rtl::TextEncoding::Utf8;
  ReadLines(text);
}

void TJGdata::OpenTempBytes(std::string_view bytes) {
  rtl::ByteLineCutter lines(bytes);
  OpenTempLines(lines, static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
}

bool TJGdata::OpenTempReader(rtl::FileReader& file, rtl::FileError& error) {
  size_t lineFeeds = 0;
  {
    rtl::FileBlocks blocks(file);
    for (std::string_view block = blocks.NextBlock(); !block.empty(); block = blocks.NextBlock()) {
      lineFeeds += static_cast<size_t>(std::count(block.begin(), block.end(), '\n'));
    }
    if (blocks.Failed()) {
      error = blocks.Error();
      return false;
    }
  }
  if (!file.Rewind(error)) return false;
  rtl::FileBlocks blocks(file);
  rtl::ByteLineCutter lines(blocks);
  OpenTempLines(lines, lineFeeds);
  if (!blocks.Failed()) return true;
  error = blocks.Error();
  return false;
}

void TJGdata::OpenTempLines(rtl::ByteLineCutter& lines, size_t lineFeeds) {
  MojiCode = lines.Encoding() == rtl::TextEncoding::Utf8;
  ReserveElements(lineFeeds + 1);
  TFieldSplitter fields;
  std::u16string_view line;
  while (lines.Next(line)) ParseTempLine(line, fields);
}

// A first, cheap count: a drawing is mostly segments, one per line, so the order list and the
// segments get room for as many entries as the text has lines. Room that stays unused is never
// touched and costs no memory; growing instead would copy the arrays on the way.
void TJGdata::ReserveElements(size_t lines) {
  EntNo.reserve(Used(EntNo, EntN).size() + lines);
  EntLine.reserve(Used(EntLine, EntLineN).size() + lines);
  rtl::AdviseLargePages(EntNo.data(), EntNo.capacity() * sizeof EntNo[0]);
  rtl::AdviseLargePages(EntLine.data(), EntLine.capacity() * sizeof EntLine[0]);
}

void TJGdata::ReadLines(std::u16string_view text) {
  ReserveElements(static_cast<size_t>(std::count(text.begin(), text.end(), u'\n')) + 1);
  TFieldSplitter fields;
  rtl::LineCutter lines(text);
  std::u16string_view line;
  while (lines.Next(line)) ParseTempLine(line, fields);
}

void TJGdata::ParseTempLine(std::u16string_view line, TFieldSplitter& fields) {
  if (ReadPlainSegmentLine(line)) return;
  const int32_t a = fields.Split(line);
  if (a == 1 && fields.Field(0).empty()) return;  // an empty line, blanks, a lone quote
  if (ReadStateLine(fields)) return;
  if (ReadElementLine(fields)) return;
  if (a == 4) ReadSegmentLine(fields);
}

// Rules 1 to 28, dispatched on the keyword's first character (the order of the rules is kept
// within each group, and no keyword of one group begins with the character of another).
bool TJGdata::ReadStateLine(const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (f0.empty()) return false;
  switch (f0[0]) {
    case u'f':
      return ReadFileName(*this, f0);
    case u'h':
      return ReadHeaderLine(*this, f) || ReadNumberedPoint(*this, f) || ReadElementNumber(f0);
    case u'b':
      return ReadSheetFlag(*this, f0);
    case u'l':
      return ReadLayerLine(f) || ReadAttributeLine(f);
    case u'c':
      return ReadTextStyleLine(f);
    case u'z':
    case u'p':
    case u'm':
    case u'#':
      return ReadBracketLine(f0);
    default:
      return false;
  }
}

// "hhp15" or "hhp15ci": the element number that the next stored element takes.
bool TJGdata::ReadElementNumber(std::u16string_view f0) {
  if (!f0.starts_with(u"hhp")) return false;
  static constexpr std::u16string_view markers[] = {u"ln", u"ci", u"ch"};
  int32_t length = static_cast<int32_t>(f0.size());
  for (const std::u16string_view marker : markers) {
    const int32_t p = FindText(marker, f0);
    if (p >= 0) length = p - 3;
  }
  w_IPNo = TextToInt(TextMidView(f0, 3, length));
  return true;
}

// "lgn" and "lyn": the name is the rest of the keyword and every further field, joined by blanks.
bool TJGdata::ReadLayerLine(const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (f0.starts_with(u"lgn")) {
    if (auto* name = UsedAt(LGrpName, w_LGrp)) JoinName(f, *name);
  } else if (f0.starts_with(u"lyn")) {
    // -1 (no entry) when group or layer is not 0..15: the rules never make them so, but the
    // working attributes are shared with the command writer.
    const int32_t layer = LayerCell(w_LGrp, w_Lay);
    if (auto* name = UsedAt(LayName, layer)) JoinName(f, *name);
  } else {
    return false;
  }
  return true;
}

// "lg", "ly", "lc", "lt", "lw": the attributes that the next elements take. Each ends a curve group.
bool TJGdata::ReadAttributeLine(const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (f0.starts_with(u"lg")) {
    ReadLayerGroup(f);
  } else if (f0.starts_with(u"ly")) {
    ReadLayer(f);
  } else if (f0.starts_with(u"lc")) {
    ReadColour(f);
  } else if (f0.starts_with(u"lt")) {
    w_Ltp = TextToInt(TextFromView(f0, 2));
    SeeFirst(w_FlgLtp, CurLtp, w_Ltp);
  } else if (f0.starts_with(u"lw")) {
    w_Wid = TextToInt(TextFromView(f0, 2));
    SeeFirst(w_FlgWid, CurWid, w_Wid);
    WidF = true;
  } else {
    return false;
  }
  w_CrvFl = false;
  return true;
}

// "lg3 2": layer group 3, whose state is 2.
void TJGdata::ReadLayerGroup(const TFieldSplitter& f) {
  const int32_t v = LayerDigit(f.Field(0));
  SeeFirst(w_FlgLGrp, CurLGrp, v);
  w_LGrp = v;
  if (auto* state = UsedAt(LGrpStat, v); state != nullptr && f.Count() >= 2) *state = f.Integer(1);
}

// "ly2 1": layer 2 of the current group, whose state is 1.
void TJGdata::ReadLayer(const TFieldSplitter& f) {
  const int32_t v = LayerDigit(f.Field(0));
  SeeFirst(w_FlgLay, CurLay, v);
  w_Lay = v;
  const int32_t layer = LayerCell(w_LGrp, v);
  if (auto* state = UsedAt(LayStat, layer); state != nullptr && f.Count() >= 2) *state = f.Integer(1);
}

// "lc3"; "lc10 255" is the arbitrary colour, whose value the solids take.
void TJGdata::ReadColour(const TFieldSplitter& f) {
  const int32_t v = TextToInt(TextFromView(f.Field(0), 2));
  SeeFirst(w_FlgCol, CurCol, v);
  w_Col = v;
  if (v == ArbitraryColour && f.Count() >= 2) w_SlCol = f.Integer(1);
}

// "cn$font", "cn3" or "cn0 w h d c", "cc2": font, text style and the "cc" value. Each ends a curve
// group.
bool TJGdata::ReadTextStyleLine(const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (f0.starts_with(u"cn$")) {
    ReadFont(TextFromView(f0, 3));
  } else if (f0.starts_with(u"cn")) {
    ReadTextStyle(f);
  } else if (f0.starts_with(u"cc")) {
    const int32_t v = TextToInt(TextMidView(f0, 2, 1));
    w_Mbs = (v < 0 || v > JwwMaxMbs) ? 0 : v;
  } else {
    return false;
  }
  w_CrvFl = false;
  return true;
}

void TJGdata::ReadFont(std::u16string_view font) {
  if (CurFont.empty()) CurFont = font;
  w_Font = font;
}

// Style 0 is free size: its width, height, spacing and colour follow on the line.
void TJGdata::ReadTextStyle(const TFieldSplitter& f) {
  const int32_t v = TextToInt(TextFromView(f.Field(0), 2));
  const bool freeSize = v == 0 && f.Count() >= 5;
  if (w_FlgMjs) {
    CurMjs = v;
    if (freeSize) {
      CurMjsW = f.Real(1);
      CurMjsH = f.Real(2);
      CurMjsD = f.Real(3);
      CurMjsC = f.Integer(4);
    }
    w_FlgMjs = false;
  }
  w_Mjs = v;
  if (!freeSize) return;
  w_MjsW = f.Real(1);
  w_MjsH = f.Real(2);
  w_MjsD = f.Real(3);
  w_MjsC = f.Integer(4);
}

// "z1" to "z5", "pn", "pl", "msg", "#": attribute marks, point colour, and the brackets of curve
// groups and dimensions.
bool TJGdata::ReadBracketLine(std::u16string_view f0) {
  if (const int32_t bit = AttrBit(f0); bit != 0) {
    w_Attr |= bit;
  } else if (f0.starts_with(u"pn")) {
    w_PtCol = TextToInt(TextFromView(f0, 2));
    w_CrvFl = false;
  } else if (f0 == u"pl") {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
  } else if (f0 == u"msg") {
    w_DimFl = true;
    w_CrvFl = false;
  } else if (f0 == u"#") {
    w_CrvFl = false;
    w_DimFl = false;
  } else {
    return false;
  }
  return true;
}
