// The width-table editor: showing and storing a table, switching tabs, the two fill buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeWindow.h"
#include "helpers/MyFunc.h"

// The table holds numbers: what reaches it is what a committed cell shows, and a text the editor
// refuses never reaches it.
TEST(table_editor_test, a_committed_cell_reaches_the_table_as_the_width_it_shows) {
  // Each row starts on a fresh folder, whose table 1 holds -1 in the edited cell.
  struct Row {
    std::u16string typed;
    int32_t stored;  // -1 also for a refused text: the cell keeps the table's -1
  };
  // The accepted texts come down to plain digits: blanks around them are dropped and full-width
  // digits count as ordinary ones. 30000 is the highest width taken; one more is refused, and so
  // is hexadecimal notation.
  const std::vector<Row> rows = {
      {u"abc", -1},    {u"", -1},     {u"-5", -1},        {u"-2", -1},   {u"-1", -1},
      {u" 25", 25},    {u"25 ", 25},  {u"$1F", -1},       {u"30000", 30000},
      {u"30001", -1},  {u"0", 0},     {u"99999999999", -1}, {u"２５", 25},
  };
  for (const Row& row : rows) {
    ProgramFolder folder;
    ProgramRun run(folder);
    // The result of the commit is ignored, because the rows mix accepted and refused texts and the
    // stored width tells what came of them.
    run.window.Commit(7, 9, row.typed);
    // Tabs count from 0 and tables from 1, so leaving tab 0 stores the grid into LayTbl[1].
    run.window.SwitchTab(1);
    EXPECT_EQ(run.form.Settings.LayTbl[1].lay[LayIndex(7, 9)], row.stored)
        << rtl::EncodeUtf8(row.typed);
    // Coming back rewrites the grid from the table, so the cell shows the stored number and not
    // the text as typed: " 25" comes back as "25".
    run.window.SwitchTab(0);
    EXPECT_EQ(run.Cell(7, 9), IntToText(row.stored)) << rtl::EncodeUtf8(row.typed);
  }
}

// Storing is called directly here, without a tab switch, so the accepted 25 and the refused 30001
// meet the same StoreLayTbl call.
TEST(table_editor_test, a_refused_text_never_reaches_the_table) {
  ProgramFolder folder;
  ProgramRun run(folder);
  EXPECT_TRUE(run.window.Commit(1, 1, u"25"));
  EXPECT_FALSE(run.window.Commit(1, 1, u"abc"));
  // A refused text keeps its editor open. Escape gives the cell its 25 back before the next cell
  // is edited.
  run.window.grid.KeyDown(gui::GridKey::Escape, {});
  EXPECT_FALSE(run.window.Commit(2, 1, u"30001"));
  run.window.CommitCellEdit();  // as every action of the program first does
  run.form.StoreLayTbl(1);
  EXPECT_EQ(run.Cell(1, 1), u"25");
  EXPECT_EQ(run.Cell(2, 1), u"-1");
  EXPECT_EQ(run.form.Settings.LayTbl[1].lay[0], 25);
  EXPECT_EQ(run.form.Settings.LayTbl[1].lay[1], -1);
}

TEST(table_editor_test, rows_are_layer_groups_and_columns_are_layers) {
  ProgramFolder folder;
  ProgramRun run(folder);
  TLayerTable& table = run.form.Settings.LayTbl[2];
  // Ten times the index gives each cell a width of its own, up to 2550, which is within the
  // accepted range. A swapped row and column would therefore show: column 11, row 4 is index 3 *
  // 16 + 10 = 58, hence 580.
  for (int32_t i = 0; i < 256; ++i) table.lay[static_cast<size_t>(i)] = i * 10;
  run.form.ShowLayTbl(2);
  EXPECT_EQ(run.Cell(1, 1), u"0");
  EXPECT_EQ(run.Cell(2, 1), u"10");      // group 0, layer 1
  EXPECT_EQ(run.Cell(1, 2), u"160");     // group 1, layer 0
  EXPECT_EQ(run.Cell(11, 4), u"580");    // group 3, layer A
  EXPECT_EQ(run.Cell(16, 16), u"2550");  // group F, layer F

  // The grid still shows table 2, so storing it as table 3 must give an equal copy of the 256
  // widths.
  run.form.StoreLayTbl(3);
  EXPECT_EQ(run.form.Settings.LayTbl[3].lay, table.lay);
}

