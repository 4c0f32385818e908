#include "picture/PreviewRaster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "picture/PreviewCanvas.h"
#include "picture/PreviewWidths.h"
#include "picture/TextLayout.h"

namespace {

constexpr double Radians = std::numbers::pi / 180;
// A flattened arc's chords stay within this many pixels of the outline...
constexpr double FlatteningTolerance = 0.25;
// ...and turn by at most this much each, so that even a small circle looks round...
constexpr double LargestArcStep = std::numbers::pi / 8;
// ...and no arc takes more than this many chords, however thick and large it is.
constexpr double MostArcPieces = 65536;
// A mark is never smaller than 7 pixels across.
constexpr double SmallestMarkHalf = 3.5;

TPixelPoint Plus(TPixelPoint a, TPixelPoint b, double k) { return {a.x + b.x * k, a.y + b.y * k}; }

// The tangent of the outline at t, of unit length, in the direction of growing t.
TPixelPoint TangentAt(const TPixelEllipse& e, double t) {
  const TPixelPoint n = e.NormalAt(t);
  return {-n.y, n.x};
}

class TRaster {
 public:
  TRaster(const TDisplayList& list, const TPreviewView& view, const TRasterOptions& options,
          TPreviewImage& image)
      : list_(list),
        view_(view),
        screenPixelsPerMm_(options.screenPixelsPerMm),
        glyphs_(options.glyphs),
        canvas_(image.pixels.data(), image.width, image.height) {}

  void Draw(const TPrimitive& p, uint32_t colour);
  bool Crowded() const;
  // About how long a stroke is in pixels (no more than a little too long).
  double PixelLength(const TPrimitive& p) const;
  void FrontToBack() { canvas_.DrawFrontToBack(); }
  bool Full() const { return canvas_.Full(); }

 private:
  // A stroke's thickness in pixels; 0 for a one-pixel line.
  double Thickness(double width) const {
    return StrokeThickness(width, view_.scale, screenPixelsPerMm_);
  }
  TPixelPoint Vertex(size_t index) const {
    const TSheetVertex v = list_.points[index];
    return view_.ToPixels({v.x, v.y});
  }
  TPixelEllipse EllipseOf(const TSheetArc& arc, double radius) const;
  void Stroke(TPixelPoint a, TPixelPoint b, double thickness, uint32_t colour);
  void Quad(TPixelPoint p0, TPixelPoint p1, TPixelPoint p2, TPixelPoint p3, uint32_t colour);
  bool Points(const TPrimitive& p, size_t count) const {
    return p.index < list_.points.size() && count <= list_.points.size() - p.index;
  }
  void Segment(const TPrimitive& p, uint32_t colour);
  void Polygon(const TPrimitive& p, uint32_t colour);
  void Mark(const TPrimitive& p, uint32_t colour);
  void Text(const TPrimitive& p, uint32_t colour);
  bool Glyph(uint32_t face, const TSheetText& text, const TPixelCell& cell, uint32_t colour);
  uint32_t FaceOf(uint16_t font);
  void Arc(const TPrimitive& p, uint32_t colour);
  void ArcSolid(const TPrimitive& p, uint32_t colour);
  void StrokeArc(const TPixelEllipse& e, double from, double to, double thickness, bool capped,
                 uint32_t colour);
  size_t CutsOverImage(const TPixelEllipse& e, double from, double to, double margin,
                       double* cuts) const;
  void Flatten(const TPixelEllipse& e, double from, double to, double step, double thickness,
               uint32_t colour);

