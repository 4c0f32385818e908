#include "picture/PreviewCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The index of the pixel (column or row) that holds v, for v already clipped to [0, limit]:
// rounding in the clip may leave it a hair outside, and v == limit belongs to the last pixel.
int32_t PixelOf(double v, int32_t limit) {
  if (!(v > 0)) return 0;
  if (v >= limit) return limit - 1;
  return std::min(static_cast<int32_t>(v), limit - 1);
}

// The first pixel whose centre is at or after v, within [0, limit].
int32_t FirstCentreFrom(double v, int32_t limit) {
  const double c = v - 0.5;
  if (!(c > 0)) return 0;
  if (c >= limit) return limit;
  return static_cast<int32_t>(std::ceil(c));
}

// Every pixel from (x, y) to (xEnd, yEnd), each handed to plot.
template <class Plot>
void Bresenham(int32_t x, int32_t y, int32_t xEnd, int32_t yEnd, const Plot& plot) {
  const int32_t dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
  const int32_t sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
  int32_t error = dx + dy;
  for (;;) {
    plot(x, y);
    if (x == xEnd && y == yEnd) return;
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

}  // namespace

TPixelPoint TPixelEllipse::At(double t) const {
  const double c = std::cos(t), s = std::sin(t);
  return {centre.x + u.x * c + v.x * s, centre.y + u.y * c + v.y * s};
}

TPixelPoint TPixelEllipse::NormalAt(double t) const {
  const double c = std::cos(t), s = std::sin(t);
  const double tx = -u.x * s + v.x * c, ty = -u.y * s + v.y * c;
  const double length = std::hypot(tx, ty);
  if (!(length > 0)) return {0, 0};
  return {ty / length, -tx / length};
}

TPixelCanvas::TPixelCanvas(uint32_t* pixels, int32_t width, int32_t height)
    : pixels_(pixels), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  edges_.reserve(16);
  crossings_.reserve(16);
}

void TPixelCanvas::DrawFrontToBack() {
  frontToBack_ = true;
  wordsAcross_ = (static_cast<size_t>(width_) + 63) / 64;
  drawn_.assign(wordsAcross_ * static_cast<size_t>(height_), 0);
  open_.assign(static_cast<size_t>(height_), width_);
  nextOpen_.resize(static_cast<size_t>(height_) + 1);
  for (int32_t row = 0; row <= height_; ++row) nextOpen_[static_cast<size_t>(row)] = row;
  openRows_ = width_ > 0 ? height_ : 0;
  tilesAcross_ = (width_ + TileSize - 1) / TileSize;
  const int32_t tilesDown = (height_ + TileSize - 1) / TileSize;
  const size_t across = static_cast<size_t>(tilesAcross_);
  tileOpen_.resize(across * static_cast<size_t>(tilesDown));
  tileFree_.resize((across + 1) * static_cast<size_t>(tilesDown));
  for (int32_t down = 0; down < tilesDown; ++down) {
    const int32_t high = std::min(TileSize, height_ - down * TileSize);
    for (int32_t tile = 0; tile < tilesAcross_; ++tile) {
      const int32_t wide = std::min(TileSize, width_ - tile * TileSize);
      tileOpen_[static_cast<size_t>(down) * across + static_cast<size_t>(tile)] = wide * high;
    }
    int32_t* free = tileFree_.data() + static_cast<size_t>(down) * (across + 1);
    for (int32_t tile = 0; tile <= tilesAcross_; ++tile) free[tile] = tile;
  }
}

// The full rows are skipped by following nextOpen_, shortened on the way (path halving).
int32_t TPixelCanvas::OpenRow(int32_t row) {
  if (!frontToBack_) return row;
  while (row < height_ && nextOpen_[static_cast<size_t>(row)] != row) {
    int32_t& next = nextOpen_[static_cast<size_t>(row)];
    next = nextOpen_[static_cast<size_t>(next)];
    row = next;
  }
  return row;
}

void TPixelCanvas::CloseRow(int32_t row) {
  nextOpen_[static_cast<size_t>(row)] = row + 1;
  --openRows_;
}

// Full tiles are skipped by following the list, shortened on the way (path halving).
int32_t TPixelCanvas::FreeTile(int32_t* free, int32_t tile) {
  while (free[tile] != tile) {
    free[tile] = free[free[tile]];
    tile = free[tile];
  }
  return tile;
}

void TPixelCanvas::Counted(int32_t row, int32_t tile, int32_t count) {
  int32_t& open = open_[static_cast<size_t>(row)];
  open -= count;
  if (open == 0) CloseRow(row);
  const size_t down = static_cast<size_t>(row / TileSize), across = static_cast<size_t>(tilesAcross_);
  int32_t& left = tileOpen_[down * across + static_cast<size_t>(tile)];
  left -= count;
  if (left == 0) tileFree_[down * (across + 1) + static_cast<size_t>(tile)] = tile + 1;
}