TEST(table_editor_test, showing_a_table_clamps_values_it_should_not_hold) {
  ProgramFolder folder;
  ProgramRun run(folder);
  // The values are put straight into the table, past the checks of the editor. What lies outside
  // -1 to 30000 is shown as -1 and not as the nearest bound, so 30001 does not become 30000.
  run.form.Settings.LayTbl[6].lay[0] = -7;
  run.form.Settings.LayTbl[6].lay[1] = 30001;
  run.form.Settings.LayTbl[6].lay[2] = 30000;
  run.form.ShowLayTbl(6);
  EXPECT_EQ(run.Cell(1, 1), u"-1");
  EXPECT_EQ(run.Cell(2, 1), u"-1");
  EXPECT_EQ(run.Cell(3, 1), u"30000");
}

TEST(table_editor_test, a_tab_switch_stores_the_tab_left_and_shows_the_tab_entered) {
  ProgramFolder folder;
  // The file is written before the run starts, since the run takes its tables from it. Table 2
  // differs from table 1 in both comment and widths, so a mix-up of the two tabs would be seen.
  TSettings settings;
  settings.LayTbl[2].Comment = u"二番";
  settings.LayTbl[2].lay[LayIndex(4, 4)] = 44;
  folder.WriteSettings(settings);

  ProgramRun run(folder);
  run.window.Type(1, 1, u"10");
  run.window.comment = u"一番";
  run.window.SwitchTab(1);
  EXPECT_EQ(run.form.Settings.LayTbl[1].lay[0], 10);
  EXPECT_EQ(run.form.Settings.LayTbl[1].Comment, u"一番");
  EXPECT_EQ(run.window.comment, u"二番");
  EXPECT_EQ(run.Cell(4, 4), u"44");
  // The 10 typed on the first tab must not stay behind in the grid of the second.
  EXPECT_EQ(run.Cell(1, 1), u"-1");
  EXPECT_EQ(run.form.Settings.LayN, 1);  // only OK selects a table

  run.window.SwitchTab(0);
  EXPECT_EQ(run.window.comment, u"一番");
  EXPECT_EQ(run.Cell(1, 1), u"10");
}

TEST(table_editor_test, cancel_keeps_the_tab_left_and_loses_the_tab_shown) {
  ProgramFolder folder;
  {
    // The inner block ends the run before the settings file is read back.
    ProgramRun run(folder);
    run.window.Type(1, 1, u"100");
    run.window.comment = u"kept";
    // This switch is what saves the 100 and its comment: it puts them into table 1, and the cancel
    // below drops just what the grid of table 2 still holds.
    run.window.SwitchTab(1);
    run.window.Type(1, 1, u"200");
    run.window.comment = u"lost";
    run.form.Button2Click();
  }
  const TSettings saved = folder.Settings();
  EXPECT_EQ(saved.LayTbl[1].lay[0], 100);
  EXPECT_EQ(saved.LayTbl[1].Comment, u"kept");
  EXPECT_EQ(saved.LayTbl[2].lay[0], -1);
  EXPECT_EQ(saved.LayTbl[2].Comment, u"");
  EXPECT_EQ(saved.LayN, 1);
}

TEST(table_editor_test, fill_buttons_ask_the_exact_question) {
  // The whole text is compared, with the CR LF between its two lines; the two questions differ in
  // the value they quote.
  EXPECT_EQ(ConfirmFillMinus1,
            u"この設定画面のレイヤ設定を「-1」値でクリアします。よろしいですか？\r\n"
            u"（※画面切替／[OK]をせず[キャンセル]をした場合は保存されません）");
  EXPECT_EQ(ConfirmFillZero,
            u"この設定画面のレイヤ設定を「0」値でクリアします。よろしいですか？\r\n"
            u"（※画面切替／[OK]をせず[キャンセル]をした場合は保存されません）");
}

namespace {

// What differs between the two fill buttons: the handler as a member pointer, the question it must
// ask and the text it leaves in the cells. The tests below run once for each button.
struct FillButton {
  void (TForm1::*click)();
  const std::u16string* question;
  std::u16string fill;
};

std::vector<FillButton> FillButtons() {
  return {{&TForm1::Button3Click, &ConfirmFillMinus1, u"-1"},
          {&TForm1::Button4Click, &ConfirmFillZero, u"0"}};
}

// A shown table with a comment and one width, as stored in the settings file.
TSettings EditedTable() {
  TSettings settings;
  settings.LayTbl[1].Comment = u"メモ";
  settings.LayTbl[1].lay[LayIndex(5, 5)] = 55;
  return settings;
}

}  // namespace