  const TDisplayList& list_;
  const TPreviewView& view_;
  const double screenPixelsPerMm_;
  TGlyphCache* const glyphs_;
  TPixelCanvas canvas_;
  std::vector<TCharacterCell> cells_;  // kept between texts: no allocation once grown
  std::vector<uint32_t> faces_;        // the cache's number of each of the list's fonts, once known
};

// The nearest whole number, halves up, for numbers well within 64 bits (without a call to
// round, which costs more than a glyph's lookup where the C library does it in software).
int64_t Nearest(double v) {
  const double up = v + 0.5;
  auto whole = static_cast<int64_t>(up);
  if (static_cast<double>(whole) > up) --whole;
  return whole;
}

// Each font's face is looked up in the cache once a drawing, not once a text.
uint32_t TRaster::FaceOf(uint16_t font) {
  constexpr uint32_t Unknown = UINT32_MAX;
  if (list_.fonts.empty()) return glyphs_->Face(u"");
  if (font >= list_.fonts.size()) font = 0;
  if (faces_.size() != list_.fonts.size()) faces_.assign(list_.fonts.size(), Unknown);
  if (faces_[font] == Unknown) faces_[font] = glyphs_->Face(list_.fonts[font]);
  return faces_[font];
}

// The box of pixels around points.
template <size_t N>
std::pair<TPixelPoint, TPixelPoint> PixelBox(const std::array<TPixelPoint, N>& points) {
  TPixelPoint low = points[0], high = points[0];
  for (const TPixelPoint& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {low, high};
}

// On the screen y runs down: the sheet's counterclockwise angles turn clockwise there.
TPixelEllipse TRaster::EllipseOf(const TSheetArc& arc, double radius) const {
  const double tilt = arc.tilt * Radians;
  const double along = radius * view_.scale, across = along * arc.flatness;
  return {view_.ToPixels(arc.centre),
          {along * std::cos(tilt), -along * std::sin(tilt)},
          {-across * std::sin(tilt), -across * std::cos(tilt)}};
}

void TRaster::Stroke(TPixelPoint a, TPixelPoint b, double thickness, uint32_t colour) {
  if (thickness > 0) {
    canvas_.ThickLine(a, b, thickness, colour);
  } else {
    canvas_.Line(a, b, colour);
  }
}

// The pieces of a thick arc and its square ends are convex: the quick fill draws them.
void TRaster::Quad(TPixelPoint p0, TPixelPoint p1, TPixelPoint p2, TPixelPoint p3,
                   uint32_t colour) {
  canvas_.ConvexQuad(p0, p1, p2, p3, colour);
}

void TRaster::Segment(const TPrimitive& p, uint32_t colour) {
  if (!Points(p, 2)) return;
  Stroke(Vertex(p.index), Vertex(p.index + 1), Thickness(p.width), colour);
}

void TRaster::Polygon(const TPrimitive& p, uint32_t colour) {
  if (p.count < 2 || !Points(p, p.count)) return;
  for (uint32_t k = 0; k < p.count; ++k) {
    const TSheetVertex v = list_.points[p.index + k];
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;  // no shape: not even its outline
  }
  canvas_.Begin();
  for (uint32_t k = 0; k < p.count; ++k) {
    canvas_.Edge(Vertex(p.index + k), Vertex(p.index + (k + 1) % p.count));
  }
  if (canvas_.Fill(colour) > 0) return;
  for (uint32_t k = 0; k < p.count; ++k) {
    canvas_.Line(Vertex(p.index + k), Vertex(p.index + (k + 1) % p.count), colour);
  }
}

void TRaster::Mark(const TPrimitive& p, uint32_t colour) {
  if (!Points(p, 1)) return;
  const TPixelPoint c = Vertex(p.index);
  const double half = std::max(MarkSize / 2 * view_.scale, SmallestMarkHalf);
  const double thickness = Thickness(p.width);
  if (!canvas_.Meets({c.x - half - thickness, c.y - half - thickness},
                     {c.x + half + thickness, c.y + half + thickness})) {
    return;
  }
  Stroke({c.x - half, c.y}, {c.x + half, c.y}, thickness, colour);
  Stroke({c.x, c.y - half}, {c.x, c.y + half}, thickness, colour);
}

void TRaster::Text(const TPrimitive& p, uint32_t colour) {
  if (p.index >= list_.texts.size() || list_.texts[p.index].text.empty()) return;
  const TSheetText& text = list_.texts[p.index];
  // A text off the image is passed over whole; one whose characters run back past its box only
  // cell by cell.
  if (CellsInBox(text)) {
    const std::array<TSheetPoint, 4> box = BoxOfText(text);
    const auto [low, high] = PixelBox(std::array<TPixelPoint, 4>{
        view_.ToPixels(box[0]), view_.ToPixels(box[1]), view_.ToPixels(box[2]), view_.ToPixels(box[3])});
    if (!canvas_.Meets(low, high)) return;
  }
  if (DrawnAsLine(text, view_.scale)) {
    const std::array<TSheetPoint, 2> line = LineOfText(text);
    canvas_.Line(view_.ToPixels(line[0]), view_.ToPixels(line[1]), colour);
    return;
  }
  LayOutText(text, cells_);
  const TTextFrame frame = FrameOf(text);
  const uint32_t face = glyphs_ ? FaceOf(text.font) : 0;
  for (const TCharacterCell& c : cells_) {
    if (IsBlank(c.code)) continue;
    const TPixelCell cell = CellInPixels(frame, text, c, view_);
    const TPixelPoint o = cell.corner, right = Plus(o, cell.along, 1), top = Plus(o, cell.up, 1),
                      far = Plus(right, cell.up, 1);
    const auto [from, to] = PixelBox(std::array<TPixelPoint, 4>{o, right, far, top});
    if (!canvas_.Meets(from, to)) continue;
    if (glyphs_ && Glyph(face, text, cell, colour)) continue;
    canvas_.Line(o, right, colour);
    canvas_.Line(right, far, colour);
    canvas_.Line(far, top, colour);
    canvas_.Line(top, o, colour);
  }
}

// The glyph's runs put with the cell's corner at the nearest grid point; a glyph larger than the
// source is asked for, high or wide, is enlarged, each of its pixels a block. A character so much
// wider than high that its glyph would be asked less than a pixel high is its cell's outline.
bool TRaster::Glyph(uint32_t face, const TSheetText& text, const TPixelCell& cell,
                    uint32_t colour) {
  const double height = text.height * view_.scale;
  const double wide = (cell.half ? text.width / 2 : text.width) * view_.scale;
  const double enlarged = std::max({1.0, height / LargestGlyphPixels, wide / LargestGlyphPixels});
  if (!(height / enlarged >= 1)) return false;
  const std::vector<TGlyphRun>* runs =
      glyphs_->Ink(face, cell.code, {height / enlarged, text.width / text.height, text.angle, cell.half});
  if (runs == nullptr) return false;
  if (enlarged == 1) {  // the cell is near the image: its corner is a small number
    const int64_t x0 = Nearest(cell.corner.x), y0 = Nearest(cell.corner.y);
    for (const TGlyphRun& r : *runs) canvas_.Run(y0 + r.row, x0 + r.from, x0 + r.to, colour);
    return true;
  }
  const double x = std::round(cell.corner.x), y = std::round(cell.corner.y);
  // Only the rows on the image, each found from the glyph's row it enlarges.
  const auto clamped = [](double v, double most) { return std::clamp(v, -1.0, most); };
  for (const TGlyphRun& r : *runs) {
    const double top = clamped(y + r.row * enlarged, canvas_.Height()),
                 bottom = clamped(y + (r.row + 1) * enlarged, canvas_.Height());
    const auto from = static_cast<int64_t>(clamped(std::ceil(x + r.from * enlarged - 0.5), canvas_.Width()));
    const auto to = static_cast<int64_t>(clamped(std::ceil(x + r.to * enlarged - 0.5), canvas_.Width()));
    const auto first = static_cast<int64_t>(std::ceil(top - 0.5)),
               end = static_cast<int64_t>(std::ceil(bottom - 0.5));
    for (int64_t row = first; row < end; ++row) {
      canvas_.Run(row, from, to, colour);
    }
  }
  return true;
}

void TRaster::Arc(const TPrimitive& p, uint32_t colour) {
  if (p.index >= list_.arcs.size()) return;
  const TSheetArc& arc = list_.arcs[p.index];
  StrokeArc(EllipseOf(arc, arc.radius), arc.start * Radians, (arc.start + arc.sweep) * Radians,
            Thickness(p.width), arc.sweep < 360, colour);
}

// The angles in (from, to) where the outline crosses the sides of the image widened by margin,
// written to cuts (at most 8).
size_t TRaster::CutsOverImage(const TPixelEllipse& e, double from, double to, double margin,
                              double* cuts) const {
  size_t n = 0;
  const double turn = 2 * std::numbers::pi;
  // centre + u cos t + v sin t = side along one axis: radius cos(t - phase) = side - centre.
  const auto cross = [&](double centre, double u, double v, double side) {
    const double radius = std::hypot(u, v), d = (side - centre) / radius;
    if (!(std::fabs(d) <= 1)) return;
    const double phase = std::atan2(v, u), offset = std::acos(d);
    for (const double t : {phase + offset, phase - offset}) {
      double k = std::fmod(t - from, turn);
      if (k < 0) k += turn;
      if (from + k < to) cuts[n++] = from + k;
    }
  };
  cross(e.centre.x, e.u.x, e.v.x, -margin);
  cross(e.centre.x, e.u.x, e.v.x, canvas_.Width() + margin);
  cross(e.centre.y, e.u.y, e.v.y, -margin);
  cross(e.centre.y, e.u.y, e.v.y, canvas_.Height() + margin);
  return n;
}

// An arc far larger than the image is flattened only between the cuts where it is over the
// image: what lies over the image of any one convex curve is no longer than the image's edge,
// so the chords stay few at any zoom.
void TRaster::StrokeArc(const TPixelEllipse& e, double from, double to, double thickness,
                        bool capped, uint32_t colour) {
  if (!(std::isfinite(from) && std::isfinite(to) && to > from)) return;
  const double half = thickness / 2;
  const double wide = std::hypot(e.u.x, e.v.x) + half, high = std::hypot(e.u.y, e.v.y) + half;
  if (!canvas_.Meets({e.centre.x - wide, e.centre.y - high},
                     {e.centre.x + wide, e.centre.y + high})) {
    return;
  }
  const double largest = std::max(std::hypot(e.u.x, e.u.y), std::hypot(e.v.x, e.v.y));
  if (largest + half < 0.5) {
    canvas_.Dot(e.centre, colour);
    return;
  }
  const double step = std::min(LargestArcStep, std::sqrt(8 * FlatteningTolerance / largest));
  // The ends and at most 8 cuts (the array is larger for the sake of std::sort's small-array
  // path, which GCC otherwise thinks reads past its end).
  std::array<double, 16> cuts{};
  size_t n = 0;
  cuts[n++] = from;
  const double margin = half + 2;
  const bool cut = largest > canvas_.Width() + canvas_.Height();
  if (cut) n += CutsOverImage(e, from, to, margin, cuts.data() + n);
  cuts[n++] = to;
  std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));
  // Between two cuts the outline is wholly over the widened image or wholly beside it.
  for (size_t k = 0; k + 1 < n; ++k) {
    const double a = cuts[k], b = cuts[k + 1];
    if (!(b > a)) continue;
    const TPixelPoint middle = e.At((a + b) / 2);
    const bool over = !cut || (middle.x >= -margin && middle.x <= canvas_.Width() + margin &&
                               middle.y >= -margin && middle.y <= canvas_.Height() + margin);
    if (over) Flatten(e, a, b, step, thickness, colour);
  }
  if (!capped || half == 0) return;
  // Square ends, as a segment has: half the thickness beyond each end, along the tangent.
  for (const auto& [t, outward] : {std::pair{from, -1.0}, std::pair{to, 1.0}}) {
    const TPixelPoint p = e.At(t), n0 = e.NormalAt(t), beyond = TangentAt(e, t);
    const TPixelPoint a = Plus(p, n0, half), b = Plus(p, n0, -half);
    Quad(a, Plus(a, beyond, outward * half), Plus(b, beyond, outward * half), b, colour);
  }
}

