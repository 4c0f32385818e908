// The window that can grow: dragged by its corner, resized from outside, maximised. Its default
// size is its smallest; the room of a larger window goes to the grid until every cell shows whole
// without scroll bars, and then to the cells; the size and the maximised state come back after a
// restart; a resize step repaints the grid once, and what it leaves on the screen is what a whole
// repaint shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "form/MainWindowLayout.h"
#include "platform/grid/Scaling.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"

namespace guitest {
namespace {

int Scaled(int pixels) { return gui::ScaleForDpi(pixels, ScreenDpi()); }

SIZE DefaultClient() { return {Scaled(516), Scaled(339)}; }

bool HasScrollBar(HWND grid, LONG_PTR bar) { return (GetWindowLongPtrW(grid, GWL_STYLE) & bar) != 0; }

class resize_test : public testing::Test {
 protected:
  void TearDown() override {
    if (!window_ || run_.HasEnded()) return;
    window_->Click(IdButton2);
    run_.WaitForEnd();
  }
  K805Window& Start(const Settings& settings = {}) {
    window_ = std::make_unique<K805Window>(StartWith(run_, settings));
    return *window_;
  }

  K805Run run_;
  std::unique_ptr<K805Window> window_;
};

TEST_F(resize_test, the_corner_grows_the_window_and_no_resize_makes_it_smaller_than_its_default) {
  K805Window& window = Start();
  const LONG_PTR style = GetWindowLongPtrW(window.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME) << "no sizing border";
  EXPECT_TRUE(style & WS_MAXIMIZEBOX) << "no maximise box";
  const SIZE start = window.ClientSize();
  EXPECT_EQ(start.cx, DefaultClient().cx);
  EXPECT_EQ(start.cy, DefaultClient().cy);

  window.DragCornerBy(-120, -90);
  EXPECT_EQ(window.ClientSize().cx, DefaultClient().cx) << "dragged below the default width";
  EXPECT_EQ(window.ClientSize().cy, DefaultClient().cy) << "dragged below the default height";

  window.DragCornerBy(300, 200);
  EXPECT_NEAR(window.ClientSize().cx, DefaultClient().cx + 300, 2);
  EXPECT_NEAR(window.ClientSize().cy, DefaultClient().cy + 200, 2);
  window.Screenshot("grown");

  // Another program's resize is held to the same minimum.
  window.ResizeClientTo(200, 100);
  EXPECT_EQ(window.ClientSize().cx, DefaultClient().cx);
  EXPECT_EQ(window.ClientSize().cy, DefaultClient().cy);
}

TEST_F(resize_test, a_large_window_shows_every_cell_whole_and_then_makes_the_cells_bigger) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  Settings settings;
  settings.left = work.left;
  settings.top = work.top;
  K805Window& window = Start(settings);
  const HWND grid = window.Control(IdStringGrid1);
  EXPECT_TRUE(HasScrollBar(grid, WS_HSCROLL) && HasScrollBar(grid, WS_VSCROLL))
      << "the default grid scrolls both ways";
  const RECT buttonBefore = RectInParent(window.Control(IdButton1), window.Control(IdPanel2));

  // As large as the screen: room for every cell (24 + 16 x 40 by 17 x 24 pixels at 96 DPI, their
  // lines, the grid's frame and its place in the window) and more.
  const RECT frame = ScreenRect(window.Handle());
  const SIZE start = window.ClientSize();
  window.ResizeClientTo(work.right - work.left - (frame.right - frame.left - start.cx),
                        work.bottom - work.top - (frame.bottom - frame.top - start.cy));
  ASSERT_GT(window.ClientSize().cx, Scaled(920)) << "the screen is too small for this test";
  ASSERT_GT(window.ClientSize().cy, Scaled(590)) << "the screen is too small for this test";
  // What moved is painted at its new place, not left showing what was there before: along the
  // middle of each check box, much of the row is the window's colour around the box and caption.
  for (int id : {IdCheckBox1, IdCheckBox3, IdCheckBox4, IdCheckBox5}) {
    const RECT box = ScreenRect(window.Control(id));
    const auto windowColoured = [&] {
      int count = 0;
      for (int x = box.left; x < box.right; ++x) {
        count += ScreenPixel(POINT{x, (box.top + box.bottom) / 2}) == RGB(192, 220, 192);
      }
      return count * 3 > box.right - box.left;
    };
    WaitUntil(windowColoured, 3000, "check box " + std::to_string(id) + " painted at its new place");
  }
  window.Screenshot();
  EXPECT_FALSE(HasScrollBar(grid, WS_HSCROLL)) << "a horizontal scroll bar is left";
  EXPECT_FALSE(HasScrollBar(grid, WS_VSCROLL)) << "a vertical scroll bar is left";