void TPixelCanvas::Drawn(int32_t row, int32_t word, uint64_t fresh) {
  constexpr int32_t tilesInWord = 64 / TileSize;
  constexpr uint64_t tileBits = (uint64_t{1} << TileSize) - 1;
  for (int32_t part = 0; part < tilesInWord; ++part) {
    const uint64_t bits = (fresh >> (part * TileSize)) & tileBits;
    if (bits == 0) continue;
    Counted(row, word * tilesInWord + part, bits == tileBits ? TileSize : std::popcount(bits));
  }
}

// The rows' crossings are those ConvexQuad works out, by the same sums: each side's x moves one
// way along its rows, so its x at the band's first and last row centres (or its own ends within
// the band) bound every crossing in between. A pixel more on each side leaves room for rounding.
bool TPixelCanvas::Hidden(const TQuadSide* sides, size_t count, int32_t fromRow, int32_t toRow) {
  const double top = fromRow + 0.5, bottom = toRow - 0.5;
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (size_t k = 0; k < count; ++k) {
    const TQuadSide& side = sides[k];
    if (side.high < top || side.low > bottom) continue;
    for (const double y : {std::max(side.low, top), std::min(side.high, bottom)}) {
      const double x = side.x0 + (y - side.y0) * side.slope;
      if (!std::isfinite(x)) return false;
      low = std::min(low, x);
      high = std::max(high, x);
    }
  }
  if (!(low <= high)) return true;  // no side crosses these rows: nothing to light
  const int32_t from = std::max(FirstCentreFrom(low, width_) - 1, 0);
  const int32_t to = std::min(FirstCentreFrom(high, width_) + 1, width_);
  return to <= from || TilesFull(fromRow, toRow, from, to);
}

bool TPixelCanvas::TilesFull(int32_t fromRow, int32_t toRow, int32_t fromColumn,
                             int32_t toColumn) {
  if (toRow <= fromRow || toColumn <= fromColumn) return true;
  const size_t stride = static_cast<size_t>(tilesAcross_) + 1;
  const int32_t first = fromColumn / TileSize, last = (toColumn - 1) / TileSize;
  for (int32_t down = fromRow / TileSize; down <= (toRow - 1) / TileSize; ++down) {
    if (FreeTile(tileFree_.data() + static_cast<size_t>(down) * stride, first) <= last) {
      return false;
    }
  }
  return true;
}

// A single pixel needs no run: its bit alone says whether it is drawn (a span's work, a lot
// lighter).
void TPixelCanvas::PutFresh(int32_t x, int32_t y, uint32_t colour) {
  const size_t word = static_cast<size_t>(y) * wordsAcross_ + static_cast<size_t>(x / 64);
  const uint64_t bit = uint64_t{1} << (x % 64);
  if ((drawn_[word] & bit) != 0) return;
  drawn_[word] |= bit;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
  Counted(y, x / TileSize, 1);
}

void TPixelCanvas::Span(int32_t row, int32_t from, int32_t to, uint32_t colour) {
  uint32_t* line = pixels_ + static_cast<size_t>(row) * static_cast<size_t>(width_);
  if (!frontToBack_) {
    std::fill(line + from, line + to, colour);
    return;
  }
  const int32_t& open = open_[static_cast<size_t>(row)];
  if (open == 0) return;
  uint64_t* drawn = drawn_.data() + static_cast<size_t>(row) * wordsAcross_;
  const int32_t first = from / 64, last = (to - 1) / 64;
  for (int32_t word = first; word <= last; ++word) {
    uint64_t span = ~uint64_t{0};
    if (word == first) span &= ~uint64_t{0} << (from % 64);
    if (word == last) span &= ~uint64_t{0} >> (63 - (to - 1) % 64);
    uint64_t fresh = span & ~drawn[word];
    if (fresh == 0) continue;
    drawn[word] |= fresh;
    Drawn(row, word, fresh);
    // Each run of pixels not yet drawn at once.
    uint32_t* pixels = line + static_cast<ptrdiff_t>(word) * 64;
    while (fresh != 0) {
      const int start = std::countr_zero(fresh);
      const int end = start + std::countr_one(fresh >> start);
      std::fill(pixels + start, pixels + end, colour);
      if (end == 64) break;
      fresh &= ~uint64_t{0} << end;
    }
    if (open == 0) return;
  }
}

void TPixelCanvas::Dot(TPixelPoint p, uint32_t colour) {
  if (!(p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_)) return;
  Put(PixelOf(p.x, width_), PixelOf(p.y, height_), colour);
}