// Chords from a to b; a thick arc's chords are quadrilaterals between the outline's normals at
// both ends, so that each meets the next along one shared edge.
void TRaster::Flatten(const TPixelEllipse& e, double from, double to, double step,
                      double thickness, uint32_t colour) {
  const double pieces = std::clamp(std::ceil((to - from) / step), 1.0, MostArcPieces);
  const double half = thickness / 2;
  TPixelPoint last = e.At(from), lastNormal = e.NormalAt(from);
  for (double k = 1; k <= pieces; ++k) {
    const double t = k == pieces ? to : from + (to - from) * (k / pieces);
    const TPixelPoint p = e.At(t);
    if (half == 0) {
      canvas_.Line(last, p, colour);
    } else {
      const TPixelPoint normal = e.NormalAt(t);
      Quad(Plus(last, lastNormal, half), Plus(p, normal, half), Plus(p, normal, -half),
           Plus(last, lastNormal, -half), colour);
      lastNormal = normal;
    }
    last = p;
  }
}

// A sector runs from the centre out to the arc and back; a segment closes the arc by its chord;
// a band runs out along the outer arc and back along the inner one. Whole turns need no lines.
void TRaster::ArcSolid(const TPrimitive& p, uint32_t colour) {
  if (p.index >= list_.arcs.size()) return;
  const TSheetArc& arc = list_.arcs[p.index];
  const TPixelEllipse outer = EllipseOf(arc, arc.radius);
  const TPixelEllipse inner = EllipseOf(arc, arc.inner);
  const double from = arc.start * Radians, to = (arc.start + arc.sweep) * Radians;
  if (!(std::isfinite(from) && std::isfinite(to) && to > from)) return;
  const bool whole = arc.sweep >= 360, band = arc.inner > 0;
  std::array<std::pair<TPixelPoint, TPixelPoint>, 2> lines;
  size_t n = 0;
  if (!whole && band) {
    lines[n++] = {outer.At(to), inner.At(to)};
    lines[n++] = {inner.At(from), outer.At(from)};
  } else if (!whole && arc.chord) {
    lines[n++] = {outer.At(to), outer.At(from)};
  } else if (!whole) {
    lines[n++] = {outer.centre, outer.At(from)};
    lines[n++] = {outer.At(to), outer.centre};
  }
  canvas_.Begin();
  canvas_.EllipseEdge(outer, from, to);
  if (band) canvas_.EllipseEdge(inner, from, to);
  for (size_t k = 0; k < n; ++k) canvas_.Edge(lines[k].first, lines[k].second);
  if (canvas_.Fill(colour) > 0) return;
  // Too small or too thin to hold a pixel's centre: its outline.
  StrokeArc(outer, from, to, 0, false, colour);
  if (band) StrokeArc(inner, from, to, 0, false, colour);
  for (size_t k = 0; k < n; ++k) canvas_.Line(lines[k].first, lines[k].second, colour);
}

