// The window's first look, measured from the screen. Without a kept size (a first run, or a
// settings file from before the size was kept) the window opens showing every cell whole and
// every tab, as far as the work area allows from its place; a kept size still wins, and the
// default size is still the smallest. scripts/gui-tests.sh runs these on a desktop of 1024 x 768
// and of 1600 x 1000 at 96 DPI, and on a large one at 144 and 192 DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "platform/grid/Scaling.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"

namespace guitest {
namespace {

int Scaled(int pixels) { return gui::ScaleForDpi(pixels, ScreenDpi()); }

RECT WorkArea() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// The tab strip's scroll arrows: an up-down control of its own, shown when the tabs do not fit.
bool TabArrowsShown(HWND tabs) {
  for (HWND child : ChildrenOf(tabs)) {
    if (ClassName(child) == L"msctls_updown32" && IsWindowVisible(child)) return true;
  }
  return false;
}

bool HasScrollBar(HWND grid, LONG_PTR bar) {
  return (GetWindowLongPtrW(grid, GWL_STYLE) & bar) != 0;
}

// What the screen shows of the grid and the tab strip: the grid lines right of all 16 layers'
// columns and below all 16 groups' rows, inside the grid's client area, and no scroll bar or tab
// arrow.
void ExpectTheWholeTable(const K805Window& window) {
  const HWND grid = window.Control(IdStringGrid1);
  const HWND tabs = window.Control(IdTabControl1);
  EXPECT_FALSE(HasScrollBar(grid, WS_HSCROLL)) << "the grid has a horizontal scroll bar";
  EXPECT_FALSE(HasScrollBar(grid, WS_VSCROLL)) << "the grid has a vertical scroll bar";
  EXPECT_FALSE(TabArrowsShown(tabs)) << "the tab strip shows its arrows";
  RECT client{};
  GetClientRect(grid, &client);
  const std::vector<int> across = GridLines(grid, Scaled(36), true);
  const std::vector<int> down = GridLines(grid, Scaled(30), false);
  ASSERT_EQ(across.size(), 16u) << "data columns whose right edge the screen shows";
  ASSERT_EQ(down.size(), 16u) << "data rows whose bottom edge the screen shows";
  EXPECT_LT(across.back(), client.right);
  EXPECT_LT(down.back(), client.bottom);
  RECT strip{};
  GetClientRect(tabs, &strip);
  EXPECT_LE(window.TabRect(19).right, strip.right) << "tab ⑳ is cut";
}

class first_window_test : public testing::Test {
 protected:
  void TearDown() override {
    if (!window_ || run_.HasEnded()) return;
    window_->Click(IdButton2);
    run_.WaitForEnd();
  }
  K805Window& Start(const Settings& settings) {
    window_ = std::make_unique<K805Window>(StartWith(run_, settings));
    return *window_;
  }

  K805Run run_;
  std::unique_ptr<K805Window> window_;
};

// Where the table fits the work area from the window's place it shows whole; where it does not,
// the window takes the room to the work area's edge on that side, and keeps its place.
TEST_F(first_window_test, without_a_kept_size_the_window_shows_every_cell_and_every_tab) {
  const RECT work = WorkArea();
  Settings settings;
  settings.left = work.left + 20;
  settings.top = work.top + 10;
  settings.laterLines = {};  // a settings file of 5148 lines: no kept size
  K805Window& window = Start(settings);
  const RECT frame = ScreenRect(window.Handle());
  EXPECT_EQ(frame.left, settings.left) << "the window left its place";
  EXPECT_EQ(frame.top, settings.top);
  EXPECT_LE(frame.right, work.right) << "the window goes beyond the work area";
  EXPECT_LE(frame.bottom, work.bottom);
  const bool fitsAcross = frame.right < work.right - 1;
  const bool fitsDown = frame.bottom < work.bottom - 1;
  window.Screenshot();
  if (fitsAcross && fitsDown) {
    ExpectTheWholeTable(window);
  } else {
    // The whole table is larger than the room: the window fills the room on the side it lacks.
    EXPECT_TRUE(frame.right == work.right || frame.bottom == work.bottom)
        << "the window is smaller than the room it has and still not whole";
    EXPECT_GT(window.ClientSize().cx, Scaled(516));
  }
}

// The same with no settings file at all: the program's first run.
TEST_F(first_window_test, a_first_run_without_a_settings_file_shows_the_whole_table_when_it_fits) {
  run_.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
  window_ = std::make_unique<K805Window>(run_, run_.Start());
  const RECT work = WorkArea();
  const RECT frame = ScreenRect(window_->Handle());
  EXPECT_LE(frame.right, work.right);
  EXPECT_LE(frame.bottom, work.bottom);
  if (frame.right < work.right - 1 && frame.bottom < work.bottom - 1) {
    ExpectTheWholeTable(*window_);
  }
}

// A kept size wins over the whole table's, and the default size is still the smallest.
TEST_F(first_window_test, a_kept_size_wins_and_the_default_size_stays_the_smallest) {
  const RECT work = WorkArea();
  Settings settings;
  settings.left = work.left;
  settings.top = work.top;
  settings.laterLines = {"600", "400", "0"};
  K805Window& window = Start(settings);
  EXPECT_EQ(window.ClientSize().cx, Scaled(600));
  EXPECT_EQ(window.ClientSize().cy, Scaled(400));
  EXPECT_TRUE(HasScrollBar(window.Control(IdStringGrid1), WS_VSCROLL))
      << "a kept size smaller than the table's shows the table with scroll bars";
  window.DragCornerBy(-400, -300);
  EXPECT_EQ(window.ClientSize().cx, Scaled(516)) << "dragged below the default width";
  EXPECT_EQ(window.ClientSize().cy, Scaled(339)) << "dragged below the default height";
}

// A place near the work area's corner leaves no room to grow: the window opens at its default
// size there, not moved.
TEST_F(first_window_test, a_place_that_leaves_no_room_opens_at_the_default_size) {
  const RECT work = WorkArea();
  Settings settings;
  settings.left = work.right - Scaled(300);
  settings.top = work.bottom - Scaled(200);
  settings.laterLines = {};
  K805Window& window = Start(settings);
  EXPECT_EQ(window.ClientSize().cx, Scaled(516));
  EXPECT_EQ(window.ClientSize().cy, Scaled(339));
  EXPECT_EQ(ScreenRect(window.Handle()).left, settings.left) << "the place is kept as read";
  // Cancel lies off the screen: the system menu's Close, which acts as Cancel.
  PostMessageW(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(run_.WaitForEnd(), 0u);
}

}  // namespace
}  // namespace guitest
