// The width-table editor in the real window: what a tab switch, OK and the fill buttons store,
// and how typed cell texts become widths.
#include <gtest/gtest.h>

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

// ExpectProperConfirmation compares these texts with the box in full, line break included, so a
// change of wording in the program must be made here too. The two differ only in the value they
// name.
const std::wstring ConfirmMinus1 =
    L"この設定画面のレイヤ設定を「-1」値でクリアします。よろしいですか？\r\n"
    L"（※画面切替／[OK]をせず[キャンセル]をした場合は保存されません）";
const std::wstring ConfirmZero =
    L"この設定画面のレイヤ設定を「0」値でクリアします。よろしいですか？\r\n"
    L"（※画面切替／[OK]をせず[キャンセル]をした場合は保存されません）";

// Every width of a table that the test wrote, as the settings file gives it back.
std::array<int, 256> WidthsOf(const Settings& settings, int table) { return settings.Table(table).widths; }

// No Enter follows the 7, so the switch itself has to end the cell's edit and store it. Tabs count
// from 0 and tables from 1: ClickTab(1) leaves table 1 and shows table 2.
TEST(tables_test, tab_switch_by_mouse_stores_the_table_left) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  window.ClickCell(1, 1);
  window.Type(L"7");
  window.ClickTab(1);
  window.ClickCell(1, 1);
  window.Type(L"9");
  window.Screenshot();
  window.Click(IdButton2);
  // Tab ② has an edit that no switch stored: Cancel asks, and いいえ drops it.
  AnswerStoreQuestion(window, Reply::No, AnswerBy::Click);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 0, 0), "7");
  EXPECT_EQ(written.Width(2, 0, 0), "-1") << "Cancel answered いいえ stored the shown tab";
  // Cancel leaves the selection at table 1 although tab ② was showing. OK is what moves it, as the
  // test with table five checks.
  EXPECT_EQ(written.SelectedTable(), "1") << "a tab switch changed the selected table";
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

TEST(tables_test, tab_switch_by_keyboard_stores_the_table_left) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  window.ClickCell(2, 1);
  window.Type(L"5");
  window.Click(IdEdit1);  // a click on a tab leaves the keys in the grid: Shift+Tab reaches it
  window.Press(Shift(VK_TAB));
  window.Press(VK_RIGHT);
  EXPECT_EQ(window.TabIndex(), 1);
  window.Screenshot();
  window.Click(IdButton2);

  // No question is answered here, unlike in the mouse test: the switch has already stored the 5
  // and tab ② was not edited.
  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  // ClickCell(2, 1) counts the header column and row, so it is group 0, layer 1.
  EXPECT_EQ(written.Width(1, 0, 1), "5");
}

TEST(tables_test, ok_on_tab_five_converts_with_table_five_and_the_next_start_opens_there) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  window.ClickTab(4);
  window.Click(IdButton1);
  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.SelectedTable(), "5");
  // Table n of NumberedTables yields the width 100 + n in the converted drawing, so 105 can only
  // come from table 5.
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("105"));

  // The second start reads the settings that the first one wrote. Escape then closes the window
  // and must keep the selection.
  K805Window again(run, run.Start());
  EXPECT_EQ(again.TabIndex(), 4);
  EXPECT_EQ(WindowText(again.Control(IdEdit1)), L"table 5");
  again.Screenshot();
  again.Press(VK_ESCAPE);
  EXPECT_EQ(SettingsAfterEnd(run).SelectedTable(), "5");
}

// Each cell holds 7 before it is typed over: a refused text (letters, signs, a decimal point
// without "mm") leaves the 7.
TEST(tables_test, typed_cells_are_stored_by_the_integer_rules) {
  K805Run run;
  Settings settings;
  // Two groups by five layers are the ten cells that the rows below type over, one each.
  for (int group = 0; group < 2; ++group) {
    for (int layer = 0; layer < 5; ++layer) settings.Table(1).At(group, layer) = 7;
  }
  K805Window window = StartWith(run, settings);
  struct Row {
    int col;
    int row;
    std::wstring typed;
    // "7" also marks a refused text and makes the loop press Escape. An accepted text must
    // therefore not store 7: with no edit open, Escape would close the window.
    const char* stored;
  };
  // The rows pin both ends of the range: 30000 and -1 are stored, 30001 and -5 are refused. Spaces
  // around a number and leading zeros are dropped, so "0030" becomes 30.
  const Row rows[] = {
      {1, 1, L"abc", "7"},      {2, 1, L"-5", "7"},        {3, 1, L"$1F", "7"},   {4, 1, L"25 ", "25"},
      {5, 1, L"30001", "7"},    {1, 2, L"30000", "30000"}, {2, 2, L"-1", "-1"},   {3, 2, L" 25", "25"},
      {4, 2, L"3.5", "7"},      {5, 2, L"0030", "30"},  // a refused text last would hold OK back
  };
  for (const Row& row : rows) {
    window.ClickCell(row.col, row.row);
    window.Type(row.typed);
    window.Press(VK_RETURN);
    // A refused text holds its cell until Escape gives the old width back.
    if (std::string(row.stored) == "7") window.Press(VK_ESCAPE);
  }
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  for (const Row& row : rows) {
    EXPECT_EQ(written.Width(1, row.row - 1, row.col - 1), row.stored) << "typed \"" << Utf8(row.typed) << "\"";
  }
  // The drawing's width comes from group 1, layer 2, which is the cell (3, 2) where " 25" was
  // typed.
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
}

