// Writing the stored elements back as commands: for every entry of the order list, in order, the
// attribute commands that the element needs and then its one element command.
//
//   lg1 ly2 lc3 lt1 lw25 z1 0 0 100 0       a line segment
//   pn3 pt 5 5                              a point after it: layer and width are not repeated
//
// Eight overrides apply to all elements at once: -1 keeps each element's own value (layer group
// and layer: anything outside 0..15 keeps it); any other value is handed to the attribute command,
// which applies its own limits. An element whose geometry its element command would drop leaves no
// trace at all: its attribute lines would otherwise change the host's state for nothing (and its
// "z" marks would fall on the next element the host reads).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "helpers/MyFunc.h"

namespace {

constexpr int32_t Keep = -1;

// The position handed over with a group's last segment: no later segment of the group follows.
constexpr int32_t NoNextSegment = INT32_MAX;

// The Escape key is polled only every this many order-list entries: polling is a system call.
constexpr int32_t EscapePollInterval = 100;

// The record at index no of a kind's array, or nullptr when no is not a valid index.
template <class T>
const T* ElementAt(const std::vector<T>& array, int32_t count, int32_t no) {
  if (no < 0 || no >= count || static_cast<size_t>(no) >= array.size()) return nullptr;
  return &array[static_cast<size_t>(no)];
}

// The entries of the order list that can be read: EntN of them, never more than the list holds.
int32_t ListedEntries(const TJGdata& d) {
  if (d.EntN <= 0) return 0;
  return static_cast<int32_t>(std::min(static_cast<size_t>(d.EntN), d.EntNo.size()));
}

int32_t Pick(int32_t override, int32_t own) { return override != Keep ? override : own; }

bool IsLayerNumber(int32_t v) { return v >= 0 && v <= 15; }

void WriteLayer(TJGdata& d, const TJwwEntAttr& at, int32_t a1, int32_t a2) {
  d.S_LGrp(IsLayerNumber(a1) ? a1 : at.LGrp);
  d.S_Lay(IsLayerNumber(a2) ? a2 : at.Lay);
}

// Colour, line type and width of a line-like element (segment, circle, arc, dimension line).
void WriteLineStyle(TJGdata& d, const TJwwEntAttr& at, int32_t a3, int32_t a4, int32_t a5) {
  d.S_Col(Pick(a3, at.Col), 0);
  d.S_Ltp(Pick(a4, at.Ltp), 0);
  d.S_Wid(Pick(a5, at.Wid));
}

// Colour 10 is the arbitrary colour: the solid's colour value goes with it on the "lc10" line.
void WriteSolidColour(TJGdata& d, const TJwwEntAttr& at, int32_t color, int32_t a3, int32_t a8) {
  if (a3 == 10) {
    d.S_SCol(a8);
    return;
  }
  if (a3 != Keep) {
    d.S_Col(a3, 0);
    return;
  }
  if (at.Col == 10) {
    d.S_SCol(color);
    return;
  }
  d.S_Col(at.Col, 0);
}

// An overridden text colour can only be written with explicit sizes, so the text then goes out in
// the free form, whatever its own style number.
void WriteTextStyle(TJGdata& d, const TJwwEntText& t, int32_t a6, int32_t a7) {
  if (a6 == Keep) {
    d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    d.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
  }
  d.S_Mbs(Pick(a7, t.cc));
  d.S_Font(t.fo);
}

// A segment of a curve group, set aside by the first pass of S_EntAllp.
struct TCurveSegment {
  int32_t CrvNo = 0;
  int32_t pos = 0;  // position in the order list
  int32_t no = 0;   // index in EntLine
};

// The second pass of S_EntAllp: the groups by ascending number, each group's segments in their
// order. Sorting the segments set aside saves rescanning the whole order list for every group
// number; the sort is stable, so a group keeps the order of its segments. write(no, pos,
// openBlock) writes one segment, pos being the position just before the group's next segment
// (the writer looks one entry ahead to see whether the block goes on). Escape is polled before
// each group; the result is false when it stopped the pass.
template <class Write>
bool WriteCurveGroups(std::vector<TCurveSegment>& segments, Write write) {
  std::stable_sort(
      segments.begin(), segments.end(),
      [](const TCurveSegment& p, const TCurveSegment& q) { return p.CrvNo < q.CrvNo; });
  size_t first = 0;
  while (first < segments.size()) {
    if (EscapePressed()) return false;
    size_t end = first;
    while (end < segments.size() && segments[end].CrvNo == segments[first].CrvNo) ++end;
    int32_t openBlock = 0;
    for (size_t k = first; k < end; ++k) {
      const int32_t pos = k + 1 < end ? segments[k + 1].pos - 1 : NoNextSegment;
      write(segments[k].no, pos, openBlock);
    }
    first = end;
  }
  return true;
}

}  // namespace

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  if (Zusun) SendMem(u"bz");
  const int32_t n = ListedEntries(*this);
  for (int32_t i = 0; i < n; ++i) {
    if (i % EscapePollInterval == 0 && EscapePressed()) {
      StopJwwGaibu();
      break;
    }
    const TJwwEntNo& e = EntNo[static_cast<size_t>(i)];
    S_EntOne(e.yn, e.no, a1, a2, a3, a4, a5, a6, a7, a8);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  if (Zusun) SendMem(u"bz");
  const int32_t n = ListedEntries(*this);
  bool stopped = false;
  std::vector<TCurveSegment> segments;
  segments.reserve(static_cast<size_t>(std::clamp(EntLineN, 0, n)));

  for (int32_t i = 0; i < n; ++i) {
    if (i % EscapePollInterval == 0 && EscapePressed()) {
      stopped = true;
      break;
    }
    const TJwwEntNo& e = EntNo[static_cast<size_t>(i)];
    if (e.yn == kindLine) {
      const TJwwEntLine* line = ElementAt(EntLine, EntLineN, e.no);
      if (line != nullptr && line->CrvNo > 0) {
        segments.push_back(TCurveSegment{line->CrvNo, i, e.no});
        continue;
      }
    }
    S_EntOne(e.yn, e.no, a1, a2, a3, a4, a5, a6, a7, a8);
  }

  if (!stopped) {
    stopped = !WriteCurveGroups(segments, [&](int32_t no, int32_t pos, int32_t& openBlock) {
      S_EntLineCrv(no, pos, openBlock, a1, a2, a3, a4, a5);
    });
  }
  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntOne(int32_t yn, int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                       int32_t a5, int32_t a6, int32_t a7, int32_t a8) {
  switch (yn) {
    case kindLine: S_EntLine(no, a1, a2, a3, a4, a5); break;
    case kindCircle: S_EntCirc(no, a1, a2, a3, a4, a5); break;
    case kindArc: S_EntArc(no, a1, a2, a3, a4, a5); break;
    case kindText: S_EntText(no, a1, a2, a6, a7); break;
    case kindPoint: S_EntPnt(no, a1, a2, a3, a5); break;
    case kindMark: S_EntMark(no, a1, a2, a3, a5); break;
    case kindDim: S_EntDim(no, a1, a2, a3, a4, a5, a6, a7); break;
    case kindSolid2: S_EntSld2(no, a1, a2, a3, a8, a5); break;
    case kindSolid3: S_EntSld3(no, a1, a2, a3, a8); break;
    case kindSolid4: S_EntSld4(no, a1, a2, a3, a8); break;
    case kindSolidC: S_EntSldC(no, a1, a2, a3, a8); break;
    case kindSolidE: S_EntSldE(no, a1, a2, a3, a8, a5); break;
    case kindSolidO: S_EntSldO(no, a1, a2, a3, a8); break;
    case kindSolidG: S_EntSldG(no, a1, a2, a3, a8); break;
    default: break;  // blocks (kind 8) and unknown kinds are not written back
  }
}

void TJGdata::S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntLine* e = ElementAt(EntLine, EntLineN, i);
  if (e == nullptr || !LineDrawable(e->x1, e->y1, e->x2, e->y2)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteLineStyle(*this, e->att, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
}

// One segment of a curve group. The first drawable segment opens the polyline block; the block is
// closed after the group's last segment, also when that segment itself is dropped.
void TJGdata::S_EntLineCrv(int32_t i, int32_t pos, int32_t& openBlock, int32_t a1, int32_t a2,
                           int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntLine* e = ElementAt(EntLine, EntLineN, i);
  if (e == nullptr) return;
  if (LineDrawable(e->x1, e->y1, e->x2, e->y2)) {
    WriteLayer(*this, e->att, a1, a2);
    WriteLineStyle(*this, e->att, a3, a4, a5);
    if (e->CrvNo > 0 && e->CrvNo != openBlock) {
      S_PLineStart();
      openBlock = e->CrvNo;
    }
    S_Attr(e->att.Attr);
    S_Line(e->x1, e->y1, e->x2, e->y2);
  }

  const int64_t nextPos = static_cast<int64_t>(pos) + 1;
  const TJwwEntNo* next = nextPos <= static_cast<int64_t>(EntN) - 1
                              ? ElementAt(EntNo, EntN, static_cast<int32_t>(nextPos))
                              : nullptr;
  const TJwwEntLine* nextLine =
      next != nullptr && next->yn == kindLine ? ElementAt(EntLine, EntLineN, next->no) : nullptr;
  if (nextLine != nullptr && openBlock > 0 && nextLine->CrvNo == openBlock) return;
  if (openBlock > 0) S_PLineEnd();
  openBlock = 0;
}

void TJGdata::S_EntCirc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntCircle* e = ElementAt(EntCirc, EntCircN, i);
  if (e == nullptr || !CircleDrawable(e->cr)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteLineStyle(*this, e->att, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntArc* e = ElementAt(EntArc, EntArcN, i);
  if (e == nullptr || !ArcDrawable(e->cr, e->he)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteLineStyle(*this, e->att, a3, a4, a5);
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

// Texts carry their colour in the text style: no line colour, line type or width.
void TJGdata::S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a6, int32_t a7) {
  const TJwwEntText* e = ElementAt(EntText, EntTextN, i);
  if (e == nullptr || !TextDrawable(e->x2, e->y2, e->st)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteTextStyle(*this, *e, a6, a7);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Points and marks are never dropped; they have a width but no line type.
void TJGdata::S_EntPnt(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntPnt* e = ElementAt(EntPnt, EntPntN, i);
  if (e == nullptr) return;
  WriteLayer(*this, e->att, a1, a2);
  S_PCol(Pick(a3, e->att.Col), 0);
  S_Wid(Pick(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntMark* e = ElementAt(EntMark, EntMarkN, i);
  if (e == nullptr) return;
  WriteLayer(*this, e->att, a1, a2);
  S_PCol(Pick(a3, e->att.Col), 0);
  S_Wid(Pick(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

// Each command takes its value from its own part: layer from the dimension, line style from the
// measure line, text style from the text. The marks of both the dimension and its line are written:
// the host's file puts the marks before "msg", where the reader hands them to the measure line.
void TJGdata::S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                       int32_t a6, int32_t a7) {
  const TJwwEntDim* e = ElementAt(EntDim, EntDimN, i);
  if (e == nullptr) return;
  const TJwwEntLine& lin = e->lin;
  const TJwwEntText& txt = e->txt;
  if (!DimDrawable(lin.x1, lin.y1, lin.x2, lin.y2, txt.x2, txt.y2)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteLineStyle(*this, lin.att, a3, a4, a5);
  WriteTextStyle(*this, txt, a6, a7);
  S_Attr(e->att.Attr | lin.att.Attr);
  S_Dim(lin.x1, lin.y1, lin.x2, lin.y2, txt.x1, txt.y1, txt.x2, txt.y2, txt.st);
}

void TJGdata::S_EntSld2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5) {
  const TJwwEntSld2* e = ElementAt(EntSld2, EntSld2N, i);
  if (e == nullptr || !Solid2Drawable(e->x1, e->y1, e->x2, e->y2)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Wid(Pick(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSld3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  const TJwwEntSld3* e = ElementAt(EntSld3, EntSld3N, i);
  if (e == nullptr || !Solid3Drawable(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Attr(e->att.Attr);
  S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSld4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  const TJwwEntSld4* e = ElementAt(EntSld4, EntSld4N, i);
  if (e == nullptr ||
      !Solid4Drawable(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4)) {
    return;
  }
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Attr(e->att.Attr);
  S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSldC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  const TJwwEntSldC* e = ElementAt(EntSldC, EntSldCN, i);
  if (e == nullptr || !SolidCDrawable(e->cr, e->he, e->fl)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Attr(e->att.Attr);
  S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSldE(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5) {
  const TJwwEntSldC* e = ElementAt(EntSldE, EntSldEN, i);
  if (e == nullptr || !SolidDDrawable(e->cr, e->he, e->fl)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Wid(Pick(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSldO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  const TJwwEntSldD* e = ElementAt(EntSldO, EntSldON, i);
  if (e == nullptr || !SolidODrawable(e->cr, e->he, e->ri)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Attr(e->att.Attr);
  S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSldG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a8) {
  const TJwwEntSldD* e = ElementAt(EntSldG, EntSldGN, i);
  if (e == nullptr || !SolidODrawable(e->cr, e->he, e->ri)) return;
  WriteLayer(*this, e->att, a1, a2);
  WriteSolidColour(*this, e->att, e->Color, a3, a8);
  S_Attr(e->att.Attr);
  S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}
