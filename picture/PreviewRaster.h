// The preview's picture: a display list drawn through a view into an image of our own, whose
// memory is exactly that of a 32-bit top-down device-independent bitmap (the window hands it to
// the screen as it is).
//
// How each primitive is drawn:
//   - strokes (segments, arcs, marks) to scale: a width of w mm at s pixels per mm is w * s
//     pixels thick; width 0, and any width under one pixel, is a one-pixel line. Or, when the
//     options say so, in screen pixels whatever the zoom (StrokeThickness). A thicker stroke
//     is a filled polygon: a segment is a rectangle with square ends reaching half the width
//     beyond its ends, an arc is flattened into pieces joined without a gap, square at its ends.
//   - arcs and ellipses are flattened into chords within a quarter pixel of the outline, and an
//     arc far larger than the image is flattened only where it passes over the image.
//   - filled polygons and arc solids (sector, segment closed by its chord, band) are filled by
//     scanlines, even-odd, their elliptic edges taken exactly from the ellipse; one too small to
//     hold a pixel's centre is drawn as its outline.
//   - marks are a cross of MarkSize mm, at least 7 pixels across.
//   - texts are their characters' glyphs, each in its cell (picture/TextLayout.h), from the glyph
//     cache the options give; without one, and for a character it cannot draw, the cell's
//     outline. A text less than SmallestTextPixels high is its base line.
//   - anything whose ends land in one pixel is that pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/DisplayList.h"
#include "picture/Glyphs.h"
#include "picture/PreviewView.h"

// Pixels 0x00RRGGBB, rows top to bottom, width * height of them.
struct TPreviewImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

inline constexpr uint32_t PreviewSheet = 0xFFFFFF;  // white

enum class TDrawingOrder {
  // Front to back when the thick strokes and the fills would paint the image over and over,
  // in the list's order otherwise (a sparse picture of thin lines costs least so).
  Quickest,
  // Every primitive painted in the list's order over those before it, each pixel as often as
  // primitives cover it.
  ListOrder,
  // The last primitive first, each pixel drawn once and never again, passing over what is
  // covered already.
  FrontToBack,
};

struct TRasterOptions {
  // The cell (layer group * 16 + layer) whose elements are drawn in their own colour, on top of
  // all the others, which are dimmed; -1: no highlight, everything in its own colour.
  int32_t highlightCell = -1;
  // How far a dimmed colour goes towards white: 0 not at all, 1 all the way.
  double dimming = 0.75;
  // Above 0: widths are drawn in screen pixels, this many a millimetre whatever the zoom
  // (ScreenThickness); 0: to scale at the view's scale.
  double screenPixelsPerMm = 0;
  // The order of the drawing, which never changes the picture (the tests compare them): each way
  // gives what every primitive painted in the list's order over those before it would give.
  TDrawingOrder order = TDrawingOrder::Quickest;
  // The texts' glyphs; nullptr: each character is the outline of its cell.
  TGlyphCache* glyphs = nullptr;
};

// A display list's colour (red + 256 green + 65536 blue) as a pixel.
uint32_t PreviewColour(int32_t colour);
// The pixel taken the share dimming of the way to white.
uint32_t DimmedColour(uint32_t pixel, double dimming);

// The whole picture: image becomes view.width x view.height (its memory kept when the size
// stays), white, with every primitive of the list drawn over it.
void DrawPreview(const TDisplayList& list, const TPreviewView& view, const TRasterOptions& options,
                 TPreviewImage& image);
