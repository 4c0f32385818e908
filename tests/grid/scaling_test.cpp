// The one scaling rule from the layout's 96-DPI pixels to a display's DPI: the rounding of single
// sizes, of rectangles by their edges, and of the grid's sizes. Under Wine the same test also
// holds the rule against the system's own MulDiv.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "form/MainFormCells.h"
#include "platform/grid/Scaling.h"

#ifdef _WIN32
#include <windows.h>
#endif

using gui::Bounds;
using gui::ScaleForDpi;

namespace gui {
void PrintTo(const Bounds& b, std::ostream* out) {
  *out << "{" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}
}  // namespace gui

TEST(scaling_test, sizes_round_half_away_from_zero_as_muldiv_does) {
  const struct {
    int value, dpi, expected;
  } cases[] = {
      // A grid line: 1.25 px is 1, 1.5 px is 2.
      {1, 96, 1},   {1, 120, 1},   {1, 144, 2},   {1, 168, 2},   {1, 192, 2},   {1, 288, 3},
      // The font height: 16.25, 19.5, 22.75 px.
      {13, 96, 13}, {13, 120, 16}, {13, 144, 20}, {13, 168, 23}, {13, 192, 26}, {13, 288, 39},
      // The tab width: 32.5 and 45.5 px round up.
      {26, 120, 33}, {26, 144, 39}, {26, 168, 46}, {26, 192, 52}, {26, 288, 78},
      // A scroll bar's 17 px: 21.25, 25.5, 29.75.
      {17, 120, 21}, {17, 144, 26}, {17, 168, 30}, {17, 192, 34}, {17, 288, 51},
      // Zero stays, a negative half goes away from zero, not up.
      {0, 144, 0},  {-1, 144, -2}, {-3, 144, -5}, {-5, 120, -6}, {-516, 168, -903},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.expected) << c.value << " px at " << c.dpi << " DPI";
  }
}

// A size kept at 96 DPI comes back from the window's pixels: every kept size survives the trip
// there and back, and a size the user dragged to rounds to the nearest.
TEST(scaling_test, pixels_at_a_dpi_go_back_to_96_dpi_to_the_nearest) {
  for (int dpi : {96, 120, 144, 168, 192, 288}) {
    for (int kept : {516, 339, 640, 1001, 4000}) {
      EXPECT_EQ(gui::UnscaleForDpi(ScaleForDpi(kept, dpi), dpi), kept) << kept << " at " << dpi;
    }
  }
  EXPECT_EQ(gui::UnscaleForDpi(775, 144), 517);  // 516.67
  EXPECT_EQ(gui::UnscaleForDpi(776, 144), 517);  // 517.33
  EXPECT_EQ(gui::UnscaleForDpi(500, 0), 500) << "no DPI: the pixels as they are";
}

TEST(scaling_test, rectangles_scale_by_their_edges) {
  const struct {
    Bounds at96;
    int dpi;
    Bounds expected;
  } cases[] = {
      // Panel2: its top and bottom edge each rounded (372.5 -> 373, 423.75 -> 424).
      {{0, 298, 516, 41}, 120, {0, 373, 645, 51}},
      {{0, 298, 516, 41}, 144, {0, 447, 774, 62}},
      {{0, 298, 516, 41}, 168, {0, 522, 903, 71}},  // 72 by its own size; 71 keeps it in 593
      {{0, 298, 516, 41}, 192, {0, 596, 1032, 82}},
      {{0, 298, 516, 41}, 288, {0, 894, 1548, 123}},
      // Cancel: left 118.75 -> 119 and right 281.25 -> 281 make 162, where 130 x 1.25 is 162.5.
      {{95, 5, 130, 35}, 120, {119, 6, 162, 44}},
      {{95, 5, 130, 35}, 144, {143, 8, 195, 52}},
      {{95, 5, 130, 35}, 168, {166, 9, 228, 61}},
      {{95, 5, 130, 35}, 192, {190, 10, 260, 70}},
      {{95, 5, 130, 35}, 288, {285, 15, 390, 105}},
      // The check box "点" and the help text.
      {{8, 263, 41, 17}, 144, {12, 395, 62, 25}},
      {{8, 263, 41, 17}, 168, {14, 460, 72, 30}},
      {{335, 0, 178, 281}, 120, {419, 0, 222, 351}},
      {{335, 0, 178, 281}, 96, {335, 0, 178, 281}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.at96, c.dpi), c.expected) << "at " << c.dpi << " DPI";
  }
}

TEST(scaling_test, controls_that_meet_at_96_dpi_meet_at_every_dpi) {
  const Bounds panel1{0, 0, 516, 298};
  const Bounds panel2{0, 298, 516, 41};
  for (int dpi = 96; dpi <= 480; dpi += 12) {
    const Bounds top = ScaleForDpi(panel1, dpi);
    const Bounds bottom = ScaleForDpi(panel2, dpi);
    EXPECT_EQ(top.y + top.height, bottom.y) << dpi << " DPI";
    EXPECT_EQ(bottom.y + bottom.height, ScaleForDpi(339, dpi)) << dpi << " DPI: the client area";
    // And each size stays within a pixel of its own scaled size.
    EXPECT_LE(std::abs(bottom.height - ScaleForDpi(41, dpi)), 1) << dpi << " DPI";
  }
}

TEST(scaling_test, the_grid_scales_its_sizes_and_keeps_its_cells) {
  const struct {
    int dpi, colWidth, headerWidth, rowHeight, lineWidth;
  } cases[] = {
      {96, 40, 24, 24, 1}, {120, 50, 30, 30, 1}, {144, 60, 36, 36, 2},
      {168, 70, 42, 42, 2}, {192, 80, 48, 48, 2}, {288, 120, 72, 72, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " DPI");
    const gui::GridGeometry scaled = ScaleForDpi(StringGrid1Geometry, c.dpi);
    EXPECT_EQ(scaled.colWidth, c.colWidth);
    EXPECT_EQ(scaled.fixedColWidth, c.headerWidth);
    EXPECT_EQ(scaled.rowHeight, c.rowHeight);
    EXPECT_EQ(scaled.lineWidth, c.lineWidth);
    EXPECT_EQ(scaled.colCount, 17);
    EXPECT_EQ(scaled.rowCount, 17);
    EXPECT_EQ(scaled.fixedCols, 1);
    EXPECT_EQ(scaled.fixedRows, 1);
  }
}

#ifdef _WIN32
TEST(scaling_test, the_rule_is_the_systems_muldiv) {
  for (int dpi : {96, 108, 120, 144, 168, 192, 216, 240, 288, 336, 384, 480}) {
    for (int value = -700; value <= 1200; ++value) {
      ASSERT_EQ(ScaleForDpi(value, dpi), MulDiv(value, dpi, gui::LayoutDpi))
          << value << " px at " << dpi << " DPI";
    }
  }
}
#endif
