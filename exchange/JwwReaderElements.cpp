// The reader of the host's exchange file: the lines that store drawing elements.
//
//   0 0 100 0                      a line segment (any four-field line that no other rule took)
//   ci 50 50 10                    a circle; with seven or more values an arc
//   ch 0 0 1 0 "text with blanks   a text (ten keywords, one per kind); "cs" after msg: a dimension
//   pt 1 2   pt 1 2 1 0 3          a point; a mark
//   BL 0 0 name                    a block insertion
//   sl x1 y1 x2 y2 [x3 y3 [x4 y4]] a solid; coinciding corners make it one of fewer corners
//   sc|se|so|sg cx cy r h ka sa da fl|ri    the arc-type solids
//
// Every element takes the working attributes in force (JwwReader.cpp) and then clears the marks
// that belong to one element only ("z1".."z5", "hhp") and, except for segments, the open curve group
// and pending dimension. A keyword line whose field count fits none of its rules stores nothing.
#include <array>
#include <cmath>

#include "exchange/FieldSplitter.h"
#include "exchange/JwwAppend.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"

namespace {

// The corners of a solid line: P1 = fields 1 and 2, ... P4 = fields 7 and 8.
using Corner = TSolidCorner;

Corner CornerAt(const TFieldSplitter& f, int32_t n) { return Corner{f.Real(2 * n - 1), f.Real(2 * n)}; }

// Two corners count as one when they differ by at most 1e-12 in x and in y.
//
// The reader keeps its own reduction (tolerance, comparison and cases) rather than sharing
// Solid4Outline of the element commands, and must: the two answer different questions. This one
// says what a solid line of the host's file is, and the store keeps that, down to a two-corner
// solid for three equal corners; the writer's rule decides whether the host will take a command
// back, with the wider tolerance of all the host's geometric tests, and never makes a two-corner
// solid. Sharing either rule would change what is stored (a corner 5e-11 away would merge) or what
// is written, byte for byte.
constexpr double ReaderCornerTolerance = 1e-12;
bool Coincide(Corner p, Corner q) {
  return std::fabs(p.x - q.x) <= ReaderCornerTolerance &&
         std::fabs(p.y - q.y) <= ReaderCornerTolerance;
}

// Stores solids of two, three and four corners in the solid colour in force.
struct SolidStore {
  TJGdata& d;
  int32_t color = 0;

  void Two(Corner p1, Corner p2) const {
    TJwwEntSld2& s = AppendElement(d, kindSolid2, d.EntSld2, d.EntSld2N);
    s.Color = color;
    s.x1 = p1.x;
    s.y1 = p1.y;
    s.x2 = p2.x;
    s.y2 = p2.y;
  }

  void Three(Corner p1, Corner p2, Corner p3) const {
    TJwwEntSld3& s = AppendElement(d, kindSolid3, d.EntSld3, d.EntSld3N);
    s.Color = color;
    s.x1 = p1.x;
    s.y1 = p1.y;
    s.x2 = p2.x;
    s.y2 = p2.y;
    s.x3 = p3.x;
    s.y3 = p3.y;
  }

  void Four(Corner p1, Corner p2, Corner p3, Corner p4) const {
    TJwwEntSld4& s = AppendElement(d, kindSolid4, d.EntSld4, d.EntSld4N);
    s.Color = color;
    s.x1 = p1.x;
    s.y1 = p1.y;
    s.x2 = p2.x;
    s.y2 = p2.y;
    s.x3 = p3.x;
    s.y3 = p3.y;
    s.x4 = p4.x;
    s.y4 = p4.y;
  }

  void OfThree(Corner p1, Corner p2, Corner p3) const {
    if (Coincide(p1, p2)) return Two(p1, p3);
    if (Coincide(p2, p3)) return Two(p1, p2);
    Three(p1, p2, p3);
  }

