// The main window's layout at every size: at its default size every control sits exactly where the
// layout table puts it (scaled for the DPI), and a larger window gives its room to the grid, the
// tab strip and the comment box, while the help text, the check boxes, the status line and the
// buttons keep to their edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "form/MainWindowLayout.h"

namespace gui {
void PrintTo(const Bounds& b, std::ostream* out) {
  *out << "{" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}
}  // namespace gui

namespace {

using gui::Bounds;

const Bounds& Of(const std::array<Bounds, ControlCount>& bounds, ControlName name) {
  return bounds[static_cast<size_t>(name)];
}

int Right(const Bounds& b) { return b.x + b.width; }
int Bottom(const Bounds& b) { return b.y + b.height; }

constexpr int Dpis[] = {96, 120, 144, 168, 192};

TEST(main_window_layout_test, the_default_size_is_the_table_scaled_for_the_dpi) {
  for (int dpi : Dpis) {
    SCOPED_TRACE("dpi " + std::to_string(dpi));
    const Bounds client = DefaultClientArea(dpi);
    EXPECT_EQ(client, gui::ScaleForDpi(Bounds{0, 0, 516, 339}, dpi));
    const auto bounds = MainWindowBounds(dpi, client.width, client.height);
    for (const ControlLayout& row : MainWindowLayout) {
      if (row.kind == ControlKind::Form) continue;
      EXPECT_EQ(Of(bounds, row.name),
                gui::ScaleForDpi(Bounds{row.x, row.y, row.width, row.height}, dpi))
          << "control " << static_cast<int>(row.name);
    }
  }
}

TEST(main_window_layout_test, a_client_area_below_the_default_counts_as_the_default) {
  const Bounds client = DefaultClientArea(144);
  for (const auto& [width, height] : {std::pair{0, 0}, {100, 900}, {2000, 10}, {-5, -5}}) {
    const auto small = MainWindowBounds(144, width, height);
    const auto wide = MainWindowBounds(144, std::max(width, client.width), std::max(height, client.height));
    for (size_t i = 0; i < ControlCount; ++i) EXPECT_EQ(small[i], wide[i]) << width << " x " << height;
  }
}

// 484 pixels wider and 461 higher than the default at 96 DPI.
TEST(main_window_layout_test, the_room_of_a_larger_window_goes_to_the_grid_and_its_frame) {
  const auto bounds = MainWindowBounds(96, 1000, 800);
  const struct {
    ControlName name;
    Bounds expected;
  } cases[] = {
      {ControlName::Panel1, {0, 0, 1000, 759}},
      {ControlName::TabControl1, {8, 8, 321 + 484, 253 + 461}},
      {ControlName::StringGrid1, {24, 64, 289 + 484, 185 + 461}},
      {ControlName::Edit1, {64, 24, 249 + 484, 24}},       // widens with the strip
      {ControlName::Label1, {4, 28, 42, 16}},               // stays at the top left
      {ControlName::LabelL1, {48, 48, 43, 16}},
      {ControlName::LabelL2, {8, 96, 43, 16}},
      {ControlName::Memo1, {335 + 484, 0, 178, 281 + 461}},  // its width, at the right, all the height
      {ControlName::CheckBox1, {8, 263 + 461, 41, 17}},     // under the grid
      {ControlName::CheckBox5, {236, 263 + 461, 85, 17}},
      {ControlName::LabelM, {1, 281 + 461, 514 + 484, 16}},  // spans the window
      {ControlName::Panel2, {0, 298 + 461, 1000, 41}},      // the bar at the bottom
      {ControlName::Button1, {4, 4, 85, 35}},               // in the bar, where they were
      {ControlName::Button5, {421, 4, 92, 35}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Of(bounds, c.name), c.expected) << "control " << static_cast<int>(c.name);
  }
  EXPECT_EQ(Of(bounds, ControlName::Form1), (Bounds{0, 0, 1000, 800}));
}

// Whatever the size and the DPI: the panels fill the window, the grid stays inside the tab strip,
// the help text right of it, the check boxes between the strip and the status line.
TEST(main_window_layout_test, at_every_size_the_controls_keep_their_order_and_their_parents) {
  const std::pair<int, int> sizes[] = {{516, 339}, {517, 340}, {800, 339}, {516, 1200}, {1920, 1080}, {4000, 3000}};
  for (int dpi : Dpis) {
    for (const auto& [w, h] : sizes) {
      const Bounds client = DefaultClientArea(dpi);
      const int width = std::max(gui::ScaleForDpi(w, dpi), client.width);
      const int height = std::max(gui::ScaleForDpi(h, dpi), client.height);
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(dpi));
      const auto b = MainWindowBounds(dpi, width, height);
      const Bounds& panel1 = Of(b, ControlName::Panel1);
      const Bounds& panel2 = Of(b, ControlName::Panel2);
      EXPECT_EQ(Bottom(panel1), panel2.y) << "the panels meet";
      EXPECT_EQ(Bottom(panel2), height) << "the bar ends at the bottom";
      EXPECT_EQ(Right(panel1), width);
      EXPECT_EQ(Right(panel2), width);
      const Bounds& tabs = Of(b, ControlName::TabControl1);
      const Bounds& grid = Of(b, ControlName::StringGrid1);
      EXPECT_LE(Right(grid), tabs.width) << "the grid inside the strip";
      EXPECT_LE(Bottom(grid), tabs.height);
      EXPECT_LE(Right(tabs), Of(b, ControlName::Memo1).x) << "the help text right of the strip";
      EXPECT_EQ(Right(Of(b, ControlName::Memo1)), width - gui::ScaleForDpi(516, dpi) + gui::ScaleForDpi(513, dpi));
      for (ControlName box : {ControlName::CheckBox1, ControlName::CheckBox3, ControlName::CheckBox4,
                              ControlName::CheckBox5}) {
        EXPECT_GE(Of(b, box).y, Bottom(tabs)) << "a check box under the strip";
        EXPECT_LE(Bottom(Of(b, box)), Of(b, ControlName::LabelM).y + 1) << "a check box over the status line";
      }
      EXPECT_LE(Bottom(Of(b, ControlName::LabelM)), panel1.height);
    }
  }
}

}  // namespace
