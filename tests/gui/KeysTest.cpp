// Where the keys go, as a new user meets it: a click on a tab, a check box or a button leaves the
// keyboard with the table, so that digits and Enter never press OK by surprise; the other
// controls are reached by the Tab key, and there Enter does what the status line says.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

const std::wstring EnterPressesOk = L"Enter で ＯＫ";

bool GridHasTheKeys(const K805Window& window) {
  return IsWithin(window.Focus(), window.Control(IdStringGrid1));
}

// From the grid to the first check box 「点」: the Tab key leaves the grid after its last cell.
void TabToPoints(K805Window& window) {
  window.Press(Ctrl(VK_END));
  window.Press(VK_TAB);
  ASSERT_EQ(window.Focus(), window.Control(IdCheckBox1));
}

// A click, then "35" and Enter: the digits go into the current cell (group 0, layer 0) of the
// table shown and the window stays open. Closed by its close box, it asks about the edit; はい
// stores it.
TEST(keys_test, after_a_click_on_a_tab_or_a_check_box_digits_and_enter_go_into_the_grid) {
  struct Row {
    const char* what;
    std::function<void(K805Window&)> click;
    int table;  // the table that gets 35
  };
  const Row rows[] = {
      {"tab_2", [](K805Window& w) { w.ClickTab(1); }, 2},
      {"points", [](K805Window& w) { w.Click(IdCheckBox1); }, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    K805Run run;
    K805Window window = StartWith(run, Settings{});
    row.click(window);
    EXPECT_TRUE(GridHasTheKeys(window)) << "the click kept the keys";
    EXPECT_EQ(window.StatusText().find(EnterPressesOk), std::wstring::npos);
    window.Type(L"35");
    window.Press(VK_RETURN);
    EXPECT_FALSE(run.HasEnded()) << "Enter pressed OK";
    window.Screenshot(row.what);
    ASSERT_FALSE(run.HasEnded());
    window.ClickCloseBox();
    AnswerStoreQuestion(window, Reply::Yes, AnswerBy::Click);

    const WrittenSettings written = SettingsAfterEnd(run);
    ASSERT_EQ(written.Problem(), "");
    EXPECT_EQ(written.Width(row.table, 0, 0), "35");
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing) << "the drawing was converted";
  }
}

// Whatever the answer, once the fill button's question is gone the keys are in the grid: Ctrl+Z
// there brings the table back, and OK converts with the table's own widths.
TEST(keys_test, after_all_minus_1_the_keys_are_in_the_grid_and_ctrl_z_brings_the_table_back) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  window.Click(IdButton3);
  Answer(window, WaitForConfirmation(window), Reply::Yes, AnswerBy::Click);
  EXPECT_TRUE(GridHasTheKeys(window)) << "the button kept the keys";
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"");
  window.Press(Ctrl('Z'));
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"table 1");
  window.Click(IdButton4);
  Answer(window, WaitForConfirmation(window), Reply::No, AnswerBy::Key);
  EXPECT_TRUE(GridHasTheKeys(window)) << "the button kept the keys after いいえ";
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Comment(1), "table 1");
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("101"));
}

// A button pressed from the keyboard gives the keys back too: Space on 「ALL 0」 reached by the
// Tab key, the box answered with its key.
TEST(keys_test, a_fill_button_pressed_with_space_gives_the_keys_back_to_the_grid) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  TabToPoints(window);
  for (int id : {IdCheckBox3, IdCheckBox4, IdCheckBox5, IdButton1, IdButton2, IdButton3, IdButton4}) {
    window.Press(VK_TAB);
    ASSERT_EQ(window.Focus(), window.Control(id));
  }
  window.Press(VK_SPACE);
  Answer(window, WaitForConfirmation(window), Reply::Yes, AnswerBy::Key);
  EXPECT_TRUE(GridHasTheKeys(window)) << "the button kept the keys";
  window.Type(L"44");
  window.Press(VK_RETURN);
  EXPECT_FALSE(run.HasEnded()) << "Enter pressed OK";
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 15, 15), "44") << "the digits did not reach the last cell";
  EXPECT_EQ(written.Width(1, 1, 2), "0");
}

TEST(keys_test, after_a_jwf_import_typing_goes_into_the_grid) {
  K805Run run;
  std::filesystem::create_directories(std::filesystem::path(run.PathOf(L"env")));
  run.WriteFile(L"env\\walls.jwf", "LAYWID_1=0,0,33\r\n");
  K805Window window = StartWith(run, NumberedTables());
  window.Click(IdButton5);
  ChooseFile(window, WaitForOpenDialog(window), run.PathOf(L"env\\walls.jwf"));
  EXPECT_TRUE(GridHasTheKeys(window)) << "the import kept the keys on its button";
  window.Type(L"35");
  window.Press(VK_RETURN);
  EXPECT_FALSE(run.HasEnded()) << "Enter pressed OK";
  window.Click(IdButton5);
  CancelDialog(window, WaitForOpenDialog(window));
  EXPECT_TRUE(GridHasTheKeys(window)) << "the cancelled dialog left the keys on its button";
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 0, 0), "35");
  EXPECT_EQ(written.Width(1, 1, 2), "33");
}