  // The first case that fits wins.
  void OfFour(Corner p1, Corner p2, Corner p3, Corner p4) const {
    const bool c12 = Coincide(p1, p2), c13 = Coincide(p1, p3), c23 = Coincide(p2, p3);
    const bool c14 = Coincide(p1, p4), c24 = Coincide(p2, p4), c34 = Coincide(p3, p4);
    if (c12 && c13) return Two(p1, p4);
    if (c23 && c24) return Two(p1, p2);
    if (c12 && c34) return Two(p1, p3);
    if (c14 || c24 || c34) return Three(p1, p2, p3);
    if (c13 || c23) return Three(p1, p2, p4);
    if (c12) return Three(p1, p3, p4);
    Four(p1, p2, p3, p4);
  }
};

// The seven values that the records of the four arc-type solids share.
template <class Solid>
Solid& FillArcSolid(Solid& s, int32_t color, const TFieldSplitter& f) {
  s.Color = color;
  s.cx = f.Real(1);
  s.cy = f.Real(2);
  s.cr = f.Real(3);
  s.he = f.Real(4);
  s.ka = f.Real(5);
  s.sa = f.Real(6);
  s.da = f.Real(7);
  return s;
}

}  // namespace

// Rules 29 to 38. Every element keyword has two characters, so other lines leave at once.
bool TJGdata::ReadElementLine(const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  if (f0.size() != 2) return false;
  if (f0 == u"ci") return ReadCircleLine(f);
  if (const int32_t no = TextKind(f0); no >= 0) return ReadTextLine(f, no);
  if (f0 == u"pt") return ReadPointLine(f);
  if (f0 == u"BL") return ReadBlockLine(f);
  if (f0 == u"sl") return ReadSolidLine(f);
  return ReadArcSolidLine(f);
}

// What every stored element but a segment clears after it has taken the working attributes.
void TJGdata::EndElement() {
  w_Attr = 0;
  w_IPNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
}

// "ci cx cy r" is a circle, "ci cx cy r sa ea he ka" an arc; five to seven fields are neither.
bool TJGdata::ReadCircleLine(const TFieldSplitter& f) {
  const int32_t a = f.Count();
  if (a == 4) {
    TJwwEntCircle& c = AppendElement(*this, kindCircle, EntCirc, EntCircN);
    c.cx = f.Real(1);
    c.cy = f.Real(2);
    c.cr = f.Real(3);
  } else if (a >= 8) {
    TJwwEntArc& c = AppendElement(*this, kindArc, EntArc, EntArcN);
    c.cx = f.Real(1);
    c.cy = f.Real(2);
    c.cr = f.Real(3);
    c.sa = f.Real(4);
    c.ea = f.Real(5);
    c.he = f.Real(6);
    c.ka = f.Real(7);
  } else {
    return false;
  }
  EndElement();
  return true;
}

// A text; a "cs" text while a dimension is pending completes the dimension instead.
bool TJGdata::ReadTextLine(const TFieldSplitter& f, int32_t no) {
  if (f.Count() < 6) return false;
  if (w_DimFl && no == 2) {
    TJwwEntDim& dim = AppendElement(*this, kindDim, EntDim, EntDimN);
    dim.lin = EntSunLine;
    dim.lin.CrvNo = 0;
    FillText(dim.txt, 2, f);
  } else {
    FillText(AppendElement(*this, kindText, EntText, EntTextN), no, f);
  }
  EndElement();
  return true;
}

// Styles 1..10 take their sizes and colour from the header's style rows; any other style number
// means free size, whose values the last "cn0" line set.
void TJGdata::FillText(TJwwEntText& t, int32_t no, const TFieldSplitter& f) {
  SetEntAttr(t.att);
  SetEntText(t, no, f.Real(1), f.Real(2), f.Real(3), f.Real(4), std::u16string(f.Field(5)));
}

// "pt x y" is a point, "pt x y bai ang cod" a mark; both take the point colour.
bool TJGdata::ReadPointLine(const TFieldSplitter& f) {
  const int32_t a = f.Count();
  if (a == 3) {
    TJwwEntPnt& p = AppendElement(*this, kindPoint, EntPnt, EntPntN);
    p.att.Col = w_PtCol;
    p.px = f.Real(1);
    p.py = f.Real(2);
  } else if (a >= 6) {
    TJwwEntMark& m = AppendElement(*this, kindMark, EntMark, EntMarkN);
    m.att.Col = w_PtCol;
    m.px = f.Real(1);
    m.py = f.Real(2);
    m.bai = f.Real(3);
    m.ang = f.Real(4);
    m.cod = f.Integer(5);
  } else {
    return false;
  }
  EndElement();
  return true;
}

