/*
 * Turns a drawing's stored entries, in their order, into a display list of primitives and the
 * points, arcs and texts they refer to by index. BuildDisplayList makes one TBuilder, feeds it the
 * entries through Element and takes the finished list at the end. Element finds the record an
 * entry names and hands it to the method for its shape, which brings the position to sheet
 * millimetres, checks it, widens the bounding box and adds primitive and geometry together.
 * Geometry is appended and never removed, so an index stays good for the life of the list.
 * Elements whose numbers give no place on the sheet only raise leftOut.
 */
#include "picture/DisplayList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>
#include <unordered_map>

#include "converter/Conversion.h"
#include "exchange/JwwGeometry.h"
#include "picture/TextLayout.h"
#include "platform/rtl/Memory.h"

namespace {

// Beyond a kilometre of paper a sheet means nothing, and a renderer's arithmetic (often single
// precision) no longer places a stroke where it belongs: such elements are left out and counted.
constexpr double SheetLimit = 1e6;
// Degrees in one radian: multiply radians by it to get degrees, divide degrees by it to get
// radians.
constexpr double Degrees = 180.0 / 3.14159265358979323846;

// The limit counts as on the sheet, on both sides of zero; NaN and the infinities do not.
bool OnSheet(double v) { return std::isfinite(v) && std::fabs(v) <= SheetLimit; }

// Callers pass points that Place has accepted, so the narrowing cannot overflow. Near the limit of
// 1e6 neighbouring floats are 0.0625 mm apart; close to the origin they are far finer.
TSheetVertex Vertex(TSheetPoint p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
// Compares exactly, but after the rounding to float: two ends that differ by less than a float can
// hold are the same place.
bool SamePlace(TSheetVertex a, TSheetVertex b) { return a.x == b.x && a.y == b.y; }

// The counterclockwise sweep from start to end, in (0, 360]; equal angles are a full turn.
double SweepBetween(double start, double end) {
  // fmod keeps the sign of the difference, so a negative or zero rest needs one more turn: from
  // 350 to 10 gives -340 and then 20, from 90 to 90 gives 0 and then 360.
  double sweep = std::fmod(end - start, 360.0);
  if (sweep <= 0) sweep += 360.0;
  return sweep;
}

// The numbers of an arc-type solid's line, in their order.
struct TArcNumbers {
  // Centre, radius, flatness, tilt, start angle and spanned angle. Element fills these by position
  // in braces, so a changed order here would swap numbers without an error.
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
};

// Good for one list: it keeps references to the drawing and the table, which must outlive it, and
// Take moves the list out, so no Element may follow Take.
class TBuilder {
 public:
  TBuilder(const TJGdata& JG, const TLayerTable& table, const TElementKinds& kinds,
           TPictureWidths widths)
      : JG_(JG), table_(table), kinds_(kinds), widths_(widths) {
    // One divisor for each layer group, settled here so that Place can divide without testing for
    // zero, a negative number or NaN.
    for (size_t g = 0; g < scales_.size(); ++g) {
      const double s = JG.LGrpScale[g];
      // A scale of 0 (or one that is no scale at all) counts as 1; data on paper has none.
      scales_[g] = (JG.Zusun || !std::isfinite(s) || s <= 0) ? 1.0 : s;
    }
    Reserve();
  }

  void Element(const TJwwEntNo& entry);
  TDisplayList Take() { return std::move(list_); }

 private:
  void Reserve();
  // A group number out of range gets scale 1 instead of reading past the array.
  double ScaleOf(const TJwwEntAttr& a) const {
    return (a.LGrp >= 0 && a.LGrp < JwwLayerCount) ? scales_[static_cast<size_t>(a.LGrp)] : 1.0;
  }
  bool Place(const TJwwEntAttr& a, std::initializer_list<double> xy, TSheetPoint* out) const;
  double WidthOf(int32_t kind, const TJwwEntAttr& a) const;
  // A solid with the arbitrary colour carries its own, of which the low 24 bits are kept;
  // otherwise its colour number is looked up as for other elements.
  int32_t SolidColour(const TJwwEntAttr& a, int32_t colour) const {
    return a.Col == ArbitraryColour ? (colour & 0xFFFFFF) : JG_.GetColorDisp(a.Col);
  }
  TPrimitive& Add(TPrimitiveKind kind, const TJwwEntAttr& a, int32_t colour, double width,
                  uint32_t index);
  void Include(TSheetPoint p, double margin);
  void Points(TPrimitiveKind kind, const TJwwEntAttr& a, int32_t colour, double width,
              std::span<const TSheetPoint> corners);
  void Segment(int32_t kind, const TJwwEntAttr& a, int32_t colour, double x1, double y1,
               double x2, double y2);
  void Mark(int32_t kind, const TJwwEntAttr& a, double x, double y);
  bool ArcOf(const TJwwEntAttr& a, double cx, double cy, double r, double he, double ka,
             TSheetArc& arc) const;
  void ArcShape(TPrimitiveKind kind, const TJwwEntAttr& a, int32_t colour, double width,
                const TSheetArc& arc);
  uint16_t FontOf(const std::u16string& name);
  void Text(const TJwwEntText& t);
  void Block(const TJwwEntBlk& b);
  void SolidArc(int32_t kind, const TJwwEntAttr& a, int32_t colour, const TArcNumbers& n,
                double inner, bool chord);
  void Circle(const TJwwEntCircle& e);
  void Arc(const TJwwEntArc& e);
  void Polygon(const TJwwEntAttr& a, int32_t colour, std::initializer_list<double> xy);

  const TJGdata& JG_;
  const TLayerTable& table_;
  const TElementKinds kinds_;
  const TPictureWidths widths_;
  std::array<double, JwwLayerCount> scales_{};
  std::unordered_map<std::u16string, uint16_t> fonts_;  // the faces in list_.fonts
  TDisplayList list_;
};

// Room for every element at once, counted from what the arrays hold (never from a count alone).
void TBuilder::Reserve() {
  const TJGdata& d = JG_;
  // A dimension becomes a segment and a text, a block insertion a mark and a text; hence both
  // count twice among the primitives below.
  const size_t lines = Used(d.EntLine, d.EntLineN).size(), dims = Used(d.EntDim, d.EntDimN).size(),
               blocks = Used(d.EntBlk, d.EntBlkN).size(), texts = Used(d.EntText, d.EntTextN).size();
  const size_t solids2 = Used(d.EntSld2, d.EntSld2N).size(),
               solids3 = Used(d.EntSld3, d.EntSld3N).size(),
               solids4 = Used(d.EntSld4, d.EntSld4N).size();
  const size_t marks = Used(d.EntPnt, d.EntPntN).size() + Used(d.EntMark, d.EntMarkN).size();
  const size_t arcs = Used(d.EntCirc, d.EntCircN).size() + Used(d.EntArc, d.EntArcN).size() +
                      Used(d.EntSldC, d.EntSldCN).size() + Used(d.EntSldE, d.EntSldEN).size() +
                      Used(d.EntSldO, d.EntSldON).size() + Used(d.EntSldG, d.EntSldGN).size();
  list_.primitives.reserve(lines + 2 * dims + 2 * blocks + texts + solids2 + solids3 + solids4 +
                           marks + arcs);
  // Room, not a limit: segments that share points need less, and an arc-type solid that falls back
  // to a mark adds a point not counted here, for which the vector may grow.
  list_.points.reserve(2 * (lines + dims + solids2) + 3 * solids3 + 4 * solids4 + marks + blocks);
  list_.arcs.reserve(arcs);
  list_.texts.reserve(texts + dims + blocks);
  // A big drawing's list is filled in one pass: large pages save most of the faults.
  const auto advise = [](const auto& array) {
    // Must run after reserve, when data and capacity describe the block that will be filled, and
    // before the first element touches its pages.
    rtl::AdviseLargePages(array.data(), array.capacity() * sizeof(array[0]));
  };
  advise(list_.primitives);
  advise(list_.points);
  advise(list_.arcs);
}

// Reads xy as x, y pairs and writes one sheet point for each, so out needs room for half as many
// points as there are numbers. With a group scale of 50, a stored 1000 becomes 20 mm. On false,
// some of out may already be written.
bool TBuilder::Place(const TJwwEntAttr& a, std::initializer_list<double> xy,
                     TSheetPoint* out) const {
  const double scale = ScaleOf(a);
  const double* v = xy.begin();
  for (size_t k = 0; k + 1 < xy.size(); k += 2) {
    const TSheetPoint p{v[k] / scale, v[k + 1] / scale};
    if (!OnSheet(p.x) || !OnSheet(p.y)) return false;
    out[k / 2] = p;
  }
  return true;
}

// The width the host shows: the one the written file gives the element when OK changes it (the
// same test as everywhere else), otherwise the element's own.
double TBuilder::WidthOf(int32_t kind, const TJwwEntAttr& a) const {
  int32_t width = JG_.NormaliseWid(a.Wid);
  // A kind without a width group keeps its own width in both pictures; the table is consulted for
  // the After picture only.
  const auto group = WidthGroupOf(kind, a);
  if (widths_ == TPictureWidths::After && group) {
    const int32_t after = WidthAfter(table_, kinds_, a, *group);
    if (ChangesWidth(JG_, a.Wid, after)) width = JG_.WrittenWid(after);
  }
  // Table units are hundredths of a millimetre: 25 becomes 0.25.
  return width / 100.0;
}

// The reference returned lasts until the next primitive is added, so callers set count through it
// at once. Kinds that refer to arcs or texts leave count at 0.
TPrimitive& TBuilder::Add(TPrimitiveKind kind, const TJwwEntAttr& a, int32_t colour,
                          double width, uint32_t index) {
  TPrimitive p;
  p.kind = kind;
  p.cell = static_cast<int16_t>(LayerCell(a.LGrp, a.Lay));
  p.colour = colour;
  p.width = width;
  p.index = index;
  list_.primitives.push_back(p);
  return list_.primitives.back();
}

void TBuilder::Include(TSheetPoint p, double margin) {
  const TSheetPoint low{p.x - margin, p.y - margin}, high{p.x + margin, p.y + margin};
  // The first point sets the box outright. Joining it to the initial low and high of 0, 0 would
  // stretch the box to the origin for a drawing that lies far from it.
  if (list_.empty) {
    list_.low = low;
    list_.high = high;
    list_.empty = false;
    return;
  }
  list_.low = {std::min(list_.low.x, low.x), std::min(list_.low.y, low.y)};
  list_.high = {std::max(list_.high.x, high.x), std::max(list_.high.y, high.y)};
}

void TBuilder::Points(TPrimitiveKind kind, const TJwwEntAttr& a, int32_t colour, double width,
                      std::span<const TSheetPoint> corners) {
  // The index is the size of points before the corners go in, so the primitive has to be added
  // ahead of the loop.
  Add(kind, a, colour, width, static_cast<uint32_t>(list_.points.size())).count =
      static_cast<uint32_t>(corners.size());
  for (const TSheetPoint& p : corners) {
    list_.points.push_back(Vertex(p));
    // A stroke reaches half its width beyond its points, and a mark half its side more: with a
    // width of 0.3 the margin of a mark is 0.5 + 0.15 = 0.65 mm.
    Include(p, kind == TPrimitiveKind::Mark ? MarkSize / 2 + width / 2 : width / 2);
  }
}

// A segment that starts at the last point kept (the next segment of a polyline), or that repeats
// the last two (a line drawn twice), uses the points already there: on a big drawing the points
// are fresh memory, and their page faults cost more than placing them.
void TBuilder::Segment(int32_t kind, const TJwwEntAttr& a, int32_t colour, double x1, double y1,
                       double x2, double y2) {
  std::array<TSheetPoint, 2> ends;
  if (!Place(a, {x1, y1, x2, y2}, ends.data())) {
    ++list_.leftOut;
    return;
  }
  const double width = WidthOf(kind, a);
  const TSheetVertex start = Vertex(ends[0]), end = Vertex(ends[1]);
  std::vector<TSheetVertex>& points = list_.points;
  const size_t kept = points.size();
  size_t index = kept;
  // With A and B as the last points, a segment A to B adds nothing, B to C adds only C, and any
  // other adds two. The test looks at places alone, so the shared point may equally belong to a
  // mark or a polygon; moving a stored point later would move everything that uses it.
  if (kept >= 2 && SamePlace(points[kept - 2], start) && SamePlace(points[kept - 1], end)) {
    index = kept - 2;
  } else if (kept >= 1 && SamePlace(points[kept - 1], start)) {
    index = kept - 1;
    points.push_back(end);
  } else {
    points.push_back(start);
    points.push_back(end);
  }
  Add(TPrimitiveKind::Segment, a, colour, width, static_cast<uint32_t>(index)).count = 2;
  // The box takes the ends in double precision, before the rounding to float, and grows even when
  // the points themselves were shared.
  Include(ends[0], width / 2);
  Include(ends[1], width / 2);
}

void TBuilder::Mark(int32_t kind, const TJwwEntAttr& a, double x, double y) {
  TSheetPoint p;
  if (!Place(a, {x, y}, &p)) {
    ++list_.leftOut;
    return;
  }
  Points(TPrimitiveKind::Mark, a, JG_.GetColorDisp(a.Col), WidthOf(kind, a), {&p, 1});
}

// The ellipse of an arc line on the sheet; false when its numbers make none.
bool TBuilder::ArcOf(const TJwwEntAttr& a, double cx, double cy, double r, double he, double ka,
                     TSheetArc& arc) const {
  if (!Place(a, {cx, cy}, &arc.centre)) return false;
  // The radius is a length and is divided by the group's scale; flatness is a ratio and tilt an
  // angle, so they stay as they are.
  arc.radius = r / ScaleOf(a);
  arc.flatness = he;
  arc.tilt = std::isfinite(ka) ? std::fmod(ka, 360.0) : 0;
  // Both radii must be on the sheet: a radius of 400000 passes alone, but with a flatness of 3 the
  // second is 1200000 and the arc is refused. The caller's arc is partly filled even then.
  return std::isfinite(ka) && OnSheet(arc.radius) && arc.radius > 0 && std::isfinite(he) &&
         he > 0 && OnSheet(arc.radius * he);
}

void TBuilder::ArcShape(TPrimitiveKind kind, const TJwwEntAttr& a, int32_t colour, double width,
                        const TSheetArc& arc) {
  Add(kind, a, colour, width, static_cast<uint32_t>(list_.arcs.size()));
  list_.arcs.push_back(arc);
  // A circle of the longer radius holds the ellipse at any tilt and any part of it, so the box may
  // be larger than a short arc needs. Radius 10, flatness 2 and width 0.5 give a margin of 20.25.
  Include(arc.centre, std::max(arc.radius, arc.radius * arc.flatness) + width / 2);
}

// Each face once; a drawing naming more faces than an index holds draws the rest in the first.
uint16_t TBuilder::FontOf(const std::u16string& name) {
  std::u16string face = FontFace(name);
  // Index 0 is the empty face that the list starts with; it never enters fonts_.
  if (face.empty()) return 0;
  const auto found = fonts_.find(face);
  if (found != fonts_.end()) return found->second;
  // With 65536 faces the indices 0 to 65535 are all taken, and one more would wrap round in 16
  // bits.
  if (list_.fonts.size() > UINT16_MAX) return 0;
  const auto index = static_cast<uint16_t>(list_.fonts.size());
  // The list gets its copy first, because the next line moves the string into the map.
  list_.fonts.push_back(face);
  fonts_.emplace(std::move(face), index);
  return index;
}

void TBuilder::Text(const TJwwEntText& t) {
  TSheetText text;
  // Character height, width and spacing are taken as sheet millimetres; only the origin is divided
  // by the group's scale.
  const bool sized = std::isfinite(t.mh) && t.mh > 0 && t.mh <= SheetLimit;
  if (!sized || !Place(t.att, {t.x1, t.y1}, &text.origin)) {
    ++list_.leftOut;
    return;
  }
  // The second pair of numbers is the direction of the base line.
  const bool directed = std::isfinite(t.x2) && std::isfinite(t.y2) && (t.x2 != 0 || t.y2 != 0);
  // A missing or unusable direction means a level text; a direction of (0, 5) gives 90 degrees.
  text.angle = directed ? std::atan2(t.y2, t.x2) * Degrees : 0;
  text.height = t.mh;
  // An unusable width falls back to the height, which makes full-width characters square. Spacing
  // may be negative, and that is what can push characters out of the box tested below.
  text.width = (std::isfinite(t.mw) && t.mw > 0 && t.mw <= SheetLimit) ? t.mw : t.mh;
  text.spacing = (std::isfinite(t.md) && std::fabs(t.md) <= SheetLimit) ? t.md : 0;
  text.vertical = t.no == 1;  // "cv"
  text.font = FontOf(t.fo);
  text.text = t.st;
  // Characters spaced back past the start stand outside the box: a circle holds them then.
  if (CellsInBox(text)) {
    for (const TSheetPoint& corner : BoxOfText(text)) Include(corner, 0);
  } else {
    Include(text.origin, ReachOfText(text));
  }
  // The index is taken before the text is appended, and the box was worked out earlier still,
  // since the push moves the text away.
  Add(TPrimitiveKind::Text, t.att, JG_.GetColorDisp(t.att.Col), 0,
      static_cast<uint32_t>(list_.texts.size()));
  list_.texts.push_back(std::move(text));
}

void TBuilder::Block(const TJwwEntBlk& b) {
  TSheetPoint p;
  if (!Place(b.att, {b.px, b.py}, &p)) {
    ++list_.leftOut;
    return;
  }
  const int32_t colour = JG_.GetColorDisp(b.att.Col);
  Points(TPrimitiveKind::Mark, b.att, colour, 0, {&p, 1});
  TSheetText name;
  // The name starts one mark's side to the right of the insertion point. It keeps the defaults for
  // the rest: level, unspaced and in the font at index 0.
  name.origin = {p.x + MarkSize, p.y};
  name.height = name.width = BlockNameHeight;
  name.text = b.nam;
  for (const TSheetPoint& corner : BoxOfText(name)) Include(corner, 0);
  Add(TPrimitiveKind::Text, b.att, colour, 0, static_cast<uint32_t>(list_.texts.size()));
  list_.texts.push_back(std::move(name));
}

// An arc-type solid: centre, radius, flatness, tilt, start angle and the angle it spans
// (0 or a full turn or more: the whole ellipse). Where its numbers make no ellipse it is a mark at
// its centre, and left out when even that is no place on the sheet.
void TBuilder::SolidArc(int32_t kind, const TJwwEntAttr& a, int32_t colour, const TArcNumbers& n,
                        double inner, bool chord) {
  TSheetArc arc;
  const double sa = n.sa, da = n.da;
  const bool angles = std::isfinite(sa) && std::isfinite(da);
  if (!ArcOf(a, n.cx, n.cy, n.cr, n.he, n.ka, arc) || !angles) {
    TSheetPoint p;
    if (!Place(a, {n.cx, n.cy}, &p)) {
      ++list_.leftOut;
      return;
    }
    Points(TPrimitiveKind::Mark, a, colour, 0, {&p, 1});
    return;
  }
  // A negative span runs clockwise, so its far end becomes the start: start 90 with span -30 is
  // stored as start 60, sweep 30. The start itself may be negative, as fmod keeps the sign.
  arc.start = std::fmod(da < 0 ? sa + da : sa, 360.0);
  arc.sweep = (da == 0 || std::fabs(da) >= 360) ? 360 : std::fabs(da);
  const double ri = inner / ScaleOf(a);
  // An inner radius that is not smaller than the outer one leaves no band, so the solid is then
  // filled whole.
  arc.inner = (std::isfinite(ri) && ri > 0 && ri < arc.radius) ? ri : 0;
  arc.chord = chord;
  if (kind == kindSolidE) {  // the arc itself, drawn with its width like a two-corner solid
    ArcShape(TPrimitiveKind::Arc, a, colour, WidthOf(kind, a), arc);
  } else {
    ArcShape(TPrimitiveKind::ArcSolid, a, colour, 0, arc);
  }
}

void TBuilder::Circle(const TJwwEntCircle& e) {
  TSheetArc arc;
  // A circle is an arc of flatness 1 and tilt 0; its start of 0 and sweep of 360 are the defaults
  // of TSheetArc.
  if (!ArcOf(e.att, e.cx, e.cy, e.cr, 1, 0, arc)) {
    ++list_.leftOut;
    return;
  }
  ArcShape(TPrimitiveKind::Arc, e.att, JG_.GetColorDisp(e.att.Col), WidthOf(kindCircle, e.att), arc);
}

// The host's arc runs counterclockwise from its start angle to its end angle.
void TBuilder::Arc(const TJwwEntArc& e) {
  TSheetArc arc;
  if (!ArcOf(e.att, e.cx, e.cy, e.cr, e.he, e.ka, arc) || !std::isfinite(e.sa) ||
      !std::isfinite(e.ea)) {
    ++list_.leftOut;
    return;
  }
  arc.start = std::fmod(e.sa, 360.0);
  // Taken from the stored angles, not from the reduced start; both are known to be finite by now.
  arc.sweep = SweepBetween(e.sa, e.ea);
  ArcShape(TPrimitiveKind::Arc, e.att, JG_.GetColorDisp(e.att.Col), WidthOf(kindArc, e.att), arc);
}

void TBuilder::Polygon(const TJwwEntAttr& a, int32_t colour, std::initializer_list<double> xy) {
  // Room for four corners, so xy may hold eight numbers at most.
  std::array<TSheetPoint, 4> corners;
  if (!Place(a, xy, corners.data())) {
    ++list_.leftOut;
    return;
  }
  Points(TPrimitiveKind::Polygon, a, SolidColour(a, colour), 0,
         std::span<const TSheetPoint>(corners.data(), xy.size() / 2));
}

// entry.yn picks the array and entry.no the record in it. An entry for which UsedAt returns null,
// or whose kind has no case here, draws nothing and is not counted in leftOut.
void TBuilder::Element(const TJwwEntNo& entry) {
  const TJGdata& d = JG_;
  const int32_t no = entry.no;
  switch (entry.yn) {
    case kindLine:
      if (const auto* e = UsedAt(Used(d.EntLine, d.EntLineN), no)) {
        Segment(kindLine, e->att, d.GetColorDisp(e->att.Col), e->x1, e->y1, e->x2, e->y2);
      }
      break;
    case kindCircle:
      if (const auto* e = UsedAt(Used(d.EntCirc, d.EntCircN), no)) Circle(*e);
      break;
    case kindArc:
      if (const auto* e = UsedAt(Used(d.EntArc, d.EntArcN), no)) Arc(*e);
      break;
    case kindText:
      if (const auto* e = UsedAt(Used(d.EntText, d.EntTextN), no)) Text(*e);
      break;
    case kindPoint:
      if (const auto* e = UsedAt(Used(d.EntPnt, d.EntPntN), no)) Mark(kindPoint, e->att, e->px, e->py);
      break;
    case kindMark:
      if (const auto* e = UsedAt(Used(d.EntMark, d.EntMarkN), no)) Mark(kindMark, e->att, e->px, e->py);
      break;
    case kindDim:
      if (const auto* e = UsedAt(Used(d.EntDim, d.EntDimN), no)) {
        const TJwwEntLine& l = e->lin;
        Segment(kindDim, l.att, d.GetColorDisp(l.att.Col), l.x1, l.y1, l.x2, l.y2);
        // A copy, because the shown string is worked out by DimText from the line's stored ends
        // while the drawing stays as it is. Line and text are checked apart: one may be drawn
        // without the other, and a dimension can add two to leftOut.
        TJwwEntText shown = e->txt;
        shown.st = DimText(shown.st, l.x1, l.y1, l.x2, l.y2);
        Text(shown);
      }
      break;
    case kindBlock:
      if (const auto* e = UsedAt(Used(d.EntBlk, d.EntBlkN), no)) Block(*e);
      break;
    case kindSolid2:
      if (const auto* e = UsedAt(Used(d.EntSld2, d.EntSld2N), no)) {
        Segment(kindSolid2, e->att, SolidColour(e->att, e->Color), e->x1, e->y1, e->x2, e->y2);
      }
      break;
    case kindSolid3:
      if (const auto* e = UsedAt(Used(d.EntSld3, d.EntSld3N), no)) {
        Polygon(e->att, e->Color, {e->x1, e->y1, e->x2, e->y2, e->x3, e->y3});
      }
      break;
    case kindSolid4:
      if (const auto* e = UsedAt(Used(d.EntSld4, d.EntSld4N), no)) {
        Polygon(e->att, e->Color, {e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4});
      }
      break;
    case kindSolidC:
    case kindSolidE:
      // Both arrays hold the same record type, so one call serves the two kinds. They have no
      // inner radius, and a nonzero fl asks for the chord.
      if (const auto* e = entry.yn == kindSolidC ? UsedAt(Used(d.EntSldC, d.EntSldCN), no)
                                                 : UsedAt(Used(d.EntSldE, d.EntSldEN), no)) {
        SolidArc(entry.yn, e->att, SolidColour(e->att, e->Color),
                 {e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da}, 0, e->fl != 0);
      }
      break;
    case kindSolidO:
    case kindSolidG:
      if (const auto* e = entry.yn == kindSolidO ? UsedAt(Used(d.EntSldO, d.EntSldON), no)
                                                 : UsedAt(Used(d.EntSldG, d.EntSldGN), no)) {
        // The inner radius goes in unscaled; SolidArc divides it by the group's scale.
        SolidArc(entry.yn, e->att, SolidColour(e->att, e->Color),
                 {e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da}, e->ri, false);
      }
      break;
    default: break;
  }
}

}  // namespace

// A half-width character takes half the width of a full-width one.
double TSheetText::Length() const {
  double units = 0, characters = 0;
  // NextCharacter moves i on, so the loop counts characters, which may be fewer than the string's
  // units.
  for (size_t i = 0; i < text.size(); ++characters) units += IsHalfWidth(NextCharacter(text, i)) ? 0.5 : 1.0;
  // Without this an empty text would have the length of minus one space.
  if (characters == 0) return 0;
  // Two full-width characters and a half-width one at width 3 and spacing 1 measure 2.5 * 3 + 2 =
  // 9.5. Down a column each character takes the full height, half-width or not.
  return (vertical ? characters * height : units * width) + (characters - 1) * spacing;
}

TSheetPoint PointOnArc(const TSheetArc& arc, double t) {
  // The angle is the ellipse's parameter, not the direction seen from the centre, unless flatness
  // is 1. Radius 10, flatness 0.5, start 0, sweep 90 and t = 1 give (0, 5) in the ellipse's frame;
  // a tilt of 90 turns that to (-5, 0) from the centre.
  const double angle = (arc.start + t * arc.sweep) / Degrees;
  const double u = arc.radius * std::cos(angle), v = arc.radius * arc.flatness * std::sin(angle);
  const double tilt = arc.tilt / Degrees;
  return {arc.centre.x + u * std::cos(tilt) - v * std::sin(tilt),
          arc.centre.y + u * std::sin(tilt) + v * std::cos(tilt)};
}

std::vector<size_t> TDisplayList::OfLayer(int32_t group, int32_t layer) const {
  std::vector<size_t> found;
  const int32_t cell = LayerCell(group, layer);
  // Needed because primitives with a bad layer also carry cell -1 and would otherwise match a bad
  // request.
  if (cell < 0) return found;
  for (size_t i = 0; i < primitives.size(); ++i) {
    if (primitives[i].cell == cell) found.push_back(i);
  }
  return found;
}

size_t TDisplayList::Bytes() const {
  // Capacities, not sizes, so that room reserved but not used counts too.
  size_t bytes = sizeof(*this) + primitives.capacity() * sizeof(TPrimitive) +
                 points.capacity() * sizeof(TSheetVertex) + arcs.capacity() * sizeof(TSheetArc) +
                 texts.capacity() * sizeof(TSheetText);
  for (const TSheetText& t : texts) bytes += t.text.capacity() * sizeof(char16_t);
  for (const std::u16string& f : fonts) bytes += sizeof(f) + f.capacity() * sizeof(char16_t);
  return bytes;
}

TDisplayList BuildDisplayList(const TJGdata& JG, const TLayerTable& table,
                              const TElementKinds& kinds, TPictureWidths widths) {
  TBuilder builder(JG, table, kinds, widths);
  // The order of EntNo becomes the order of the primitives, and Segment depends on it to share
  // points between neighbours.
  for (const TJwwEntNo& entry : Used(JG.EntNo, JG.EntN)) builder.Element(entry);
  return builder.Take();
}
