// Clipping: what lies off the image draws nothing, and the largest zoom on the farthest
// coordinates neither overflows nor hangs; what crosses the image there is drawn where it
// crosses.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/PreviewSupport.h"

namespace {

TEST(preview_clip_test, what_lies_off_the_image_draws_nothing) {
  const struct {
    const char* name;
    TDisplayList list;
  } rows[] = {
      {"segment to the left", ListMaker().Segment({-30, -40}, {-11, 40}).list},
      {"thick segment below", ListMaker().Segment({-100, -8}, {100, -8}, 4).list},
      {"circle around the image", ListMaker().Arc(ArcAt({0, 0}, 30), 1).list},
      {"arc beside", ListMaker().Arc(ArcAt({20, 0}, 8, 0, 360, 0.5)).list},
      {"polygon above", ListMaker().Polygon({{-5, 6}, {5, 6}, {0, 9}}).list},
      {"sector beside", ListMaker().ArcSolid(ArcAt({-20, 0}, 5)).list},
      {"ring around the image", ListMaker().ArcSolid(Band(ArcAt({0, 0}, 50), 40)).list},
      {"mark above", ListMaker().Mark({0, 7}).list},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(InkCount(Drawn(row.list, ViewOf(10))), 0u) << row.name;
  }
}

// A list made by hand can hold numbers the builder never gives: they draw nothing, and nothing
// else is disturbed.
TEST(preview_clip_test, numbers_that_are_no_place_draw_nothing) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  TSheetArc nanSweep = ArcAt({0, 0}, 3);
  nanSweep.sweep = nan;
  TSheetText nanText;
  nanText.origin = {nan, 0};
  nanText.height = 2;
  nanText.width = 2;
  nanText.text = u"A";
  const TDisplayList list = ListMaker()
                                .Segment({nan, 0}, {5, 0})
                                .Segment({-inf, 1}, {inf, 1}, 0.5)
                                .Arc(ArcAt({nan, 0}, 3), 0.5)
                                .Arc(ArcAt({0, 0}, inf))
                                .Arc(nanSweep, 0.5)
                                .ArcSolid(ArcAt({0, 0}, nan))
                                .ArcSolid(nanSweep)
                                .ArcSolid(ArcAt({0, 0}, 3, 0, 90, nan))
                                .Polygon({{nan, 0}, {5, 0}, {0, 5}})
                                .Mark({inf, 0})
                                .Text(nanText)
                                .list;
  EXPECT_EQ(InkCount(Drawn(list, ViewOf(10))), 0u);
  // One segment of width NaN is one pixel thick: a width that is no number draws the thinnest.
  EXPECT_EQ(InkCount(Drawn(ListMaker().Segment({-5, -2}, {5, -2}, nan).list, ViewOf(10))), 101u);
}

// At 1e6 px/mm, coordinates of 1e5 mm are 1e11 pixels away: far beyond any int.
TEST(preview_clip_test, the_largest_zoom_on_far_coordinates_neither_overflows_nor_hangs) {
  const TPreviewView far = ViewOf(MaxPreviewScale, {0, 0});
  const TPreviewView near = ViewOf(MaxPreviewScale, {1e5, 1e5});
  const TDisplayList list = ListMaker()
                                .Segment({1e5, 1e5}, {-1e5, 1e5}, 2)
                                .Segment({1e5, 1e5}, {1e5 + 1, 1e5 + 1})
                                .Arc(ArcAt({1e5, 1e5}, 1e5), 0.5)
                                .Polygon({{1e5, 1e5}, {5e4, 1e5}, {1e5, 5e4}})
                                .ArcSolid(ArcAt({1e5, 1e5}, 1e5, 10, 300))
                                .Mark({1e5, 1e5}, 3)
                                .list;
  EXPECT_EQ(InkCount(Drawn(list, far)), 0u);
  // Seen from the corner where everything starts, the fills cover the image.
  EXPECT_EQ(InkCount(Drawn(list, near)), 200u * 100u);
}

// Far off the image and far out of scale, the part that crosses the image is drawn exactly.
TEST(preview_clip_test, what_crosses_the_image_at_the_largest_zoom_is_drawn_where_it_crosses) {
  const TPreviewView view = ViewOf(MaxPreviewScale);  // 1 pixel is a millionth of a mm
  struct Row {
    const char* name;
    TDisplayList list;
    int row, thickness;  // across the middle column
  };
  const Row rows[] = {
      {"segment", ListMaker().Segment({-1e5, 0}, {1e5, 0}).list, 50, 1},
      {"thick segment", ListMaker().Segment({-1e5, 2e-5}, {1e5, 2e-5}, 2e-5).list, 30, 20},
      // A circle of 100 m through the centre looks straight there; so do arcs of it, whose
      // ends are nowhere near.
      {"circle", ListMaker().Arc(ArcAt({0, -1e5}, 1e5)).list, 50, 1},
      {"arc", ListMaker().Arc(ArcAt({0, -1e5}, 1e5, 7, 300)).list, 50, 1},
      {"thick arc", ListMaker().Arc(ArcAt({0, 1e5 + 2e-5}, 1e5, 201, 100), 1e-5).list, 30, 10},
      {"ellipse", ListMaker().Arc(ArcAt({0, -5e4}, 1e5, 0, 360, 0.5)).list, 50, 1},
  };
  for (const Row& row : rows) {
    const TPreviewImage image = Drawn(row.list, view);
    EXPECT_NEAR(InkInColumn(image, 100), row.thickness, 1) << row.name;
    EXPECT_TRUE(Inked(image, 100, row.row)) << row.name;
    EXPECT_EQ(InkInRow(image, row.row), 200) << row.name;
  }
  // An ellipse turned upright, whose narrow side runs down through the centre.
  const TPreviewImage upright =
      Drawn(ListMaker().Arc(ArcAt({-5e4, 0}, 1e5, 0, 360, 0.5, 90), 4e-6).list, view);
  EXPECT_NEAR(InkInRow(upright, 10), 4, 1);
  EXPECT_TRUE(Inked(upright, 100, 10));
  EXPECT_EQ(InkInColumn(upright, 100), 100);
  // A disc of 100 m whose edge runs through the centre fills the half of the image inside it.
  const TPreviewImage half = Drawn(ListMaker().ArcSolid(ArcAt({0, -1e5}, 1e5)).list, view);
  EXPECT_EQ(InkCount(half), 200u * 50u);
  EXPECT_TRUE(Inked(half, 0, 99));
  EXPECT_FALSE(Inked(half, 0, 49));
}

}  // namespace