// Reached by the Tab key, a check box and the tab strip say that Enter presses OK, and it does;
// on キャンセル Enter cancels. The note goes when the grid has the keys again.
TEST(keys_test, enter_on_a_check_box_or_the_tab_strip_presses_ok_and_says_so) {
  struct Row {
    const char* what;
    std::function<void(K805Window&)> reach;
    bool converts;
    bool says;  // the status line says that Enter presses OK
  };
  const Row rows[] = {
      {"points", [](K805Window& w) { TabToPoints(w); }, true, true},
      {"tab_strip",
       [](K805Window& w) {
         w.Click(IdEdit1);
         w.Press(Shift(VK_TAB));
         ASSERT_EQ(w.Focus(), w.Control(IdTabControl1));
       },
       true, true},
      {"cancel",
       [](K805Window& w) {
         TabToPoints(w);
         for (int step = 0; step < 5; ++step) w.Press(VK_TAB);
         ASSERT_EQ(w.Focus(), w.Control(IdButton2));
       },
       false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    K805Run run;
    K805Window window = StartWith(run, NumberedTables());
    row.reach(window);
    const bool says = window.StatusText().starts_with(EnterPressesOk + L"｜ ");
    EXPECT_EQ(says, row.says) << Utf8(window.StatusText());
    EXPECT_TRUE(window.StatusText().ends_with(L"｜ 変わる要素 1 / 1"))
        << "the counts gave way to the note: " << Utf8(window.StatusText());
    window.Screenshot(row.what);
    window.Press(VK_RETURN);
    ASSERT_EQ(run.WaitForEnd(), 0u) << "Enter did not close the window";
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"),
              row.converts ? TypicalDrawingWithWidth("101") : TypicalDrawing);
  }
}

// The note is there only while the keys are: a click on a cell takes it away.
TEST(keys_test, the_note_goes_when_the_grid_has_the_keys_again) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  const std::wstring counts = window.StatusText();
  TabToPoints(window);
  window.Press(VK_SPACE);  // ticks the box and keeps the keys on it
  EXPECT_TRUE(window.Checked(IdCheckBox1));
  EXPECT_EQ(window.Focus(), window.Control(IdCheckBox1));
  EXPECT_TRUE(window.StatusText().starts_with(EnterPressesOk + L"｜ ")) << Utf8(window.StatusText());
  window.ClickCell(1, 1);
  EXPECT_EQ(window.StatusText().find(EnterPressesOk), std::wstring::npos) << Utf8(window.StatusText());
  window.Press(VK_ESCAPE);
  EXPECT_EQ(SettingsAfterEnd(run).KindBox(0), "1");
}

// Ctrl+Z and Ctrl+Y undo and redo the tables wherever the keys are but in a text: on a check
// box, the tab strip, a button, and in the active preview.
TEST(keys_test, ctrl_z_and_ctrl_y_undo_and_redo_the_tables_from_every_control) {
  struct Row {
    const char* what;
    std::function<void(K805Window&, K805Run&)> reach;
  };
  const Row rows[] = {
      {"points", [](K805Window& w, K805Run&) { TabToPoints(w); }},
      {"tab_strip",
       [](K805Window& w, K805Run&) {
         w.Click(IdEdit1);
         w.Press(Shift(VK_TAB));
       }},
      {"all_0",
       [](K805Window& w, K805Run&) {
         TabToPoints(w);
         for (int step = 0; step < 7; ++step) w.Press(VK_TAB);
         ASSERT_EQ(w.Focus(), w.Control(IdButton4));
       }},
      {"preview",
       [](K805Window& w, K805Run& run) {
         w.Press(VK_F5);
         const std::wstring caption = L"k805 プレビュー";
         HWND preview = nullptr;
         WaitUntil([&] { return (preview = FindTopLevel(run.ProcessId(), L"k805.Image", &caption)) != nullptr; },
                   5000, "the preview to show");
         Settle(preview);
         RECT rect{};
         GetWindowRect(preview, &rect);
         ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
         WaitUntil([&] { return GetForegroundWindow() == preview; }, 5000, "the preview to be active");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    K805Run run;
    K805Window window = StartWith(run, NumberedTables());
    window.ClickCell(1, 1);
    window.Type(L"55");
    window.Press(VK_RETURN);
    window.ClickCell(2, 1);
    window.Type(L"66");
    window.Press(VK_RETURN);
    row.reach(window, run);
    window.Press(Ctrl('Z'));  // 66 undone
    window.Press(Ctrl('Z'));  // 55 undone
    window.Press(Ctrl('Y'));  // 55 again
    EXPECT_FALSE(run.HasEnded());
    window.Screenshot(row.what);
    window.Click(IdButton1);

    const WrittenSettings written = SettingsAfterEnd(run);
    ASSERT_EQ(written.Problem(), "");
    EXPECT_EQ(written.Width(1, 0, 0), "55");
    EXPECT_EQ(written.Width(1, 0, 1), "-1") << "Ctrl+Z did not undo";
  }
}

}  // namespace
}  // namespace guitest
