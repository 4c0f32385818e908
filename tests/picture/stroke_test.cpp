// Strokes to scale: a width of w mm at s pixels per mm is w * s pixels thick, never less than
// one pixel; thick strokes are filled rectangles with square ends.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/PreviewSupport.h"

namespace {

struct WidthRow {
  double width;  // mm
  double scale;  // px per mm
  int thickness; // pixels across the line
};

// A long horizontal line through the image, measured across in the middle column.
TEST(preview_stroke_test, a_width_is_drawn_to_scale) {
  const WidthRow rows[] = {
      {0, 10, 1},      {0.01, 10, 1},  {0.1, 10, 1},    {0.5, 10, 5},  {2.0, 10, 20},
      {0.5, 20, 10},   {2.0, 20, 40},  {0.13, 30, 4},   {0, 1e6, 1},   {0.35, 100, 35},
      {1e-5, 1e6, 10}, {0.25, 1e-3, 1},
  };
  for (const WidthRow& row : rows) {
    const TPreviewImage image =
        Drawn(ListMaker().Segment({-1e6, 0}, {1e6, 0}, row.width).list, ViewOf(row.scale));
    EXPECT_NEAR(InkInColumn(image, 100), row.thickness, 1)
        << row.width << " mm at " << row.scale << " px/mm";
    EXPECT_EQ(InkInRow(image, 50), 200) << row.width << " mm at " << row.scale << " px/mm";
  }
}

// The same widths on vertical and slanted lines: measured along a row, a line at angle a to the
// vertical is thickness / cos a wide.
TEST(preview_stroke_test, a_width_does_not_depend_on_the_direction) {
  for (const double degrees : {0.0, 30.0, 45.0, 60.0}) {
    const double a = degrees * std::acos(-1.0) / 180;
    const TSheetPoint end{10 * std::sin(a), 10 * std::cos(a)};
    for (const double width : {0.5, 2.0}) {
      const TPreviewImage image = Drawn(
          ListMaker().Segment({-end.x, -end.y}, end, width).list, ViewOf(10, {0, 0}, 300, 300));
      EXPECT_NEAR(InkInRow(image, 150), width * 10 / std::cos(a), 1.5)
          << width << " mm at " << degrees << " degrees";
    }
  }
}

TEST(preview_stroke_test, a_zoom_doubles_a_thickness) {
  const TDisplayList list = ListMaker().Segment({-1e4, 0}, {1e4, 0}, 0.7).list;
  const TPreviewView view = ViewOf(8);
  EXPECT_NEAR(InkInColumn(Drawn(list, view), 100), 5.6, 1);
  EXPECT_NEAR(InkInColumn(Drawn(list, ZoomAbout(view, 37, 50, 2)), 100), 11.2, 1);
  EXPECT_NEAR(InkInColumn(Drawn(list, ZoomAbout(view, 37, 50, 0.25)), 100), 1.4, 1);
}

// Square ends reach half the width beyond each end; a one-pixel line ends in the pixels that
// hold its ends.
TEST(preview_stroke_test, thick_ends_are_square_and_thin_ends_exact) {
  const TPreviewImage thick = Drawn(ListMaker().Segment({-5, 0}, {5, 0}, 2).list, ViewOf(10, {0, 0}, 300, 100));
  EXPECT_NEAR(InkInRow(thick, 50), 100 + 20, 1);
  EXPECT_NEAR(InkInColumn(thick, 150 - 50 - 9), 20, 1);  // inside the end cap
  EXPECT_EQ(InkInColumn(thick, 150 - 50 - 11), 0);       // beyond it
  const TPreviewImage thin = Drawn(ListMaker().Segment({-5, 0.01}, {5, 0.01}).list, ViewOf(10, {0, 0}, 300, 100));
  EXPECT_EQ(InkInRow(thin, 49), 101);  // pixels 100 to 200
  EXPECT_TRUE(Inked(thin, 100, 49));
  EXPECT_TRUE(Inked(thin, 200, 49));
}

// Elements smaller than a pixel are one pixel: nothing vanishes when zoomed out.
TEST(preview_stroke_test, anything_within_one_pixel_is_that_pixel) {
  const TPreviewView view = ViewOf(10);
  const struct {
    const char* name;
    TDisplayList list;
  } rows[] = {
      {"segment", ListMaker().Segment({0.01, 0.01}, {0.06, 0.05}).list},
      {"segment of no length", ListMaker().Segment({0.01, 0.01}, {0.01, 0.01}).list},
      {"thick segment of no length", ListMaker().Segment({0.05, 0.05}, {0.05, 0.05}, 0.11).list},
      {"circle", ListMaker().Arc(ArcAt({0.05, 0.05}, 0.02)).list},
      {"triangle", ListMaker().Polygon({{0.01, 0.01}, {0.02, 0.01}, {0.01, 0.02}}).list},
      {"sector", ListMaker().ArcSolid(ArcAt({0.05, 0.05}, 0.03, 0, 90)).list},
  };
  for (const auto& row : rows) {
    const TPreviewImage image = Drawn(row.list, view);
    EXPECT_GE(InkCount(image), 1u) << row.name;
    EXPECT_LE(InkCount(image), 4u) << row.name;
    EXPECT_TRUE(Inked(image, 100, 49)) << row.name;
  }
}

// A mark is a cross of MarkSize mm, and never smaller than 7 pixels.
TEST(preview_stroke_test, a_mark_is_a_cross_of_its_size) {
  for (const auto& [scale, across] : {std::pair{1.0, 8}, std::pair{20.0, 21}, std::pair{0.01, 8}}) {
    const TPreviewImage image = Drawn(ListMaker().Mark({0.01, 0.01}).list, ViewOf(scale));
    EXPECT_NEAR(InkInRow(image, 49), across, 1) << scale;
    EXPECT_NEAR(InkInColumn(image, 100), across, 1) << scale;
    EXPECT_EQ(InkCount(image), static_cast<size_t>(InkInRow(image, 49) + InkInColumn(image, 100) - 1))
        << scale;
  }
}

}  // namespace
