// The run sequence in the real window: OK converts the host's file and every way of closing
// writes the settings; Cancel, Escape, the close box and the system menu leave the host's file as
// it was, and with edits on the shown tab they first ask whether to store them.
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

// A run of the typical drawing with numbered tables, the window shown and in front.
struct StartedRun {
  K805Run run;
  K805Window window;

  explicit StartedRun(const Settings& settings = NumberedTables()) : window(Prepare(run, settings)) {}

  static K805Window Prepare(K805Run& run, const Settings& settings) {
    run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
    run.WriteSettings(settings);
    return K805Window(run, run.Start());
  }
};

TEST(run_sequence_test, typical_run_converts_with_the_table_of_the_clicked_tab) {
  Settings settings = NumberedTables();
  settings.Table(1).comment = L"外壁と柱";
  settings.Table(3).At(1, 2) = 25;
  StartedRun started(settings);
  started.window.Screenshot();

  started.window.ClickTab(2);
  EXPECT_EQ(started.window.TabIndex(), 2);
  started.window.Click(IdButton1);

  EXPECT_EQ(started.run.WaitForEnd(), 0u);
  EXPECT_EQ(started.run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
  const WrittenSettings written = started.run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.SelectedTable(), "3");
  EXPECT_EQ(written.Width(3, 1, 2), "25");
  EXPECT_EQ(written.Comment(1), Utf8(L"外壁と柱"));
}

// Each way of leaving without OK, the question about the edits answered いいえ: the host's file
// stays byte for byte, the edits on the shown tab are lost, the selected table stays, and the
// settings file is written all the same.
void ExpectLeftWithoutConverting(StartedRun& started, const Settings& before) {
  EXPECT_EQ(started.run.WaitForEnd(), 0u);
  EXPECT_EQ(started.run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
  const WrittenSettings written = started.run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(20, 15, 15), "-1") << "the settings file was not written anew";
  EXPECT_EQ(written.SelectedTable(), std::to_string(before.selectedTable));
  EXPECT_EQ(written.Width(before.selectedTable, 0, 0), "-1") << "the edit on the shown tab was stored";
  EXPECT_EQ(written.Comment(before.selectedTable), Utf8(before.Table(before.selectedTable).comment));
}

Settings CancelSettings() {
  Settings settings = NumberedTables();
  settings.left = 200;
  settings.top = 150;
  settings.selectedTable = 4;
  return settings;
}

TEST(run_sequence_test, cancel_leaves_the_exchange_file_and_writes_the_settings) {
  const Settings before = CancelSettings();
  StartedRun started(before);
  started.window.ClickCell(1, 1);
  started.window.Type(L"99");
  started.window.Screenshot();
  started.window.Click(IdButton2);
  AnswerStoreQuestion(started.window, Reply::No, AnswerBy::Click);

  ExpectLeftWithoutConverting(started, before);
  const WrittenSettings written = started.run.ReadSettings();
  EXPECT_EQ(written.Left(), "200");
  EXPECT_EQ(written.Top(), "150");
}

TEST(run_sequence_test, close_box_acts_as_cancel_and_keeps_the_moved_position) {
  const Settings before = CancelSettings();
  StartedRun started(before);
  started.window.ClickCell(1, 1);
  started.window.Type(L"99");
  started.window.DragTitleBarBy(40, 30);
  const RECT moved = ScreenRect(started.window.Handle());
  EXPECT_EQ(moved.left, 240);
  EXPECT_EQ(moved.top, 180);
  started.window.Screenshot();
  started.window.ClickCloseBox();
  AnswerStoreQuestion(started.window, Reply::No, AnswerBy::Key);

  ExpectLeftWithoutConverting(started, before);
  const WrittenSettings written = started.run.ReadSettings();
  EXPECT_EQ(written.Left(), std::to_string(moved.left));
  EXPECT_EQ(written.Top(), std::to_string(moved.top));
}

TEST(run_sequence_test, system_menu_close_acts_as_cancel) {
  const Settings before = CancelSettings();
  StartedRun started(before);
  started.window.ClickCell(1, 1);
  started.window.Type(L"99");
  started.window.Press(KeyChord{VK_SPACE, false, false, true});
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = FindTopLevel(started.run.ProcessId(), L"#32768")) != nullptr; }, 10000,
            "the system menu");
  started.window.Screenshot({}, menu);
  // "閉じる(&C)": Close by its access key. (Wine's system menu ends with "About Wine", so Close
  // is not the last item there.)
  started.window.Press('C');
  AnswerStoreQuestion(started.window, Reply::No, AnswerBy::Click);

  ExpectLeftWithoutConverting(started, before);
}

