// The preview's legend and scale bar. The legend lists every width the picture has, thickest
// first, each with a sample stroke drawn as the picture draws it, its value in millimetres and the
// names of the layers that have it; the scale bar of 「用紙の線幅」 shows a length of the sheet.
//
// Both sit in a band of fixed height at the bottom of the picture, which the fitted view leaves
// free, so that an edit that changes the legend never moves or rescales the drawing: the band
// holds LegendBandRows rows, and a legend of more rows takes more columns, leftwards. Texts are
// made here and measured and written by the window that shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "converter/LayerNames.h"
#include "picture/DisplayList.h"
#include "picture/PreviewRaster.h"

// The most rows the legend lists, then 「ほか N 種類」; the most layer names a row lists, then
// 「ほか N」.
inline constexpr size_t LegendRowLimit = 12;
inline constexpr size_t LegendNameLimit = 3;
// The rows of the legend that one column holds, the band's height.
inline constexpr size_t LegendBandRows = 5;

struct TLegendRow {
  double width = 0;     // mm, as the primitives have it
  std::u16string text;  // 「0.50 mm 壁, 外壁」
};

struct TLegend {
  std::vector<TLegendRow> rows;  // thickest first, at most LegendRowLimit
  size_t moreWidths = 0;         // widths left out of rows
  std::u16string moreText;       // 「ほか N 種類」, empty when none are left out
};

// The widths of the strokes (segments, arcs, marks) in the list. names may be null: no names.
TLegend LegendOf(const TDisplayList& list, const TLayerNames* names);

// The millimetres as the legend writes them: 「0.50 mm」.
std::u16string LegendWidthText(double width);

// A text the window writes over the picture: its top-left corner in the picture's pixels.
struct TPictureText {
  int32_t x = 0, y = 0;
  std::u16string text;

  bool operator==(const TPictureText&) const = default;
};

// The text's width in pixels, as the window measures it with its font.
using TTextMeasure = std::function<int32_t(const std::u16string&)>;

// Where the legend and the scale bar go in an image, and how they are drawn.
struct TOverlayStyle {
  int32_t dpi = 96;
  int32_t lineHeight = 16;  // of a line of text, pixels at the DPI; a legend row is as high
  TTextMeasure measure;     // none: 7 pixels a character
};

// The band's height in pixels: LegendBandRows rows and the box's frame and margin.
int32_t LegendBandHeight(const TOverlayStyle& style);

struct TLegendStroke {
  double x0 = 0, x1 = 0, y = 0;  // from x0 to x1 along the row's middle, pixels
  // As StrokeThickness gives it, 0 the one-pixel line; a stroke thicker than a row is drawn as
  // thick as the row (2 pixels less), so that the legend keeps to its band.
  double thickness = 0;
};

struct TLegendLayout {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // the box, pixels
  std::vector<TLegendStroke> strokes;                 // one a row
  std::vector<TPictureText> texts;                    // one a row, then the 「ほか」 line
};

// The legend in the lower right corner of an image of width x height, in columns of
// LegendBandRows rows, the first column on the left; thickness gives a row's stroke thickness
// (StrokeThickness of its width as the picture draws it).
TLegendLayout LayOutLegend(const TLegend& legend, int32_t width, int32_t height,
                           const std::function<double(double)>& thickness,
                           const TOverlayStyle& style);

// Draws the legend's box and strokes into the image (the texts are the window's).
void DrawLegend(const TLegendLayout& layout, TPreviewImage& image);

// The scale bar in the lower left corner at the view's scale, drawn into the image; its length
// text (「10 mm」) is added to texts. Nothing when no length fits.
void DrawScaleBar(const TPreviewView& view, const TOverlayStyle& style, TPreviewImage& image,
                  std::vector<TPictureText>& texts);
