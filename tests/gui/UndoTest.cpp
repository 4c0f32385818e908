// Undo and redo in the real window: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z over the fill buttons, typed
// cells, the comment and the JWF import, across tabs, and what OK then converts with.
#include <gtest/gtest.h>

#include <filesystem>

#include "form/ControlIds.h"
#include "tests/gui/Clipboard.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

std::wstring Comment(const K805Window& window) { return WindowText(window.Control(IdEdit1)); }

TEST(undo_test, ctrl_z_after_all_0_brings_the_table_and_its_comment_back) {
  K805Run run;
  const Settings before = NumberedTables();
  K805Window window = StartWith(run, before);
  window.Click(IdButton4);
  Answer(window, WaitForConfirmation(window), Reply::Yes, AnswerBy::Click);
  EXPECT_EQ(Comment(window), L"");
  window.Screenshot("filled");
  // The button has the focus after its box; the shortcuts are the grid's.
  window.ClickCell(1, 1);
  window.Press(Ctrl('Z'));
  EXPECT_EQ(Comment(window), L"table 1");
  window.Press(Ctrl('Y'));
  EXPECT_EQ(Comment(window), L"");
  window.Press(Ctrl('Z'));
  EXPECT_EQ(Comment(window), L"table 1");
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), before.tables[0].widths);
  EXPECT_EQ(written.Comment(1), "table 1");
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("101"));
}

// An undo of a change scrolled out of sight brings the changed cells back into view and selects
// them, so that the drafter sees what it changed.
TEST(undo_test, undo_of_a_change_out_of_sight_brings_it_into_view_selected) {
  K805Run run;
  const Settings before = NumberedTables();
  K805Window window = StartWith(run, before);
  window.ClickCell(2, 1);
  window.Press(Shift(VK_RIGHT));
  window.Type(L"99");
  window.Press(Ctrl(VK_RETURN));  // group 0, layers 1 and 2
  window.Press(Ctrl(VK_END));     // to group F, layer F: the view scrolls away
  window.Screenshot("scrolled_away");
  window.Press(Ctrl('Z'));
  window.Screenshot("undone_in_view");
  EmptyClipboardNow();
  window.Press(Ctrl('C'));
  EXPECT_EQ(ClipboardText(), L"-1\t-1\r\n") << "the undone cells are not what is selected";
  // The view scrolled back to the undone cells: the first cell shown is group 0, layer 1.
  window.ClickCell(1, 1);
  window.Type(L"55");
  window.Press(VK_RETURN);
  window.ClickTab(1);
  window.Click(IdButton2);
  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 0, 1), "55") << "the undone cells were not brought into view";
  EXPECT_EQ(written.Width(1, 0, 2), "-1");
}

// An undo of a change made on another tab shows that tab again, storing the one it leaves as a
// switch by the drafter does; so does a redo.
TEST(undo_test, undo_and_redo_return_to_the_tab_of_the_change) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  window.ClickCell(3, 2);
  window.Type(L"55");
  window.Press(VK_RETURN);
  window.ClickTab(1);
  window.ClickCell(1, 1);
  window.Type(L"66");
  window.Press(VK_RETURN);

  window.Press(Ctrl('Z'));  // 66 on tab ②
  EXPECT_EQ(window.TabIndex(), 1);
  window.Press(Ctrl('Z'));  // 55 on tab ①
  EXPECT_EQ(window.TabIndex(), 0);
  EXPECT_EQ(Comment(window), L"table 1");
  window.Screenshot("undone");
  window.Press(Ctrl('Y'));  // 55 again
  EXPECT_EQ(window.TabIndex(), 0);
  window.Press(KeyChord{'Z', true, true});  // 66 again, on tab ②: tab ① with 55 is stored
  EXPECT_EQ(window.TabIndex(), 1);
  EXPECT_EQ(Comment(window), L"table 2");
  window.Press(Ctrl('Z'));  // 66 once more undone
  EXPECT_EQ(window.TabIndex(), 1);
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.SelectedTable(), "2");
  EXPECT_EQ(written.Width(1, 1, 2), "55");
  EXPECT_EQ(written.Width(2, 0, 0), "-1");
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("102"));
}

TEST(undo_test, ctrl_z_takes_back_the_jwf_import_and_then_the_comment) {
  K805Run run;
  std::filesystem::create_directories(std::filesystem::path(run.PathOf(L"env")));
  run.WriteFile(L"env\\walls.jwf", "LAYWID_1=0,0,33\r\n");
  const Settings before = NumberedTables();
  K805Window window = StartWith(run, before);
  window.Click(IdEdit1);
  window.Press(VK_END);
  window.Type(L" 外壁");
  window.Press(VK_RETURN);
  window.Click(IdButton5);
  ChooseFile(window, WaitForOpenDialog(window), run.PathOf(L"env\\walls.jwf"));
  EXPECT_EQ(window.StatusText(), L"JWF にないグループ: 0, 2〜F（0 にしました）");
  // The comment box keeps Ctrl+Z for its own text; the grid's undo is the table's.
  window.ClickCell(1, 1);
  window.Press(Ctrl('Z'));  // the import
  EXPECT_EQ(Comment(window), L"table 1 外壁");
  window.Press(Ctrl('Z'));  // the comment
  EXPECT_EQ(Comment(window), L"table 1");
  window.Press(Ctrl('Y'));  // the comment again
  EXPECT_EQ(Comment(window), L"table 1 外壁");
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), before.tables[0].widths);
  EXPECT_EQ(written.Comment(1), Utf8(L"table 1 外壁"));
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("101"));
}

}  // namespace
}  // namespace guitest
