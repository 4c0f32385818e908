// How the preview draws line widths. A drafter sets widths by looking, so by default the picture
// draws them as CAD programs do on screen: a width in millimetres becomes a number of screen
// pixels, whatever the zoom, a step thicker or thinner at the drafter's choice. The other way
// draws them to scale on the sheet at the current zoom, with a scale bar to read them against.
#pragma once

#include <cstdint>

#include "converter/WidthDrawing.h"

// Screen pixels per millimetre of width in 「画面の線幅」: 8 at 96 DPI and step 0, times sqrt 2 for
// each step, scaled for the DPI. At step 0 the standard pens 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4
// and 2.0 mm are each at least a pixel thicker than the one before.
double ScreenPixelsPerMm(int32_t step, int32_t dpi);

// A width of width mm drawn at pixelsPerMm: the nearest whole number of pixels, at least one.
// Width 0 is one pixel.
int32_t ScreenThickness(double width, double pixelsPerMm);

// The stroke's thickness in pixels as the picture draws it: in 「画面の線幅」 ScreenThickness at
// screenPixelsPerMm (when that is above 0), to scale at scale pixels per mm otherwise; a thickness
// of one pixel or less is 0, the one-pixel line.
double StrokeThickness(double width, double scale, double screenPixelsPerMm);

// The scale bar of 「用紙の線幅」: 10 mm of the sheet, or 1, 100 or 1000 mm, whichever is first
// drawn from 40 to 400 pixels long at scale pixels per mm (at 96 DPI those bounds; they are
// scaled for the DPI). None when no length fits.
struct TScaleBar {
  bool shown = false;
  double millimetres = 0;
  double pixels = 0;
};
TScaleBar ScaleBarFor(double scale, int32_t dpi);