TEST(tables_test, comment_survives_tab_switches) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  window.Click(IdEdit1);
  window.Type(L"外壁ABC");
  // The comment is typed without Enter, so the switch has to store it. The empty box on tab ②
  // shows that the box follows the table.
  window.ClickTab(1);
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"");
  window.ClickTab(0);
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"外壁ABC");
  window.Screenshot();
  window.Click(IdButton2);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Comment(1), Utf8(L"外壁ABC"));
}

// These checks do not end the test when they fail, so the caller still goes on to answer the box.
// An offset of 2 pixels passes, 3 fails.
void ExpectProperConfirmation(const ConfirmationBox& box, const std::wstring& text) {
  EXPECT_EQ(box.text, text);
  EXPECT_TRUE(box.hasYes && box.hasNo && !box.hasCancel && !box.hasOther)
      << "the box must offer exactly Yes and No";
  EXPECT_LE(std::abs(box.offCentre.x), 2) << "the box is not centred on the screen";
  EXPECT_LE(std::abs(box.offCentre.y), 2) << "the box is not centred on the screen";
}

// The two fills are stored in different ways: table 1 by the switch to tab ②, table 2 by OK. Table
// 3 is the control that must keep its widths.
TEST(tables_test, fill_buttons_answered_yes_clear_the_shown_table) {
  K805Run run;
  Settings before = NumberedTables();
  K805Window window = StartWith(run, before);

  window.Click(IdButton3);
  const ConfirmationBox minus1 = WaitForConfirmation(window);
  ExpectProperConfirmation(minus1, ConfirmMinus1);
  window.Screenshot("confirm", minus1.handle);
  Answer(window, minus1, Reply::Yes, AnswerBy::Click);
  // Yes empties the comment box at once, before anything stores the table.
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"");
  window.Screenshot();
  window.ClickTab(1);

  window.Click(IdButton4);
  const ConfirmationBox zero = WaitForConfirmation(window);
  ExpectProperConfirmation(zero, ConfirmZero);
  Answer(window, zero, Reply::Yes, AnswerBy::Key);
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Comment(1), "");
  EXPECT_EQ(written.Widths(1), WidthTable::Filled(-1));
  EXPECT_EQ(written.Comment(2), "");
  EXPECT_EQ(written.Widths(2), WidthTable::Filled(0));
  EXPECT_EQ(written.Widths(3), WidthsOf(before, 3));
  // OK was pressed on tab ②, so the drawing is converted with the table of zeros and not with
  // table 1.
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("0"));
}

// Key and click are swapped against the test above, so between them both buttons get each answer
// and each answer is given both ways.
TEST(tables_test, fill_buttons_answered_no_change_nothing) {
  K805Run run;
  Settings before = NumberedTables();
  K805Window window = StartWith(run, before);

  window.Click(IdButton3);
  Answer(window, WaitForConfirmation(window), Reply::No, AnswerBy::Key);
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"table 1");
  window.ClickTab(1);
  window.Click(IdButton4);
  const ConfirmationBox zero = WaitForConfirmation(window);
  window.Screenshot({}, zero.handle);
  Answer(window, zero, Reply::No, AnswerBy::Click);
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Comment(1), "table 1");
  EXPECT_EQ(written.Widths(1), WidthsOf(before, 1));
  EXPECT_EQ(written.Comment(2), "table 2");
  EXPECT_EQ(written.Widths(2), WidthsOf(before, 2));
  // 102 is table 2's own width: OK converted with the table as it was before the refused fill.
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("102"));
}

}  // namespace
}  // namespace guitest