bool TJGdata::ReadBlockLine(const TFieldSplitter& f) {
  if (f.Count() < 4) return false;
  TJwwEntBlk& b = AppendElement(*this, kindBlock, EntBlk, EntBlkN);
  b.px = f.Real(1);
  b.py = f.Real(2);
  b.nam = f.Field(3);
  EndElement();
  return true;
}

// "sl" with two, three or four corners. The host sends every solid with the corners it has; corners
// that coincide are dropped so that the solid is stored with the fewest corners that draw it.
bool TJGdata::ReadSolidLine(const TFieldSplitter& f) {
  const int32_t a = f.Count();
  const SolidStore store{*this, w_SlCol};
  if (a == 5) {
    store.Two(CornerAt(f, 1), CornerAt(f, 2));
  } else if (a == 7) {
    store.OfThree(CornerAt(f, 1), CornerAt(f, 2), CornerAt(f, 3));
  } else if (a >= 9) {
    store.OfFour(CornerAt(f, 1), CornerAt(f, 2), CornerAt(f, 3), CornerAt(f, 4));
  } else {
    return false;
  }
  EndElement();
  return true;
}

// "sc" and "se" end in an integer code, "so" and "sg" in a real radius.
bool TJGdata::ReadArcSolidLine(const TFieldSplitter& f) {
  if (f.Count() < 9) return false;
  const std::u16string_view f0 = f.Field(0);
  if (f0 == u"sc") {
    FillArcSolid(AppendElement(*this, kindSolidC, EntSldC, EntSldCN), w_SlCol, f).fl = f.Integer(8);
  } else if (f0 == u"se") {
    FillArcSolid(AppendElement(*this, kindSolidE, EntSldE, EntSldEN), w_SlCol, f).fl = f.Integer(8);
  } else if (f0 == u"so") {
    FillArcSolid(AppendElement(*this, kindSolidO, EntSldO, EntSldON), w_SlCol, f).ri = f.Real(8);
  } else if (f0 == u"sg") {
    FillArcSolid(AppendElement(*this, kindSolidG, EntSldG, EntSldGN), w_SlCol, f).ri = f.Real(8);
  } else {
    return false;
  }
  EndElement();
  return true;
}

// Rule 39: four bare numbers. While a dimension is pending they are its measure line, kept aside
// until the "cs" text; otherwise a segment, in the open curve group if there is one. Neither ends
// the curve group or the dimension, which go on over several segments.
void TJGdata::ReadSegmentLine(const TFieldSplitter& f) {
  StoreSegment(f.Real(0), f.Real(1), f.Real(2), f.Real(3));
}

// Most lines of a drawing are segments written plainly: four fields of digits, points and minus
// signs, one blank apart, nothing before or after. Such a line splits into exactly those four
// fields, and no rule before the segment's takes it (no keyword begins with a digit, a point or a
// minus sign), so it is read here without splitting. Any other line returns false.
bool TJGdata::ReadPlainSegmentLine(std::u16string_view line) {
  constexpr size_t Fields = 4;
  std::array<std::u16string_view, Fields> field;
  size_t count = 0;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u' ') {
      if (i == start || count + 1 == Fields) return false;
      field[count++] = line.substr(start, i - start);
      start = i + 1;
    } else if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-')) {
      return false;
    }
  }
  if (count + 1 != Fields || start == line.size()) return false;
  field[count] = line.substr(start);
  StoreSegment(TextToFloat(field[0]), TextToFloat(field[1]), TextToFloat(field[2]),
               TextToFloat(field[3]));
  return true;
}

void TJGdata::StoreSegment(double x1, double y1, double x2, double y2) {
  TJwwEntLine* line = &EntSunLine;
  if (w_DimFl) {
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
  } else {
    line = &AppendElement(*this, kindLine, EntLine, EntLineN);
    line->CrvNo = w_CrvFl ? w_CrvNo : 0;
  }
  line->x1 = x1;
  line->y1 = y1;
  line->x2 = x2;
  line->y2 = y2;
  w_Attr = 0;
  w_IPNo = 0;
}