TEST(run_sequence_test, escape_presses_cancel) {
  const Settings before = NumberedTables();
  StartedRun started(before);
  started.window.Click(IdEdit1);
  started.window.Type(L"x");
  started.window.Screenshot();
  started.window.Press(VK_ESCAPE);
  AnswerStoreQuestion(started.window, Reply::No, AnswerBy::Key);

  ExpectLeftWithoutConverting(started, before);
}

TEST(run_sequence_test, alt_n_presses_cancel) {
  const Settings before = NumberedTables();
  StartedRun started(before);
  started.window.Click(IdEdit1);
  started.window.Type(L"x");
  started.window.Screenshot();
  started.window.Press(KeyChord{'N', false, false, true});
  AnswerStoreQuestion(started.window, Reply::No, AnswerBy::Click);

  ExpectLeftWithoutConverting(started, before);
}

// A comment typed into the box after the one the table has.
void TypeComment(StartedRun& started) {
  started.window.Click(IdEdit1);
  started.window.Press(VK_END);
  started.window.Type(L" 外壁");
}

// OK stored the table of the shown tab with the typed comment and applied it.
void ExpectCommentStoredAndApplied(StartedRun& started) {
  EXPECT_EQ(started.run.WaitForEnd(), 0u);
  EXPECT_EQ(started.run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("101"));
  const WrittenSettings written = started.run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Comment(1), Utf8(L"table 1 外壁"));
  EXPECT_EQ(written.SelectedTable(), "1");
}

TEST(run_sequence_test, alt_y_presses_ok) {
  StartedRun started;
  TypeComment(started);
  started.window.Screenshot();
  started.window.Press(KeyChord{'Y', false, false, true});
  ExpectCommentStoredAndApplied(started);
}

// Enter ends the comment and takes the drafter to the grid; there Enter moves down a cell. Neither
// presses OK, which only Alt+Y (or a click) does.
TEST(run_sequence_test, enter_in_the_comment_box_moves_to_the_grid_without_converting) {
  StartedRun started;
  TypeComment(started);
  started.window.Press(VK_RETURN);
  EXPECT_TRUE(IsWithin(started.window.Focus(), started.window.Control(IdStringGrid1)));
  started.window.Press(VK_RETURN);
  started.window.Screenshot();
  EXPECT_FALSE(started.run.HasEnded()) << "Enter pressed OK";
  EXPECT_EQ(started.run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
  started.window.Press(KeyChord{'Y', false, false, true});
  ExpectCommentStoredAndApplied(started);
}

TEST(run_sequence_test, without_exchange_or_settings_file_the_window_opens_with_defaults) {
  K805Run run;
  K805Window window(run, run.Start());
  const RECT rect = ScreenRect(window.Handle());
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(window.TabIndex(), 0);
  for (int box : {IdCheckBox1, IdCheckBox3, IdCheckBox4, IdCheckBox5}) {
    EXPECT_FALSE(window.Checked(box)) << "check box " << box;
  }
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"");
  const std::wstring status = window.StatusText();
  const std::wstring missing = L"JWC_TEMP.TXT がありません（表の編集のみ）";
  EXPECT_TRUE(status.size() >= missing.size() && status.ends_with(missing)) << Utf8(status);
  window.Screenshot();
  window.Click(IdButton1);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  // Without the host's file OK only saves the settings: an "hd" alone would make the host delete
  // the selection.
  EXPECT_FALSE(run.HasFile(L"JWC_TEMP.TXT"));
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Left(), "50");
  EXPECT_EQ(written.Top(), "50");
  EXPECT_EQ(written.ImportFolder(), "");
  EXPECT_EQ(written.SelectedTable(), "1");
  for (int box = 0; box < 4; ++box) EXPECT_EQ(written.KindBox(box), "0") << box;
  for (int table = 1; table <= 20; ++table) EXPECT_EQ(written.Widths(table), WidthTable::Filled(-1)) << table;
}

TEST(run_sequence_test, texts_go_back_in_code_page_932) {
  ASSERT_EQ(GetACP(), 932u) << "Wine must run with LANG=ja_JP.UTF-8";
  K805Run run;
  const std::string text = "ch 0 0 1 0 \"" + Cp932(L"壁の線") + "\r\n";
  run.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing + text);
  Settings settings;
  settings.Table(1).At(1, 2) = 25;
  run.WriteSettings(settings);
  K805Window window(run, run.Start());
  window.Screenshot();
  window.Click(IdButton1);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"),
            TypicalDrawingWithWidth("25") + "cn1\r\ncc0\r\ncn\"$<" + Cp932(L"ＭＳ ゴシック") + ">\r\n" + text);
}

}  // namespace
}  // namespace guitest