// Liang and Barsky's clip to [0, width] x [0, height]: the part of a..b on the image, in double,
// or false when none of it is.
bool TPixelCanvas::Clip(TPixelPoint& a, TPixelPoint& b) const {
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) {
    return false;
  }
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // The part where p * t <= q.
  const auto within = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!within(-dx, a.x) || !within(dx, width_ - a.x) || !within(-dy, a.y) ||
      !within(dy, height_ - a.y)) {
    return false;
  }
  const TPixelPoint start = a;
  if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
  if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
  return true;
}

void TPixelCanvas::Line(TPixelPoint a, TPixelPoint b, uint32_t colour) {
  if (width_ == 0 || height_ == 0 || !Clip(a, b)) return;
  const int32_t x = PixelOf(a.x, width_), y = PixelOf(a.y, height_);
  const int32_t xEnd = PixelOf(b.x, width_), yEnd = PixelOf(b.y, height_);
  // The drawing order is chosen once a line, not once a pixel: lines are most of a drawing.
  if (frontToBack_) {
    Bresenham(x, y, xEnd, yEnd, [&](int32_t px, int32_t py) { PutFresh(px, py, colour); });
    return;
  }
  const size_t stride = static_cast<size_t>(width_);
  Bresenham(x, y, xEnd, yEnd, [&](int32_t px, int32_t py) {
    pixels_[static_cast<size_t>(py) * stride + static_cast<size_t>(px)] = colour;
  });
}

void TPixelCanvas::ThickLine(TPixelPoint a, TPixelPoint b, double thickness, uint32_t colour) {
  const double half = thickness / 2;
  if (!Meets({std::min(a.x, b.x) - half, std::min(a.y, b.y) - half},
             {std::max(a.x, b.x) + half, std::max(a.y, b.y) + half})) {
    return;
  }
  double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length > 0) {
    dx = dx / length * half;
    dy = dy / length * half;
  } else {  // a line of no length: a square
    dx = half;
    dy = 0;
  }
  // Along the line (dx, dy), across it (-dy, dx), each half the thickness long.
  const TPixelPoint p0{a.x - dx - dy, a.y - dy + dx}, p1{b.x + dx - dy, b.y + dy + dx},
      p2{b.x + dx + dy, b.y + dy - dx}, p3{a.x - dx + dy, a.y - dy - dx};
  ConvexQuad(p0, p1, p2, p3, colour);
}

// Each row's centre line meets a convex outline in one span: from the leftmost to the rightmost
// crossing of the edges that cross it, with the same half-open rules as Fill. The edges' slopes
// are worked out once, not once a row: a thick stroke is thousands of rows.
void TPixelCanvas::ConvexQuad(TPixelPoint p0, TPixelPoint p1, TPixelPoint p2, TPixelPoint p3,
                              uint32_t colour) {
  const TPixelPoint corners[4] = {p0, p1, p2, p3};
  double lowY = HUGE_VAL, highY = -HUGE_VAL, lowX = HUGE_VAL, highX = -HUGE_VAL;
  for (const TPixelPoint& c : corners) {
    if (!(std::isfinite(c.x) && std::isfinite(c.y))) return;
    lowY = std::min(lowY, c.y);
    highY = std::max(highY, c.y);
    lowX = std::min(lowX, c.x);
    highX = std::max(highX, c.x);
  }
  if (!Meets({lowX, lowY}, {highX, highY})) return;
  TQuadSide sides[4];
  size_t n = 0;
  for (size_t k = 0; k < 4; ++k) {
    TPixelPoint a = corners[k], b = corners[(k + 1) % 4];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    sides[n++] = {a.y, b.y, a.x, a.y, (b.x - a.x) / (b.y - a.y)};
  }
  const int32_t firstRow = FirstCentreFrom(lowY, height_);
  const int32_t endRow = FirstCentreFrom(highY, height_);
  // A pixel more on each side of the corners' box leaves room for the rounding of the rows' sums.
  if (frontToBack_ && TilesFull(firstRow, endRow, std::max(FirstCentreFrom(lowX, width_) - 1, 0),
                                std::min(FirstCentreFrom(highX, width_) + 1, width_))) {
    return;
  }
  int32_t bandEnd = firstRow;  // front to back: the rows before it were looked at as a band
  for (int32_t row = OpenRow(firstRow); row < endRow; row = OpenRow(row + 1)) {
    if (frontToBack_ && row >= bandEnd) {
      bandEnd = std::min(endRow, (row / TileSize + 1) * TileSize);
      if (Hidden(sides, n, row, bandEnd)) {
        row = bandEnd - 1;
        continue;
      }
    }
    const double y = row + 0.5;
    double left = HUGE_VAL, right = -HUGE_VAL;
    int crossings = 0;
    for (size_t k = 0; k < n; ++k) {
      const TQuadSide& side = sides[k];
      if (!(y >= side.low && y < side.high)) continue;
      const double x = side.x0 + (y - side.y0) * side.slope;
      left = std::min(left, x);
      right = std::max(right, x);
      ++crossings;
    }
    if (crossings < 2) continue;
    const int32_t from = FirstCentreFrom(left, width_), to = FirstCentreFrom(right, width_);
    if (to > from) Span(row, from, to, colour);
  }
}