double TRaster::PixelLength(const TPrimitive& p) const {
  switch (p.kind) {
    case TPrimitiveKind::Segment: {
      if (!Points(p, 2)) return 0;
      const TPixelPoint a = Vertex(p.index), b = Vertex(p.index + 1);
      return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
    }
    case TPrimitiveKind::Arc: {
      if (p.index >= list_.arcs.size()) return 0;
      const TSheetArc& arc = list_.arcs[p.index];
      return arc.sweep * Radians * arc.radius * view_.scale * std::max(arc.flatness, 1.0);
    }
    case TPrimitiveKind::Mark: return 4 * std::max(MarkSize / 2 * view_.scale, SmallestMarkHalf);
    default: return 0;
  }
}

// Front to back, a pixel costs a look at what is drawn as well as its drawing: that pays when
// thick strokes and fills would paint the image over and over (most of them then hidden), not
// for thin lines, which paint few pixels each. Roughly what they would paint is summed until it
// passes twice the image.
bool TRaster::Crowded() const {
  const double image = static_cast<double>(canvas_.Width()) * canvas_.Height();
  const double around = 2.0 * (canvas_.Width() + canvas_.Height());  // the most of a line on it
  double painted = 0;
  // Neighbours mostly share a width: each thickness is worked out once in a row.
  double lastWidth = 0, thickness = Thickness(0);
  for (const TPrimitive& p : list_.primitives) {
    if (p.kind == TPrimitiveKind::Polygon || p.kind == TPrimitiveKind::ArcSolid) {
      painted += image / 4;  // a fill may be large: counted so
    } else if (p.kind != TPrimitiveKind::Text) {
      if (p.width != lastWidth) {
        lastWidth = p.width;
        thickness = Thickness(p.width);
      }
      if (thickness > 0) painted += thickness * std::min(PixelLength(p), around);
    }
    if (painted > 2 * image) return true;
  }
  return false;
}

