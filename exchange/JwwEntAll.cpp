// Writing the stored elements back as commands: for every entry of the order list, in order, the
// attribute commands that the element needs and then its one element command.
//
//   lg1 ly2 lc3 lt1 lw25 z1 0 0 100 0       a line segment
//   pn3 pt 5 5                              a point after it: layer and width are not repeated
//
// Eight overrides apply to all elements at once (TEntOverrides): -1 keeps each element's own value
// (layer group and layer: anything outside 0..15 keeps it); any other value is handed to the
// attribute command, which applies its own limits. An element whose geometry its element command
// would drop leaves no trace at all: its attribute lines would otherwise change the host's state
// for nothing (and its "z" marks would fall on the next element the host reads).
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "exchange/JwwLimits.h"
#include "exchange/JwwWriteBack.h"
#include "helpers/MyFunc.h"

namespace {

using writeback::Keep;
using writeback::Pick;
using writeback::ReserveQueue;
using writeback::StopPollInterval;

void WriteLayer(TJGdata& d, const TJwwEntAttr& at, const TEntOverrides& o) {
  d.S_LGrp(IsLayerNumber(o.LGrp) ? o.LGrp : at.LGrp);
  d.S_Lay(IsLayerNumber(o.Lay) ? o.Lay : at.Lay);
}

// Colour, line type and width of a line-like element (segment, circle, arc, dimension line).
void WriteLineStyle(TJGdata& d, const TJwwEntAttr& at, const TEntOverrides& o) {
  d.S_Col(Pick(o.Col, at.Col), 0);
  d.S_Ltp(Pick(o.Ltp, at.Ltp), 0);
  d.S_Wid(Pick(o.Wid, at.Wid));
}

// Colour and width of a point or mark: the point colour, no line type.
void WritePointStyle(TJGdata& d, const TJwwEntAttr& at, const TEntOverrides& o) {
  d.S_PCol(Pick(o.Col, at.Col), 0);
  d.S_Wid(Pick(o.Wid, at.Wid));
}

// The arbitrary colour's value goes with it on the "lc10" line: an override of colour 10 takes
// SolidColour, an element of its own colour 10 its own colour value.
void WriteSolidColour(TJGdata& d, const TJwwEntAttr& at, int32_t color, const TEntOverrides& o) {
  if (o.Col == ArbitraryColour) {
    d.S_SCol(o.SolidColour);
    return;
  }
  if (o.Col != Keep) {
    d.S_Col(o.Col, 0);
    return;
  }
  if (at.Col == ArbitraryColour) {
    d.S_SCol(color);
    return;
  }
  d.S_Col(at.Col, 0);
}

// Only the two-corner solid and the "se" solid carry a width. The host draws those two as a band
// along a line or an arc, whose thickness is the line width; the other solids are filled areas
// without an outline, for which the host reads no width, so a width line before them would only
// change the state in force for the next element.
void WriteSolidStyle(TJGdata& d, const TJwwEntAttr& at, int32_t color, const TEntOverrides& o,
                     bool withWidth) {
  WriteSolidColour(d, at, color, o);
  if (withWidth) d.S_Wid(Pick(o.Wid, at.Wid));
}

// An overridden text colour can only be written with explicit sizes, so the text then goes out in
// the free form, whatever its own style number.
void WriteTextStyle(TJGdata& d, const TJwwEntText& t, const TEntOverrides& o) {
  if (o.TextColour == Keep) {
    d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    d.S_Mjs(0, t.mw, t.mh, t.md, o.TextColour, 0);
  }
  d.S_Mbs(Pick(o.Mbs, t.cc));
  d.S_Font(t.fo);
}

// A segment of a curve group, set aside by the first pass of S_EntAllp.
struct TCurveSegment {
  int32_t CrvNo = 0;
  int32_t no = 0;  // index in EntLine
};

// The second pass of S_EntAllp: the groups by ascending number, each group's segments in their
// order. Sorting the segments set aside saves rescanning the whole order list for every group
// number; the sort is stable, so a group keeps the order of its segments. write(no, last,
// openBlock) writes one segment, last telling the group's last one. stop is asked before each
// group; the result is false when it stopped the pass.
template <class Write>
bool WriteCurveGroups(std::vector<TCurveSegment>& segments, TJGdata::TStopProbe stop,
                      Write write) {
  std::stable_sort(
      segments.begin(), segments.end(),
      [](const TCurveSegment& p, const TCurveSegment& q) { return p.CrvNo < q.CrvNo; });
  size_t first = 0;
  while (first < segments.size()) {
    if (stop()) return false;
    size_t end = first;
    while (end < segments.size() && segments[end].CrvNo == segments[first].CrvNo) ++end;
    int32_t openBlock = 0;
    for (size_t k = first; k < end; ++k) write(segments[k].no, k + 1 == end, openBlock);
    first = end;
  }
  return true;
}

}  // namespace

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  const TEntOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  const std::span<const TJwwEntNo> entries = Used(EntNo, EntN);
  ReserveQueue(t_Mem, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i % StopPollInterval == 0 && StopProbe()) {
      StopJwwGaibu();
      break;
    }
    S_EntOne(entries[i].yn, entries[i].no, o);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  const TEntOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  const std::span<const TJwwEntNo> entries = Used(EntNo, EntN);
  ReserveQueue(t_Mem, entries.size());
  bool stopped = false;
  std::vector<TCurveSegment> segments;
  segments.reserve(std::min(Used(EntLine, EntLineN).size(), entries.size()));

  for (size_t i = 0; i < entries.size(); ++i) {
    if (i % StopPollInterval == 0 && StopProbe()) {
      stopped = true;
      break;
    }
    const TJwwEntNo& e = entries[i];
    if (e.yn == kindLine) {
      const TJwwEntLine* line = UsedAt(Used(EntLine, EntLineN), e.no);
      if (line != nullptr && line->CrvNo > 0) {
        segments.push_back(TCurveSegment{line->CrvNo, e.no});
        continue;
      }
    }
    S_EntOne(e.yn, e.no, o);
  }

  if (!stopped) {
    stopped = !WriteCurveGroups(segments, StopProbe, [&](int32_t no, bool last, int32_t& openBlock) {
      S_EntLineCrv(no, last, openBlock, o);
    });
  }
  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntOne(int32_t yn, int32_t no, const TEntOverrides& o) {
  switch (yn) {
    case kindLine: S_EntLine(no, o); break;
    case kindCircle: S_EntCirc(no, o); break;
    case kindArc: S_EntArc(no, o); break;
    case kindText: S_EntText(no, o); break;
    case kindPoint: S_EntPnt(no, o); break;
    case kindMark: S_EntMark(no, o); break;
    case kindDim: S_EntDim(no, o); break;
    case kindSolid2: S_EntSld2(no, o); break;
    case kindSolid3: S_EntSld3(no, o); break;
    case kindSolid4: S_EntSld4(no, o); break;
    case kindSolidC: S_EntSldC(no, o); break;
    case kindSolidE: S_EntSldE(no, o); break;
    case kindSolidO: S_EntSldO(no, o); break;
    case kindSolidG: S_EntSldG(no, o); break;
    default: break;  // blocks (kind 8) and unknown kinds are not written back
  }
}

