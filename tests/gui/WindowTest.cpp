// The window itself: where it opens, the check boxes, the order of the Tab key and the grid's
// keyboard.
#include <gtest/gtest.h>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

TEST(window_test, window_opens_exactly_where_it_was_left_even_off_the_screen) {
  const POINT places[] = {{123, 77}, {-3000, 4000}};
  for (const POINT place : places) {
    SCOPED_TRACE(std::to_string(place.x) + ", " + std::to_string(place.y));
    K805Run run;
    Settings settings;
    settings.left = place.x;
    settings.top = place.y;
    K805Window window = StartWith(run, settings);
    const RECT rect = ScreenRect(window.Handle());
    EXPECT_EQ(rect.left, place.x);
    EXPECT_EQ(rect.top, place.y);
    window.Screenshot(std::to_string(place.x) + "_" + std::to_string(place.y));
    // The window is in front even where nobody can see it, so Escape reaches it.
    window.Press(VK_ESCAPE);

    const WrittenSettings written = SettingsAfterEnd(run);
    ASSERT_EQ(written.Problem(), "");
    EXPECT_EQ(written.Left(), std::to_string(place.x));
    EXPECT_EQ(written.Top(), std::to_string(place.y));
  }
}

TEST(window_test, check_boxes_are_read_ticked_by_clicks_and_written) {
  K805Run run;
  Settings settings;
  settings.kindBoxes = {false, true, false, true};
  K805Window window = StartWith(run, settings);
  EXPECT_FALSE(window.Checked(IdCheckBox1));
  EXPECT_TRUE(window.Checked(IdCheckBox3));
  EXPECT_FALSE(window.Checked(IdCheckBox4));
  EXPECT_TRUE(window.Checked(IdCheckBox5));
  window.Click(IdCheckBox1);
  window.Click(IdCheckBox3);
  EXPECT_TRUE(window.Checked(IdCheckBox1));
  EXPECT_FALSE(window.Checked(IdCheckBox3));
  window.Screenshot();
  window.Click(IdButton2);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.KindBox(0), "1");
  EXPECT_EQ(written.KindBox(1), "0");
  EXPECT_EQ(written.KindBox(2), "0");
  EXPECT_EQ(written.KindBox(3), "1");
}

TEST(window_test, tab_key_walks_the_controls_in_their_order) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  window.Click(IdEdit1);
  EXPECT_EQ(window.Focus(), window.Control(IdEdit1));
  window.Press(VK_TAB);
  EXPECT_TRUE(IsWithin(window.Focus(), window.Control(IdStringGrid1))) << "Tab from the comment box";

  // The grid keeps Tab for its cells until its last one; the walk goes on from the first check
  // box.
  window.Press(Ctrl(VK_END));
  window.Press(VK_TAB);
  EXPECT_EQ(window.Focus(), window.Control(IdCheckBox1)) << "Tab from the grid's last cell";
  const int order[] = {IdCheckBox3, IdCheckBox4, IdCheckBox5, IdButton1, IdButton2,
                       IdButton3,   IdButton4,   IdButton5,   IdTabControl1, IdEdit1};
  for (int id : order) {
    window.Press(VK_TAB);
    EXPECT_EQ(window.Focus(), window.Control(id)) << "the control after Tab should be " << id;
  }
  window.Press(KeyChord{VK_TAB, true});
  EXPECT_EQ(window.Focus(), window.Control(IdTabControl1)) << "Shift+Tab from the comment box";
  window.Screenshot();
  window.Press(VK_ESCAPE);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

TEST(window_test, grid_keys_move_and_edit_like_a_spreadsheet) {
  K805Run run;
  Settings settings;
  settings.Table(1).At(0, 0) = 12;
  K805Window window = StartWith(run, settings);

  window.ClickCell(1, 1);
  window.Press(VK_F2);  // edits the text as it stands
  window.Type(L"3");
  window.Press(VK_DOWN);
  window.Type(L"99");
  window.Press(VK_ESCAPE);  // undoes the edit; the window stays open
  EXPECT_FALSE(run.HasEnded()) << "Escape in a cell's edit closed the window";
  window.Press(VK_RIGHT);
  window.Type(L"7");
  window.Press(VK_TAB);
  window.Type(L"8");
  window.Press(VK_UP);
  // Down to the last layer group and right to the last layer: the view scrolls along.
  for (int step = 0; step < 15; ++step) window.Press(VK_DOWN);
  for (int step = 0; step < 13; ++step) window.Press(VK_RIGHT);
  window.Type(L"77");
  window.Press(VK_UP);
  window.Press(VK_HOME);
  window.Type(L"3");
  window.Press(VK_UP);
  window.Screenshot();
  window.ClickTab(1);
  window.Click(IdButton2);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  WidthTable expected;
  expected.At(0, 0) = 123;
  expected.At(1, 1) = 7;
  expected.At(1, 2) = 8;
  expected.At(15, 15) = 77;
  expected.At(14, 0) = 3;
  EXPECT_EQ(written.Widths(1), expected.widths);
}

// The arrows of the grid's scroll bars, clicked where they sit: just right of the grid's client
// area at its bottom (the vertical bar's down arrow) and just below it at its right end (the
// horizontal bar's right arrow).
POINT ScrollArrow(HWND grid, bool down) {
  RECT client{};
  GetClientRect(grid, &client);
  const int across = GetSystemMetrics(down ? SM_CXVSCROLL : SM_CYHSCROLL);
  const int along = GetSystemMetrics(down ? SM_CYVSCROLL : SM_CXHSCROLL);
  return down ? ClientPointToScreen(grid, client.right + across / 2, client.bottom - along / 2)
              : ClientPointToScreen(grid, client.right - along / 2, client.bottom + across / 2);
}

TEST(window_test, grid_scroll_bar_arrows_move_the_view_a_row_or_column_at_a_time) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  HWND grid = window.Control(IdStringGrid1);
  for (int click = 0; click < 3; ++click) {
    ClickAt(ScrollArrow(grid, true));
    window.Settle();
  }
  for (int click = 0; click < 2; ++click) {
    ClickAt(ScrollArrow(grid, false));
    window.Settle();
  }
  // The first cell in view is now layer group 3, layer 2.
  window.ClickCell(1, 1);
  window.Type(L"44");
  window.Screenshot();
  window.ClickTab(1);
  window.Click(IdButton2);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  WidthTable expected;
  expected.At(3, 2) = 44;
  EXPECT_EQ(written.Widths(1), expected.widths);
}

}  // namespace
}  // namespace guitest
