// The pixel work under the preview's raster: one-pixel lines, and filled shapes by scanlines
// (straight edges and pieces of ellipses, even-odd), on an image of 0x00RRGGBB pixels.
//
// Everything is placed in double-precision pixels and clipped to the image before any number
// becomes an int, so a shape a billion pixels away costs a bounds check and overflows nothing.
// A pixel belongs to a filled shape when its centre lies inside (the edge rule is half-open:
// left and top edges take their pixels, right and bottom edges do not), so two shapes sharing
// an edge neither overlap nor leave a gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/PreviewView.h"

// An ellipse in pixels: the point at angle t is centre + u cos t + v sin t.
struct TPixelEllipse {
  TPixelPoint centre, u, v;

  TPixelPoint At(double t) const;
  // The unit normal of the outline at angle t (to the left of the direction of growing t on
  // the screen).
  TPixelPoint NormalAt(double t) const;
};

class TPixelCanvas {
 public:
  // pixels holds width * height pixels, rows top to bottom; the canvas draws into it.
  TPixelCanvas(uint32_t* pixels, int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // The pixel that holds p, when p is on the image.
  void Dot(TPixelPoint p, uint32_t colour);
  // A one-pixel line from the pixel that holds a to the pixel that holds b (Bresenham); ends in
  // the same pixel light that pixel alone.
  void Line(TPixelPoint a, TPixelPoint b, uint32_t colour);
  // The pixels from up to to (not included) of row, those of them on the image.
  void Run(int64_t row, int64_t from, int64_t to, uint32_t colour) {
    if (row < 0 || row >= height_) return;
    from = from < 0 ? 0 : from;
    to = to > width_ ? width_ : to;
    if (from < to) {
      Span(static_cast<int32_t>(row), static_cast<int32_t>(from), static_cast<int32_t>(to), colour);
    }
  }
  // A line thickness pixels thick as a filled rectangle, its square ends reaching half the
  // thickness beyond a and b (so that the strokes of a polyline meet without a notch).
  void ThickLine(TPixelPoint a, TPixelPoint b, double thickness, uint32_t colour);

  // A filled convex quadrilateral, corners in order either way round: the pixels Begin, four Edge
  // and Fill would light, without the edge list and its sorting (a thick stroke is thousands of
  // these).
  void ConvexQuad(TPixelPoint p0, TPixelPoint p1, TPixelPoint p2, TPixelPoint p3, uint32_t colour);

  // A filled shape: Begin, then its closed outline as edges in any order, then Fill, which gives
  // the number of pixels lit. An ellipse's piece runs from angle from to angle to (to > from).
  void Begin();
  void Edge(TPixelPoint a, TPixelPoint b);
  void EllipseEdge(const TPixelEllipse& ellipse, double from, double to);
  size_t Fill(uint32_t colour);

  // From now on the canvas draws front to back: a pixel once drawn keeps its colour, and a row
  // once full, or a quadrilateral's rows over tiles already full, are passed over, so that a
  // crowded picture drawn in reverse order costs what its pixels cost, not what its overdraw
  // would. The image ends the same as drawn back to front.
  // Fill's count, front to back, counts the pixels the shape covers in rows not yet full, and
  // something in every full row it crosses: it is above 0 whenever the shape shows or is hidden.
  void DrawFrontToBack();

  // Front to back: true once every pixel is drawn, when nothing more can show.
  bool Full() const { return frontToBack_ && openRows_ == 0; }

  // True when the box from low to high (pixels, low <= high) meets the image.
  bool Meets(TPixelPoint low, TPixelPoint high) const {
    return high.x >= 0 && low.x <= width_ && high.y >= 0 && low.y <= height_;
  }

 private:
  // An edge of the shape being filled, crossing the rows whose centre y is in [low, high).
  struct TScanEdge {
    double low = 0, high = 0;
    bool elliptic = false;
    double x0 = 0, y0 = 0, slope = 0;  // straight: x = x0 + (y - y0) * slope
    // elliptic: the piece of TPixelEllipse between base and base + pi, on which y falls (sign
    // -1) or grows (sign 1) with the angle: x is found from y through acos.
    double cx = 0, cy = 0, ux = 0, vx = 0, radius = 0, base = 0, sign = 1;

    double XAt(double y) const;
  };

  // A side of a convex quadrilateral, crossing the rows whose centre y is in [low, high):
  // x = x0 + (y - y0) * slope.
  struct TQuadSide {
    double low = 0, high = 0, x0 = 0, y0 = 0, slope = 0;
  };

  bool Clip(TPixelPoint& a, TPixelPoint& b) const;
  // Front to back: true when the quadrilateral of these sides can light no pixel in rows from
  // fromRow to toRow (one row of tiles, fromRow < toRow) that is not drawn already.
  bool Hidden(const TQuadSide* sides, size_t count, int32_t fromRow, int32_t toRow);
  // Front to back: true when every tile that rows from fromRow to toRow and columns from
  // fromColumn to toColumn touch is full (rows and columns within the image).
  bool TilesFull(int32_t fromRow, int32_t toRow, int32_t fromColumn, int32_t toColumn);
  void Extend(double x0, double x1, double y0, double y1);
  void Put(int32_t x, int32_t y, uint32_t colour) {
    if (!frontToBack_) {
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
      return;
    }
    PutFresh(x, y, colour);
  }
  // Front to back: the pixel, when it is not drawn yet.
  void PutFresh(int32_t x, int32_t y, uint32_t colour);
  // Pixels from to to (from < to) of row, as the drawing order says.
  void Span(int32_t row, int32_t from, int32_t to, uint32_t colour);
  // The first row at or after row that is not yet full (height_ when none).
  int32_t OpenRow(int32_t row);
  void CloseRow(int32_t row);
  // The first tile at or after tile in a row of tiles' list that is not yet full (tilesAcross_
  // when none).
  static int32_t FreeTile(int32_t* free, int32_t tile);
  // The pixels of the bits fresh of the row's word have just been drawn: the row's and the
  // tiles' counts.
  void Drawn(int32_t row, int32_t word, uint64_t fresh);
  // Count pixels of row, all in tile tile of its row of tiles, have just been drawn.
  void Counted(int32_t row, int32_t tile, int32_t count);

  uint32_t* pixels_;
  int32_t width_, height_;
  std::vector<TScanEdge> edges_;  // kept between shapes: no allocation once grown
  std::vector<double> crossings_;
  TPixelPoint low_, high_;  // the box of the edges
  bool frontToBack_ = false;
  // Front to back, a bit for each pixel, set once it is drawn: each row is wordsAcross_ words,
  // pixel x bit x % 64 of word x / 64, so that a span tests and marks 64 pixels at a time (and
  // the bits of a whole picture stay in the processor's cache, as its pixels would not).
  size_t wordsAcross_ = 0;
  std::vector<uint64_t> drawn_;
  std::vector<int32_t> open_;      // front to back: the pixels of each row not yet drawn
  std::vector<int32_t> nextOpen_;  // front to back: a row at or after each that may be open
  int32_t openRows_ = 0;           // front to back: the rows not yet full
  // Front to back, a coarse map of the image in tiles of TileSize x TileSize pixels: the pixels of
  // each tile not yet drawn, and for each row of tiles tilesAcross_ + 1 entries: for a tile not
  // yet full its own index, for a full one an index further on where one not full may be, so
  // that a stroke's rows over full tiles are passed over without a look at each row (a thick
  // stroke hidden by others otherwise costs each of its rows, wherever the rows are not full).
  static constexpr int32_t TileSize = 16;
  static_assert(64 % TileSize == 0, "a word of drawn_ holds whole tiles");
  int32_t tilesAcross_ = 0;
  std::vector<int32_t> tileOpen_;
  std::vector<int32_t> tileFree_;
};
