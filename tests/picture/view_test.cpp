// The preview's view: the drawing fitted to the client, zoomed about the mouse, panned, resized,
// with the scale kept within its limits.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/PreviewView.h"

namespace {

TDisplayList BoxOf(TSheetPoint low, TSheetPoint high) {
  TDisplayList list;
  list.low = low;
  list.high = high;
  list.empty = false;
  return list;
}

// The view shows the box whole, centred, and fills it up to the margin along one side.
TEST(preview_view_test, the_fit_shows_the_whole_box_centred) {
  struct Row {
    TSheetPoint low, high;
    int32_t width, height;
    double scale;  // expected, pixels per mm
  };
  const Row rows[] = {
      {{0, 0}, {100, 100}, 1000, 1000, 9.4},    // square in square: 94 % of 1000 px over 100 mm
      {{0, 0}, {200, 100}, 1000, 1000, 4.7},    // wide: the width decides
      {{0, 0}, {100, 200}, 1000, 1000, 4.7},    // tall: the height decides
      {{-50, 10}, {50, 20}, 400, 300, 3.76},    // off the origin
      {{0, 5}, {100, 5}, 1000, 700, 9.4},       // no height: the width alone
      {{5, 0}, {5, 70}, 1000, 700, 9.4},        // no width: the height alone
      {{5, 5}, {5, 5}, 1000, 700, 1},           // one point: 1 px per mm
      {{0, 0}, {1e-9, 1e-9}, 1000, 700, 1e6},   // tiny: the largest scale
      {{-1e6, -1e6}, {1e6, 1e6}, 2, 2, 1e-6},   // huge in a tiny client: the smallest scale
  };
  for (const Row& row : rows) {
    const TPreviewView view = FitView(BoxOf(row.low, row.high), row.width, row.height);
    EXPECT_NEAR(view.scale, row.scale, row.scale * 1e-9) << row.width << " x " << row.height;
    const TPixelPoint low = view.ToPixels(row.low), high = view.ToPixels(row.high);
    EXPECT_NEAR((low.x + high.x) / 2, row.width / 2.0, 1e-6);
    EXPECT_NEAR((low.y + high.y) / 2, row.height / 2.0, 1e-6);
    if (view.scale > 1e-6 && view.scale < 1e6) {
      EXPECT_GE(low.x, 0);
      EXPECT_LE(high.x, row.width);
      EXPECT_LE(low.y, row.height);  // the low corner is at the bottom: y up on the sheet
      EXPECT_GE(high.y, 0);
    }
  }
}

TEST(preview_view_test, an_empty_list_or_client_gets_a_sane_view) {
  const TPreviewView sheet = FitView(TDisplayList{}, 1000, 700);
  EXPECT_NEAR(sheet.centre.x, 210, 1e-9);
  EXPECT_NEAR(sheet.centre.y, 148.5, 1e-9);
  EXPECT_NEAR(sheet.scale, 658.0 / 297, 1e-9);  // 94 % of 700 px over 297 mm
  const TPreviewView none = FitView(BoxOf({0, 0}, {100, 100}), 0, -5);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  EXPECT_TRUE(std::isfinite(none.scale));
  EXPECT_GT(none.scale, 0);
}

// The sheet point under the mouse stays under it, whatever the factor, and the scale stops at
// its limits however often the wheel turns.
TEST(preview_view_test, a_zoom_keeps_the_point_under_the_mouse) {
  struct Row {
    double x, y, factor, scale;
  };
  const Row rows[] = {
      {500, 350, 2, 20},   {0, 0, 2, 20},         {999, 699, 0.5, 5}, {123.5, 17.25, 1.1, 11},
      {10, 20, 1e9, 1e6},  {10, 20, 1e-12, 1e-6},
  };
  TPreviewView view;
  view.width = 1000;
  view.height = 700;
  view.scale = 10;
  view.centre = {30, -40};
  for (const Row& row : rows) {
    const TSheetPoint before = view.ToSheet({row.x, row.y});
    const TPreviewView zoomed = ZoomAbout(view, row.x, row.y, row.factor);
    EXPECT_NEAR(zoomed.scale, row.scale, row.scale * 1e-12) << row.factor;
    const TPixelPoint after = zoomed.ToPixels(before);
    EXPECT_NEAR(after.x, row.x, 1e-6) << row.factor;
    EXPECT_NEAR(after.y, row.y, 1e-6) << row.factor;
  }
  TPreviewView wheel = view;
  for (int i = 0; i < 1000; ++i) wheel = ZoomAbout(wheel, 700, 100, 1.5);
  EXPECT_EQ(wheel.scale, MaxPreviewScale);
  for (int i = 0; i < 2000; ++i) wheel = ZoomAbout(wheel, 700, 100, 1 / 1.5);
  EXPECT_EQ(wheel.scale, MinPreviewScale);
  EXPECT_TRUE(std::isfinite(wheel.centre.x) && std::isfinite(wheel.centre.y));
  for (const double factor : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
    const TPreviewView same = ZoomAbout(view, 10, 10, factor);
    EXPECT_EQ(same.scale, view.scale) << factor;
    EXPECT_EQ(same.centre.x, view.centre.x) << factor;
  }
}

TEST(preview_view_test, a_pan_moves_the_picture_with_the_mouse) {
  TPreviewView view;
  view.width = 1000;
  view.height = 700;
  view.scale = 4;
  view.centre = {30, -40};
  const TSheetPoint p{12, 34};
  const TPixelPoint before = view.ToPixels(p);
  const TPixelPoint after = Pan(view, 25, -8).ToPixels(p);
  EXPECT_NEAR(after.x - before.x, 25, 1e-9);
  EXPECT_NEAR(after.y - before.y, -8, 1e-9);
  // A pan by any finite distance at the smallest scale stops far away, with finite numbers.
  view.scale = MinPreviewScale;
  for (int i = 0; i < 3; ++i) view = Pan(view, 1e303, -1e303);
  EXPECT_TRUE(std::isfinite(view.centre.x) && std::isfinite(view.centre.y));
  EXPECT_TRUE(std::isfinite(view.ToPixels(p).x));
}

TEST(preview_view_test, a_resize_keeps_the_centre_and_the_scale) {
  TPreviewView view = FitView(BoxOf({0, 0}, {100, 50}), 800, 600);
  const TSheetPoint centre = view.ToSheet({400, 300});
  const TPreviewView resized = Resized(view, 1200, 300);
  EXPECT_EQ(resized.scale, view.scale);
  const TSheetPoint after = resized.ToSheet({600, 150});
  EXPECT_NEAR(after.x, centre.x, 1e-9);
  EXPECT_NEAR(after.y, centre.y, 1e-9);
  EXPECT_EQ(Resized(view, -1, 10).width, 0);
}

// Up on the sheet is up on the screen; right is right.
TEST(preview_view_test, y_up_on_the_sheet_is_up_on_the_screen) {
  TPreviewView view;
  view.width = 100;
  view.height = 100;
  view.scale = 2;
  const TPixelPoint origin = view.ToPixels({0, 0}), up = view.ToPixels({0, 10}),
                    right = view.ToPixels({10, 0});
  EXPECT_DOUBLE_EQ(origin.x, 50);
  EXPECT_DOUBLE_EQ(origin.y, 50);
  EXPECT_DOUBLE_EQ(up.y, 30);
  EXPECT_DOUBLE_EQ(right.x, 70);
}

}  // namespace
