// Small display lists made primitive by primitive, views placed by hand, and measures of the
// pixels a raster drew.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "picture/PreviewRaster.h"

// Builds display lists by hand, draws them and measures the result, so a raster test depends on
// neither the reader nor the list builder. ListMaker appends primitives and their geometry to a
// list, ViewOf places the view, and Drawn runs DrawPreview into a fresh image. The ink helpers
// then compare pixels with PreviewSheet, the colour of the blank sheet.
constexpr int32_t Black = 0;
constexpr int32_t Red = 255;             // as the display list has it: red + 256 green + 65536 blue
constexpr int32_t Blue = 255 * 65536;
constexpr uint32_t RedPixel = 0xFF0000;  // as the image has it: 0x00RRGGBB
constexpr uint32_t BluePixel = 0x0000FF;

// The drawing calls return the maker itself, so a test chains them and ends with .list; the order
// of the calls is the order of the primitives. The box, the fonts and any other field of the list
// stay as constructed.
struct ListMaker {
  TDisplayList list;

  // The reference points into the primitives vector and dies with the next Add, so callers set the
  // index or count at once.
  TPrimitive& Add(TPrimitiveKind kind, double width, int32_t colour, int16_t cell) {
    TPrimitive p;
    p.kind = kind;
    p.width = width;
    p.colour = colour;
    p.cell = cell;
    list.primitives.push_back(p);
    list.empty = false;
    return list.primitives.back();
  }
  void Points(TPrimitiveKind kind, std::initializer_list<TSheetPoint> points, double width,
              int32_t colour, int16_t cell) {
    TPrimitive& p = Add(kind, width, colour, cell);
    // Taken before the points are appended, so it names the first of them: a segment added after a
    // four-corner polygon gets index 4 and count 2.
    p.index = static_cast<uint32_t>(list.points.size());
    p.count = static_cast<uint32_t>(points.size());
    for (const TSheetPoint q : points) {
      // Points are kept as floats: near 1e5 neighbouring values lie about 0.008 mm apart, so finer
      // detail is lost there.
      list.points.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
    }
  }
  ListMaker& Segment(TSheetPoint a, TSheetPoint b, double width = 0, int32_t colour = Black,
                     int16_t cell = 0) {
    Points(TPrimitiveKind::Segment, {a, b}, width, colour, cell);
    return *this;
  }
  ListMaker& Polygon(std::initializer_list<TSheetPoint> corners, int32_t colour = Black) {
    Points(TPrimitiveKind::Polygon, corners, 0, colour, 0);
    return *this;
  }
  ListMaker& Mark(TSheetPoint at, double width = 0) {
    Points(TPrimitiveKind::Mark, {at}, width, Black, 0);
    return *this;
  }
  ListMaker& Arc(const TSheetArc& arc, double width = 0, int32_t colour = Black) {
    // Arcs have an array of their own; its size before the push is the new arc's index.
    Add(TPrimitiveKind::Arc, width, colour, 0).index = static_cast<uint32_t>(list.arcs.size());
    list.arcs.push_back(arc);
    return *this;
  }
  ListMaker& ArcSolid(const TSheetArc& arc, int32_t colour = Black) {
    Add(TPrimitiveKind::ArcSolid, 0, colour, 0).index = static_cast<uint32_t>(list.arcs.size());
    list.arcs.push_back(arc);
    return *this;
  }
  ListMaker& Text(const TSheetText& text) {
    Add(TPrimitiveKind::Text, 0, Black, 0).index = static_cast<uint32_t>(list.texts.size());
    list.texts.push_back(text);
    return *this;
  }
};

// Angles are in degrees, and the defaults give a full, round circle.
inline TSheetArc ArcAt(TSheetPoint centre, double radius, double start = 0, double sweep = 360,
                       double flatness = 1, double tilt = 0) {
  TSheetArc arc;
  arc.centre = centre;
  arc.radius = radius;
  arc.start = start;
  arc.sweep = sweep;
  arc.flatness = flatness;
  arc.tilt = tilt;
  return arc;
}

// The arc is taken by value, so the caller's own stays unchanged.
inline TSheetArc Chord(TSheetArc arc) {
  arc.chord = true;
  return arc;
}
inline TSheetArc Band(TSheetArc arc, double inner) {
  arc.inner = inner;
  return arc;
}

// A client of width x height at scale pixels per mm, the sheet's centre point in its middle.
inline TPreviewView ViewOf(double scale, TSheetPoint centre = {0, 0}, int32_t width = 200,
                           int32_t height = 100) {
  // With the defaults at 10 pixels per mm the image shows 20 mm by 10 mm, and the sheet's centre
  // point falls at pixel position (100, 50).
  TPreviewView view;
  view.width = width;
  view.height = height;
  view.scale = scale;
  view.centre = centre;
  return view;
}

inline TPreviewImage Drawn(const TDisplayList& list, const TPreviewView& view,
                           const TRasterOptions& options = {}) {
  TPreviewImage image;
  DrawPreview(list, view, options, image);
  return image;
}

// Anything drawn in the sheet's own colour counts as blank.
inline bool Inked(const TPreviewImage& image, int x, int y) {
  return image.At(x, y) != PreviewSheet;
}

// The pixels drawn in column x, or in row y.
inline int InkInColumn(const TPreviewImage& image, int x) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) n += Inked(image, x, y);
  return n;
}
inline int InkInRow(const TPreviewImage& image, int y) {
  int n = 0;
  for (int x = 0; x < image.width; ++x) n += Inked(image, x, y);
  return n;
}

// Every pixel drawn, by the sheet point at its centre.
inline void ForEachInked(const TPreviewImage& image, const TPreviewView& view,
                         const std::function<void(TSheetPoint, uint32_t)>& each) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Half a pixel is added because pixel (x, y) covers x to x + 1 and y to y + 1.
      if (Inked(image, x, y)) each(view.ToSheet({x + 0.5, y + 0.5}), image.At(x, y));
    }
  }
}

// Counts over the whole image: a fully covered 200 x 100 view gives 20000.
inline size_t InkCount(const TPreviewImage& image) {
  size_t n = 0;
  for (const uint32_t pixel : image.pixels) n += pixel != PreviewSheet;
  return n;
}