  // Along the first data row: the line after the header column and after each of the 16 data
  // columns, evenly spaced, wider than the default 40 pixels and at most twice as wide.
  const int rowMiddle = Scaled(24) * 3 / 2 + 6;
  const std::vector<int> lines = GridLines(grid, rowMiddle, true);
  ASSERT_GE(lines.size(), 16u) << "not every column shows";
  const int spacing = lines[15] - lines[14];
  EXPECT_GT(spacing, Scaled(41)) << "the cells did not grow";
  EXPECT_LE(spacing, 2 * Scaled(40) + Scaled(1) + 1) << "the cells grew beyond twice their size";
  RECT client{};
  GetClientRect(grid, &client);
  EXPECT_LT(lines.back(), client.right) << "the last column is cut off";

  // The rest keeps to its edges: the help text at the right with its width, the buttons where
  // they were in their bar, the check boxes under the grid, the status line across.
  const SIZE size = window.ClientSize();
  const RECT memo = RectInParent(window.Control(IdMemo1), window.Control(IdPanel1));
  EXPECT_EQ(memo.right, size.cx - (Scaled(516) - Scaled(513)));
  EXPECT_NEAR(memo.right - memo.left, Scaled(178), 1);
  const RECT button = RectInParent(window.Control(IdButton1), window.Control(IdPanel2));
  EXPECT_EQ(button.left, buttonBefore.left);
  EXPECT_EQ(button.top, buttonBefore.top);
  EXPECT_EQ(ScreenRect(window.Control(IdPanel2)).bottom, ClientPointToScreen(window.Handle(), 0, size.cy).y);
  EXPECT_GE(ScreenRect(window.Control(IdCheckBox1)).top, ScreenRect(grid).bottom);
  EXPECT_NEAR(ScreenRect(window.Control(IdLabelM)).right - ScreenRect(window.Control(IdLabelM)).left,
              size.cx - Scaled(2), 1);