void TRaster::Draw(const TPrimitive& p, uint32_t colour) {
  switch (p.kind) {
    case TPrimitiveKind::Segment: Segment(p, colour); return;
    case TPrimitiveKind::Arc: Arc(p, colour); return;
    case TPrimitiveKind::Polygon: Polygon(p, colour); return;
    case TPrimitiveKind::ArcSolid: ArcSolid(p, colour); return;
    case TPrimitiveKind::Mark: Mark(p, colour); return;
    case TPrimitiveKind::Text: Text(p, colour); return;
  }
}

}  // namespace

uint32_t PreviewColour(int32_t colour) {
  const auto c = static_cast<uint32_t>(colour);
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

uint32_t DimmedColour(uint32_t pixel, double dimming) {
  const double share = std::clamp(std::isfinite(dimming) ? dimming : 0.0, 0.0, 1.0);
  uint32_t dimmed = 0;
  for (const int shift : {0, 8, 16}) {
    const double channel = static_cast<double>((pixel >> shift) & 0xFFu);
    dimmed |= static_cast<uint32_t>(std::lround(channel + (255 - channel) * share)) << shift;
  }
  return dimmed;
}

void DrawPreview(const TDisplayList& list, const TPreviewView& view, const TRasterOptions& options,
                 TPreviewImage& image) {
  image.width = std::max(view.width, 0);
  image.height = std::max(view.height, 0);
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height),
                      PreviewSheet);
  if (image.pixels.empty()) return;
  TRaster raster(list, view, options, image);
  const bool highlight = options.highlightCell >= 0;
  const auto& primitives = list.primitives;
  // Neighbours mostly share a colour: each colour is worked out once in a row.
  bool known = false;
  int32_t lastColour = 0;
  uint32_t lastPixel = 0;
  // The colour of a primitive not highlighted: dimmed while a cell is.
  const auto colourOf = [&](const TPrimitive& p) {
    if (!known || p.colour != lastColour) {
      known = true;
      lastColour = p.colour;
      lastPixel = PreviewColour(p.colour);
      if (highlight) lastPixel = DimmedColour(lastPixel, options.dimming);
    }
    return lastPixel;
  };
  const auto highlighted = [&](const TPrimitive& p) {
    return highlight && p.cell == options.highlightCell;
  };
  const bool inOrder = options.order == TDrawingOrder::ListOrder ||
                       (options.order == TDrawingOrder::Quickest && !raster.Crowded());
  if (inOrder) {
    for (const TPrimitive& p : primitives) {
      if (!highlighted(p)) raster.Draw(p, colourOf(p));
    }
    for (auto p = primitives.begin(); highlight && p != primitives.end(); ++p) {
      if (highlighted(*p)) raster.Draw(*p, PreviewColour(p->colour));
    }
    return;
  }
  // Front to back, the last primitive first: what is drawn later covers what is drawn earlier,
  // and the highlighted layer covers everything. A crowded picture of thick screen widths would
  // otherwise paint its pixels thousands of times over.
  raster.FrontToBack();
  for (auto p = primitives.rbegin(); highlight && p != primitives.rend(); ++p) {
    if (raster.Full()) return;  // every pixel is drawn: nothing more can show
    if (highlighted(*p)) raster.Draw(*p, PreviewColour(p->colour));
  }
  for (auto p = primitives.rbegin(); p != primitives.rend(); ++p) {
    if (raster.Full()) return;
    if (!highlighted(*p)) raster.Draw(*p, colourOf(*p));
  }
}