TEST(table_editor_test, fill_buttons_answered_no_change_nothing) {
  for (const FillButton& button : FillButtons()) {
    ProgramFolder folder;
    folder.WriteSettings(EditedTable());
    ProgramRun run(folder);
    // The typed 12 is not in the table yet, so the comparison also shows that answering no keeps
    // an edit that exists in the grid alone.
    run.window.Type(1, 1, u"12");
    const auto cellsBefore = run.window.Cells();

    // The click asks its question before it returns, so the answer has to be set first.
    run.window.confirmAnswer = false;
    (run.form.*button.click)();

    EXPECT_EQ(run.window.questions, std::vector<std::u16string>{*button.question});
    EXPECT_EQ(run.window.Cells(), cellsBefore);
    EXPECT_EQ(run.window.comment, u"メモ");
  }
}

TEST(table_editor_test, fill_buttons_answered_yes_fill_the_grid_but_not_the_table) {
  for (const FillButton& button : FillButtons()) {
    ProgramFolder folder;
    folder.WriteSettings(EditedTable());
    ProgramRun run(folder);
    // The snapshot is indexed by column, then row, and includes the header column and row, which a
    // fill must leave alone.
    const auto headersBefore = run.window.Cells();

    run.window.confirmAnswer = true;
    (run.form.*button.click)();

    EXPECT_EQ(run.window.questions, std::vector<std::u16string>{*button.question});
    EXPECT_EQ(DataCells(run.window), std::vector<std::u16string>(256, button.fill));
    EXPECT_EQ(run.window.comment, u"");
    for (int32_t i = 0; i <= 16; ++i) {
      EXPECT_EQ(run.Cell(i, 0), headersBefore[static_cast<size_t>(i)][0]);
      EXPECT_EQ(run.Cell(0, i), headersBefore[0][static_cast<size_t>(i)]);
    }
    // The fill changes the grid and the comment box; the table keeps 55 and its comment until a
    // tab switch or OK stores them.
    EXPECT_EQ(run.form.Settings.LayTbl[1].lay[LayIndex(5, 5)], 55);
    EXPECT_EQ(run.form.Settings.LayTbl[1].Comment, u"メモ");

    // Cancel right afterwards: the settings file keeps the table as it was.
    run.form.Button2Click();
    EXPECT_EQ(folder.Settings().LayTbl[1].lay, EditedTable().LayTbl[1].lay);
    EXPECT_EQ(folder.Settings().LayTbl[1].Comment, u"メモ");
  }
}

TEST(table_editor_test, a_filled_grid_reaches_the_table_through_a_tab_switch) {
  for (const FillButton& button : FillButtons()) {
    ProgramFolder folder;
    folder.WriteSettings(EditedTable());
    ProgramRun run(folder);
    run.window.confirmAnswer = true;
    (run.form.*button.click)();
    // Leaving the tab stores the filled grid and the emptied comment into table 1, so the cancel
    // that follows can no longer take them back.
    run.window.SwitchTab(7);
    run.form.Button2Click();

    const TSettings saved = folder.Settings();
    for (int32_t width : saved.LayTbl[1].lay) ASSERT_EQ(IntToText(width), button.fill);
    EXPECT_EQ(saved.LayTbl[1].Comment, u"");
  }
}

TEST(table_editor_test, the_comment_survives_tab_switches_into_the_settings_file) {
  ProgramFolder folder;
  {
    ProgramRun run(folder);
    run.window.SwitchTab(3);
    run.window.comment = u"外壁 0.35";
    run.window.SwitchTab(0);
    run.window.SwitchTab(3);
    EXPECT_EQ(run.window.comment, u"外壁 0.35");
    // The comment was stored on leaving tab 3, so closing on another tab must still bring it into
    // the file as that of table 4.
    run.window.SwitchTab(10);
    run.window.Close();
  }
  EXPECT_EQ(folder.Settings().LayTbl[4].Comment, u"外壁 0.35");
}