  // The last cell, whole on the screen, takes a click and a width.
  const POINT last = ClientPointToScreen(grid, (lines[15] + lines[14]) / 2, client.bottom - Scaled(8));
  ClickAt(last);
  window.Settle();
  window.Type(L"77\r");
  window.Click(IdButton1);
  const WrittenSettings written = SettingsAfterEnd(run_);
  EXPECT_EQ(written.Width(1, 15, 15), "77");
}

// The maximise box, at every DPI the window tests run at: every one of the 17 x 17 cells whole on
// the screen, no scroll bar left.
TEST_F(resize_test, maximising_shows_every_cell_whole_without_a_scroll_bar) {
  K805Window& window = Start();
  const HWND grid = window.Control(IdStringGrid1);
  window.ClickMaximiseBox();
  ASSERT_TRUE(IsZoomed(window.Handle())) << "the maximise box did not maximise";
  Sleep(200);
  window.Settle();
  window.Screenshot("maximised");
  EXPECT_FALSE(HasScrollBar(grid, WS_HSCROLL)) << "a horizontal scroll bar is left";
  EXPECT_FALSE(HasScrollBar(grid, WS_VSCROLL)) << "a vertical scroll bar is left";
  RECT client{};
  GetClientRect(grid, &client);
  // The lines after each column, across the middle of a row; those after each row, down the
  // middle of a column.
  const std::vector<int> columns = GridLines(grid, client.bottom / 2 + Scaled(3), true);
  ASSERT_GE(columns.size(), 16u) << "not every column shows";
  EXPECT_LT(columns.back(), client.right) << "the last column is cut off";
  const size_t column = columns.size() / 2;
  const std::vector<int> rows = GridLines(grid, (columns[column - 1] + columns[column]) / 2, false);
  ASSERT_GE(rows.size(), 16u) << "not every row shows";
  EXPECT_LT(rows.back(), client.bottom) << "the last row is cut off";
}

TEST_F(resize_test, a_resize_step_repaints_the_grid_once) {
  K805Window& window = Start();
  const SIZE start = window.ClientSize();
  for (int step = 1; step <= 4; ++step) {
    const int before = window.GridPaintCount();
    window.ResizeClientTo(start.cx + 40 * step, start.cy + 25 * step);
    Sleep(200);  // any late paint would come in this time
    window.Settle();
    EXPECT_EQ(window.GridPaintCount() - before, 1) << "step " << step;
  }
}

// A resize repaints only what moved or grew and lets the system copy the rest: the tab page's labels
// keep their pixels, moved controls are copied, the tab strip repaints itself. Whatever it leaves
// must be what the window shows once every control has painted itself anew: no piece of an old
// border, no control's old place.
TEST_F(resize_test, a_window_resized_in_steps_shows_what_a_whole_repaint_shows) {
  K805Window& window = Start();
  const SIZE start = window.ClientSize();
  for (int step : {1, 2, 3, 4, 5, 6, 5, 3}) {
    window.ResizeClientTo(start.cx + Scaled(30) * step, start.cy + Scaled(20) * step);
  }
  Sleep(200);
  window.Settle();
  const SIZE size = window.ClientSize();
  const POINT origin = ClientPointToScreen(window.Handle(), 0, 0);
  const RECT client{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  const std::vector<DWORD> stepped = ScreenPixels(client);
  window.Screenshot("stepped");
  RedrawWindow(window.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(200);
  window.Settle();
  const std::vector<DWORD> repainted = ScreenPixels(client);
  ASSERT_EQ(stepped.size(), static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
  ASSERT_EQ(repainted.size(), stepped.size());
  int differing = 0;
  std::ostringstream first;
  for (size_t i = 0; i < stepped.size(); ++i) {
    if (stepped[i] == repainted[i]) continue;
    if (++differing <= 5) {
      first << " (" << i % static_cast<size_t>(size.cx) << ", " << i / static_cast<size_t>(size.cx) << ")";
    }
  }
  if (differing) window.Screenshot("repainted");
  EXPECT_EQ(differing, 0) << "client pixels that a whole repaint changes, first at" << first.str();
}

TEST_F(resize_test, the_restored_size_and_the_maximised_state_come_back_after_a_restart) {
  K805Window& window = Start();
  window.ResizeClientTo(Scaled(760), Scaled(520));
  const RECT restored = ScreenRect(window.Handle());
  window.ClickMaximiseBox();
  ASSERT_TRUE(IsZoomed(window.Handle())) << "the maximise box did not maximise";
  window.Screenshot("maximised");
  window.Click(IdButton2);
  const WrittenSettings written = SettingsAfterEnd(run_);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Line(5149), "760");
  EXPECT_EQ(written.Line(5150), "520");
  EXPECT_EQ(written.Line(5151), "1");
  EXPECT_EQ(written.Left(), std::to_string(restored.left)) << "the restored rectangle's left";
  EXPECT_EQ(written.Top(), std::to_string(restored.top));

  window_ = std::make_unique<K805Window>(run_, run_.Start());
  EXPECT_TRUE(IsZoomed(window_->Handle())) << "the window opened not maximised";
  ShowWindow(window_->Handle(), SW_RESTORE);
  window_->Settle();
  EXPECT_EQ(window_->ClientSize().cx, Scaled(760));
  EXPECT_EQ(window_->ClientSize().cy, Scaled(520));
  EXPECT_EQ(ScreenRect(window_->Handle()).left, restored.left);
}

TEST_F(resize_test, a_kept_size_that_does_not_fit_the_screen_or_is_no_size_is_made_to_fit) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  enum Opened { FillsScreen, Default, WholeTable };
  const struct {
    std::vector<std::string> lines;
    Opened opened;
    const char* why;
  } cases[] = {
      {{"99999", "99999", "0"}, FillsScreen, "larger than any screen"},
      {{"abc", "400", "0"}, WholeTable, "not a number: no kept size"},
      {{"100", "80", "0"}, Default, "below the default"},
      {{}, WholeTable, "a file of 5148 lines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Settings settings;
    settings.left = work.left;
    settings.top = work.top;
    settings.laterLines = c.lines;
    K805Window& window = Start(settings);
    const RECT frame = ScreenRect(window.Handle());
    if (c.opened != Default) {
      EXPECT_LE(frame.right - frame.left, work.right - work.left);
      EXPECT_LE(frame.bottom - frame.top, work.bottom - work.top);
      EXPECT_GT(window.ClientSize().cx, DefaultClient().cx);
    }
    if (c.opened == WholeTable) {
      const HWND grid = window.Control(IdStringGrid1);
      EXPECT_FALSE(HasScrollBar(grid, WS_HSCROLL) || HasScrollBar(grid, WS_VSCROLL))
          << "the whole table does not show";
    } else if (c.opened == Default) {
      EXPECT_EQ(window.ClientSize().cx, DefaultClient().cx);
      EXPECT_EQ(window.ClientSize().cy, DefaultClient().cy);
    }
    window.Click(IdButton2);
    run_.WaitForEnd();
    window_.reset();
  }
}

}  // namespace
}  // namespace guitest