// The body of both segment writers. With openBlock, the segment belongs to a curve group: the
// first drawable segment of the group opens its polyline block, after its attribute commands and
// before its marks.
void TJGdata::S_EntSegment(const TJwwEntLine& e, const TEntOverrides& o, int32_t* openBlock) {
  if (!LineDrawable(e.x1, e.y1, e.x2, e.y2)) return;
  S_EntLineStyle(e.att, o);
  if (openBlock != nullptr && e.CrvNo > 0 && e.CrvNo != *openBlock) {
    S_PLineStart();
    *openBlock = e.CrvNo;
  }
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntLineStyle(const TJwwEntAttr& at, const TEntOverrides& o) {
  WriteLayer(*this, at, o);
  WriteLineStyle(*this, at, o);
}

void TJGdata::S_EntLine(int32_t i, const TEntOverrides& o) {
  const TJwwEntLine* e = UsedAt(Used(EntLine, EntLineN), i);
  if (e != nullptr) S_EntSegment(*e, o, nullptr);
}

// One segment of a curve group. The block is closed after the group's last segment, also when that
// segment itself is dropped.
void TJGdata::S_EntLineCrv(int32_t i, bool lastOfGroup, int32_t& openBlock,
                           const TEntOverrides& o) {
  const TJwwEntLine* e = UsedAt(Used(EntLine, EntLineN), i);
  if (e == nullptr) return;
  S_EntSegment(*e, o, &openBlock);
  if (!lastOfGroup && openBlock > 0) return;
  if (openBlock > 0) S_PLineEnd();
  openBlock = 0;
}

void TJGdata::S_EntCirc(int32_t i, const TEntOverrides& o) {
  const TJwwEntCircle* e = UsedAt(Used(EntCirc, EntCircN), i);
  if (e == nullptr || !CircleDrawable(e->cr)) return;
  WriteLayer(*this, e->att, o);
  WriteLineStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int32_t i, const TEntOverrides& o) {
  const TJwwEntArc* e = UsedAt(Used(EntArc, EntArcN), i);
  if (e == nullptr || !ArcDrawable(e->cr, e->he)) return;
  WriteLayer(*this, e->att, o);
  WriteLineStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

// Texts carry their colour in the text style: no line colour, line type or width.
void TJGdata::S_EntText(int32_t i, const TEntOverrides& o) {
  const TJwwEntText* e = UsedAt(Used(EntText, EntTextN), i);
  if (e == nullptr || !TextDrawable(e->x2, e->y2, e->st)) return;
  WriteLayer(*this, e->att, o);
  WriteTextStyle(*this, *e, o);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Points and marks are never dropped; they have a width but no line type.
void TJGdata::S_EntPnt(int32_t i, const TEntOverrides& o) {
  const TJwwEntPnt* e = UsedAt(Used(EntPnt, EntPntN), i);
  if (e == nullptr) return;
  WriteLayer(*this, e->att, o);
  WritePointStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int32_t i, const TEntOverrides& o) {
  const TJwwEntMark* e = UsedAt(Used(EntMark, EntMarkN), i);
  if (e == nullptr) return;
  WriteLayer(*this, e->att, o);
  WritePointStyle(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

// Each command takes its value from its own part: layer from the dimension, line style from the
// measure line, text style from the text. The marks of both the dimension and its line are written:
// the host's file puts the marks before "msg", where the reader hands them to the measure line.
void TJGdata::S_EntDim(int32_t i, const TEntOverrides& o) {
  const TJwwEntDim* e = UsedAt(Used(EntDim, EntDimN), i);
  if (e == nullptr) return;
  const TJwwEntLine& lin = e->lin;
  const TJwwEntText& txt = e->txt;
  if (!DimDrawable(lin.x1, lin.y1, lin.x2, lin.y2, txt.x2, txt.y2)) return;
  WriteLayer(*this, e->att, o);
  WriteLineStyle(*this, lin.att, o);
  WriteTextStyle(*this, txt, o);
  S_Attr(e->att.Attr | lin.att.Attr);
  S_Dim(lin.x1, lin.y1, lin.x2, lin.y2, txt.x1, txt.y1, txt.x2, txt.y2, txt.st);
}

void TJGdata::S_EntSld2(int32_t i, const TEntOverrides& o) {
  const TJwwEntSld2* e = UsedAt(Used(EntSld2, EntSld2N), i);
  if (e == nullptr || !Solid2Drawable(e->x1, e->y1, e->x2, e->y2)) return;
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/true);
  S_Attr(e->att.Attr);
  S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSld3(int32_t i, const TEntOverrides& o) {
  const TJwwEntSld3* e = UsedAt(Used(EntSld3, EntSld3N), i);
  if (e == nullptr || !Solid3Drawable(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3)) return;
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/false);
  S_Attr(e->att.Attr);
  S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSld4(int32_t i, const TEntOverrides& o) {
  const TJwwEntSld4* e = UsedAt(Used(EntSld4, EntSld4N), i);
  if (e == nullptr ||
      !Solid4Drawable(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4)) {
    return;
  }
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/false);
  S_Attr(e->att.Attr);
  S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSldC(int32_t i, const TEntOverrides& o) {
  const TJwwEntSldC* e = UsedAt(Used(EntSldC, EntSldCN), i);
  if (e == nullptr || !SolidCDrawable(e->cr, e->he, e->fl)) return;
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/false);
  S_Attr(e->att.Attr);
  S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSldE(int32_t i, const TEntOverrides& o) {
  const TJwwEntSldC* e = UsedAt(Used(EntSldE, EntSldEN), i);
  if (e == nullptr || !SolidDDrawable(e->cr, e->he, e->fl)) return;
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/true);
  S_Attr(e->att.Attr);
  S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSldO(int32_t i, const TEntOverrides& o) {
  const TJwwEntSldD* e = UsedAt(Used(EntSldO, EntSldON), i);
  if (e == nullptr || !SolidODrawable(e->cr, e->he, e->ri)) return;
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/false);
  S_Attr(e->att.Attr);
  S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSldG(int32_t i, const TEntOverrides& o) {
  const TJwwEntSldD* e = UsedAt(Used(EntSldG, EntSldGN), i);
  if (e == nullptr || !SolidODrawable(e->cr, e->he, e->ri)) return;
  WriteLayer(*this, e->att, o);
  WriteSolidStyle(*this, e->att, e->Color, o, /*withWidth=*/false);
  S_Attr(e->att.Attr);
  S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}