void TPixelCanvas::Begin() {
  edges_.clear();
  low_ = {HUGE_VAL, HUGE_VAL};
  high_ = {-HUGE_VAL, -HUGE_VAL};
}

void TPixelCanvas::Extend(double x0, double x1, double y0, double y1) {
  low_ = {std::min({low_.x, x0, x1}), std::min({low_.y, y0, y1})};
  high_ = {std::max({high_.x, x0, x1}), std::max({high_.y, y0, y1})};
}

// Edges are kept lower end first, so that the same two points give the same edge in whichever
// order they come (two shapes sharing it then split its pixels exactly).
void TPixelCanvas::Edge(TPixelPoint a, TPixelPoint b) {
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) {
    return;
  }
  Extend(a.x, b.x, a.y, b.y);
  if (a.y == b.y) return;  // crosses no row's centre line: it never changes the count
  if (a.y > b.y) std::swap(a, b);
  TScanEdge edge;
  edge.low = a.y;
  edge.high = b.y;
  edge.x0 = a.x;
  edge.y0 = a.y;
  edge.slope = (b.x - a.x) / (b.y - a.y);
  edges_.push_back(edge);
}

// y(t) = cy + radius cos(t - phase): the ellipse is cut where y turns (t = phase + k pi), so
// that every piece meets each row at most once, like a straight edge.
void TPixelCanvas::EllipseEdge(const TPixelEllipse& e, double from, double to) {
  const double radius = std::hypot(e.u.y, e.v.y);
  const double across = std::hypot(e.u.x, e.v.x);
  if (!(radius > 0) || !(to > from) || !std::isfinite(radius) || !std::isfinite(across)) return;
  to = std::min(to, from + 2 * std::numbers::pi);
  const double phase = std::atan2(e.v.y, e.u.y);
  const double pi = std::numbers::pi;
  // At most four pieces, as an outline spans at most a whole turn: counted by k, not by how far
  // the angles have come, so that rounding cannot hold the loop at one angle.
  const double first = std::floor((from - phase) / pi);
  for (double k = first; k < first + 4; ++k) {
    const double base = phase + k * pi;
    const double start = std::max(from, base), end = std::min(to, base + pi);
    if (!(end > start)) continue;
    const TPixelPoint a = e.At(start), b = e.At(end);
    Extend(e.centre.x - across, e.centre.x + across, a.y, b.y);
    if (a.y == b.y) continue;
    TScanEdge edge;
    edge.low = std::min(a.y, b.y);
    edge.high = std::max(a.y, b.y);
    edge.elliptic = true;
    edge.cx = e.centre.x;
    edge.cy = e.centre.y;
    edge.ux = e.u.x;
    edge.vx = e.v.x;
    edge.radius = radius;
    edge.base = base;
    edge.sign = std::fmod(k, 2.0) == 0 ? 1.0 : -1.0;
    edges_.push_back(edge);
  }
}

double TPixelCanvas::TScanEdge::XAt(double y) const {
  if (!elliptic) return x0 + (y - y0) * slope;
  const double d = std::clamp(sign * (y - cy) / radius, -1.0, 1.0);
  const double t = base + std::acos(d);
  return cx + ux * std::cos(t) + vx * std::sin(t);
}

size_t TPixelCanvas::Fill(uint32_t colour) {
  if (edges_.empty() || !Meets(low_, high_)) return 0;
  const int32_t firstRow = FirstCentreFrom(low_.y, height_);
  const int32_t endRow = FirstCentreFrom(high_.y, height_);
  size_t lit = 0;
  for (int32_t row = firstRow; row < endRow; ++row) {
    const double y = row + 0.5;
    if (frontToBack_ && open_[static_cast<size_t>(row)] == 0) {
      // A full row: only the count of what the shape covers is wanted.
      for (const TScanEdge& edge : edges_) {
        if (y >= edge.low && y < edge.high) ++lit;
      }
      continue;
    }
    crossings_.clear();
    for (const TScanEdge& edge : edges_) {
      if (y >= edge.low && y < edge.high) crossings_.push_back(edge.XAt(y));
    }
    std::sort(crossings_.begin(), crossings_.end());
    for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
      const int32_t from = FirstCentreFrom(crossings_[k], width_);
      const int32_t to = FirstCentreFrom(crossings_[k + 1], width_);
      if (to <= from) continue;
      Span(row, from, to, colour);
      lit += static_cast<size_t>(to - from);
    }
  }
  return lit;
}
