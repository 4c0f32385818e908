// The two ways the preview draws widths: in screen pixels, the same at every zoom and a step
// thicker or thinner at the drafter's choice; or to scale, read against the scale bar.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/PictureSupport.h"
#include "picture/PreviewPicture.h"
#include "picture/PreviewSupport.h"
#include "picture/PreviewWidths.h"

namespace {

TEST(width_drawing_test, a_width_in_screen_pixels_is_rounded_to_the_nearest_pixel_at_least_one) {
  const struct {
    double width;
    int32_t step, dpi, pixels;
  } rows[] = {
      {0, 0, 96, 1},     {0.13, 0, 96, 1}, {0.18, 0, 96, 1},  {0.25, 0, 96, 2},
      {0.35, 0, 96, 3},  {0.5, 0, 96, 4},  {0.7, 0, 96, 6},   {1.0, 0, 96, 8},
      {1.4, 0, 96, 11},  {2.0, 0, 96, 16}, {0.5, 0, 144, 6},  {2.0, 0, 144, 24},
      {0.5, 1, 96, 6},   {0.5, 2, 96, 8},  {0.5, 4, 96, 16},  {0.5, -2, 96, 2},
      {0.5, -4, 96, 1},  {0.5, 9, 96, 16}, {0.5, -9, 96, 1},  {1.0, -1, 96, 6},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ScreenThickness(row.width, ScreenPixelsPerMm(row.step, row.dpi)), row.pixels)
        << row.width << " mm at step " << row.step << ", " << row.dpi << " DPI";
  }
}

TEST(width_drawing_test, at_step_0_every_standard_pen_is_a_pixel_thicker_than_the_one_before) {
  const double pens[] = {0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
  for (const int32_t dpi : {96, 120, 144, 192}) {
    const double perMm = ScreenPixelsPerMm(0, dpi);
    for (size_t k = 1; k < std::size(pens); ++k) {
      EXPECT_GE(ScreenThickness(pens[k], perMm), ScreenThickness(pens[k - 1], perMm) + 1)
          << pens[k] << " mm at " << dpi << " DPI";
    }
  }
}

TEST(width_drawing_test, the_scale_bar_is_the_first_of_10_1_100_1000_mm_from_40_to_400_pixels) {
  const struct {
    double scale;
    int32_t dpi;
    bool shown;
    double millimetres;
  } rows[] = {
      {1, 96, true, 100},  // 10 mm would be 10 px, 1 mm 1 px: 100 mm, 100 px
      {4, 96, true, 10},     {40, 96, true, 10},  {41, 96, true, 1},  {400, 96, true, 1},
      {401, 96, false, 0},   {3.9, 96, true, 100}, {0.4, 96, true, 100}, {0.39, 96, true, 1000},
      {0.04, 96, true, 1000}, {0.039, 96, false, 0}, {4, 144, true, 100}, {6, 144, true, 10},
  };
  for (const auto& row : rows) {
    const TScaleBar bar = ScaleBarFor(row.scale, row.dpi);
    EXPECT_EQ(bar.shown, row.shown) << row.scale << " px/mm at " << row.dpi << " DPI";
    if (!row.shown || !bar.shown) continue;
    EXPECT_EQ(bar.millimetres, row.millimetres) << row.scale << " px/mm at " << row.dpi;
    EXPECT_DOUBLE_EQ(bar.pixels, row.millimetres * row.scale);
  }
}

TPictureSource Source(const TJGdata& JG, const TLayerTable& table) {
  TPictureSource source;
  source.drawing = &JG;
  source.table = table;
  return source;
}

// A horizontal 200 mm line of the table's width, and the thickness the picture draws it with
// in the middle column.
int MiddleInk(const TPreviewImage& image) { return InkInColumn(image, image.width / 2); }

TEST(width_drawing_test, screen_widths_stay_at_every_zoom_and_follow_the_step_and_the_dpi) {
  const PictureDrawing d(u"lg1\nly2\nlw13\n-100 0 100 0");
  TLayerTable table;
  table.lay[0x12] = 50;  // 0.5 mm
  TPreviewPicture picture;  // 「画面の線幅」 is the default
  picture.Take(Source(d.JG, table));
  picture.Resize(400, 300);
  EXPECT_EQ(MiddleInk(picture.Image()), 4);
  picture.ZoomAbout(200, 150, 3);
  EXPECT_EQ(MiddleInk(picture.Image()), 4) << "the zoom changed a screen width";
  EXPECT_TRUE(picture.SetWidthDrawing({.Step = 2}));
  EXPECT_EQ(MiddleInk(picture.Image()), 8);
  EXPECT_FALSE(picture.SetWidthDrawing({.Step = 2}));
  EXPECT_TRUE(picture.SetWidthDrawing({.Step = 7}));
  EXPECT_EQ(picture.WidthDrawing().Step, MaxWidthStep);
  EXPECT_EQ(MiddleInk(picture.Image()), 16);
  picture.SetWidthDrawing({});
  TOverlayStyle at144;
  at144.dpi = 144;
  picture.SetStyle(at144);
  EXPECT_EQ(MiddleInk(picture.Image()), 6);
  // To scale: the zoom shows.
  picture.SetStyle({});
  picture.Fit();
  picture.SetWidthDrawing({.Way = TWidthWay::Sheet});
  EXPECT_NEAR(MiddleInk(picture.Image()), 0.5 * picture.View().scale, 1);
  const double scale = picture.View().scale;
  picture.ZoomAbout(200, picture.View().ToPixels({0, 0}).y, 4);
  EXPECT_NEAR(MiddleInk(picture.Image()), 0.5 * 4 * scale, 1);
}

// The fitted view leaves the band at the bottom free, and the drawing's middle at the middle of
// what is left above it.
TEST(width_drawing_test, the_fitted_drawing_stays_above_the_band) {
  const PictureDrawing d(u"lg1\nly2\nlw13\n-100 -100 100 100\n-100 100 100 -100");
  TPreviewPicture picture;
  picture.Take(Source(d.JG, TLayerTable{}));
  picture.Resize(300, 300);
  const TPreviewImage& image = picture.Image();
  int top = image.height, bottom = 0;
  for (int y = 0; y < image.height; ++y) {
    if (Inked(image, image.width / 2 - 40, y)) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  const int above = image.height - LegendBandHeight(TOverlayStyle{});
  EXPECT_LT(bottom, above) << "the drawing reaches into the band";
  EXPECT_NEAR((top + bottom) / 2.0, above / 2.0, 3);
}

}  // namespace
