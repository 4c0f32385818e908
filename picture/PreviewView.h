// Where the preview shows the sheet: millimetres on the sheet (y upwards) to the pixels of a
// client area (y downwards), as a scale and the sheet point at the client's centre. A view is a
// plain value: zooming, panning and resizing give a new one, and the raster only reads it.
#pragma once

#include <cstdint>

#include "picture/DisplayList.h"

// The scale is kept within these, in pixels per mm: far enough for any sheet and any detail, and
// near enough that a sheet's numbers times the scale stay far from overflowing anything.
inline constexpr double MinPreviewScale = 1e-6;
inline constexpr double MaxPreviewScale = 1e6;

// A point in the client's pixels: (0, 0) is the top-left corner of the top-left pixel, pixel
// (i, j) covers [i, i + 1) x [j, j + 1), its centre is (i + 0.5, j + 0.5).
struct TPixelPoint {
  double x = 0, y = 0;
};

struct TPreviewView {
  int32_t width = 0, height = 0;  // the client area in pixels, never negative
  double scale = 1;               // pixels per mm, within the limits above
  TSheetPoint centre;             // the sheet point at the client's centre

  TPixelPoint ToPixels(TSheetPoint p) const {
    return {width / 2.0 + (p.x - centre.x) * scale, height / 2.0 - (p.y - centre.y) * scale};
  }
  TSheetPoint ToSheet(TPixelPoint p) const {
    return {centre.x + (p.x - width / 2.0) / scale, centre.y - (p.y - height / 2.0) / scale};
  }
};

// The whole of the list's box in a client of width x height, with a small margin, above a band of
// band pixels at the bottom that is kept free (for the legend); an empty list shows an A3 sheet
// (420 x 297 mm) from the origin.
TPreviewView FitView(const TDisplayList& list, int32_t width, int32_t height, int32_t band = 0);

// The scale multiplied by factor (clamped), the sheet point under pixel (x, y) staying there. A
// factor that is not a positive number changes nothing.
TPreviewView ZoomAbout(const TPreviewView& view, double x, double y, double factor);

// The picture moved by dx, dy pixels (the sheet point under the mouse follows the mouse).
TPreviewView Pan(const TPreviewView& view, double dx, double dy);

// The client resized: the scale and the sheet point at the centre stay.
TPreviewView Resized(const TPreviewView& view, int32_t width, int32_t height);
