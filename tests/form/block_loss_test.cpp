// OK on a selection with block insertions: the host deletes every selected original when it reads
// the converted file, and block insertions are never written back, so OK asks before a conversion
// that would delete them. And a file without "lw" lines, which no table can change, says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeWindow.h"
#include "support/Drawings.h"

namespace {

// Table 1 gives group 1 layer 2 (the typical drawing's line, of width 5) width 25; table 2 gives
// it 5, the width it has; table 3 gives group 0 layer 0 (a point) width 9.
TSettings Tables() {
  TSettings settings;
  settings.LayTbl[1].lay[LayIndex(3, 2)] = 25;
  settings.LayTbl[2].lay[LayIndex(3, 2)] = 5;
  settings.LayTbl[3].lay[LayIndex(1, 1)] = 9;
  return settings;
}

const std::string WithBlocks =
    TypicalDrawing + "lg0\r\nly0\r\npt 1 1\r\nBL 0 0 door\r\nBL 5 0 door\r\nBL 9 0 window\r\n";

const std::u16string Question =
    u"選択範囲にブロック図形が 3 個あります。\r\nＯＫ で変換すると、ブロック図形は図面から消えます"
    u"（Jw_cad の［戻る］で元に戻せます）。\r\n変換しますか？";

}  // namespace

TEST(block_loss_test, ok_asks_before_it_deletes_blocks_and_no_keeps_everything) {
  ProgramFolder folder;
  folder.WriteExchange(WithBlocks);
  folder.WriteSettings(Tables());
  const std::string settingsBefore = ReadBytes(folder / "k805.dat");
  ProgramRun run(folder);
  run.window.SwitchTab(1);
  run.window.Type(3, 2, u"30");  // table 2 gives the line the width it has; the edit changes it
  run.window.blockLossAnswer = false;
  run.form.Button1Click();

  EXPECT_EQ(run.window.blockLossQuestions, std::vector<std::u16string>{Question});
  EXPECT_EQ(run.window.closes, 0);
  EXPECT_TRUE(run.form.JG);
  EXPECT_EQ(folder.Exchange(), WithBlocks);
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), settingsBefore);
  EXPECT_EQ(run.form.Settings.LayN, 1) << "the table is selected only by a conversion";
  EXPECT_EQ(run.window.Cell(3, 2), u"30") << "the edit stays";
  EXPECT_TRUE(run.form.Tables.HasUnstoredEdits());

  run.window.blockLossAnswer = true;  // OK again, and はい
  run.form.Button1Click();
  EXPECT_EQ(run.window.blockLossQuestions.size(), 2u);
  EXPECT_EQ(run.window.closes, 1);
  EXPECT_FALSE(run.form.JG);
  EXPECT_NE(folder.Exchange(), WithBlocks);
  EXPECT_EQ(folder.Exchange().find("BL "), std::string::npos);
  EXPECT_EQ(folder.Settings().LayN, 2);
  EXPECT_EQ(folder.Settings().LayTbl[2].lay[LayIndex(3, 2)], 30);
}

// Only a conversion that OK writes can delete blocks: the question follows the shown table with
// its edits, the check boxes and a file read as the host's.
TEST(block_loss_test, ok_asks_only_when_it_would_write_a_selection_with_blocks) {
  struct Row {
    const char* what;
    std::string drawing;
    int32_t tab;           // the tab shown at OK
    bool points;           // the check box 点
    bool typeWidth;        // 7 typed into group 1 layer 2
    bool asks;
    bool converts;
  };
  const Row rows[] = {
      {"blocks, a table that changes a width", WithBlocks, 0, false, false, true, true},
      {"blocks, a table that changes nothing", WithBlocks, 1, false, false, false, false},
      {"blocks, a table that changes nothing until an edit does", WithBlocks, 1, false, true, true,
       true},
      {"blocks, a table that changes only points, points unchecked", WithBlocks, 2, false, false,
       false, false},
      {"blocks, a table that changes only points, points checked", WithBlocks, 2, true, false,
       true, true},
      {"no blocks", TypicalDrawing, 0, false, false, false, true},
      {"blocks, no widths in the file", "lg1\r\nly2\r\n0 0 100 0\r\nBL 0 0 door\r\n", 0, false,
       false, false, false},
  };
  for (const Row& row : rows) {
    ProgramFolder folder;
    folder.WriteExchange(row.drawing);
    folder.WriteSettings(Tables());
    ProgramRun run(folder);
    if (row.tab != 0) run.window.SwitchTab(row.tab);
    if (row.points) {
      run.window.checks[0] = true;
      run.form.CheckBoxClick();
    }
    if (row.typeWidth) run.window.Type(3, 2, u"7");
    run.form.Button1Click();  // はい when asked
    EXPECT_EQ(run.window.blockLossQuestions.size(), row.asks ? 1u : 0u) << row.what;
    EXPECT_EQ(run.window.closes, 1) << row.what;
    EXPECT_EQ(folder.Exchange() != row.drawing, row.converts) << row.what;
  }
}

// A file without "lw" lines: the host wrote it without REM #zw, and ignores widths it reads back.
TEST(block_loss_test, a_file_without_widths_says_so_and_counts_no_change) {
  ProgramFolder folder;
  const std::string drawing = "lg1\r\nly2\r\n0 0 100 0\r\n";
  folder.WriteExchange(drawing);
  folder.WriteSettings(Tables());
  ProgramRun run(folder);
  EXPECT_EQ(run.window.statuses.back(),
            u"線幅の情報なし（REM #zw が必要）：ＯＫ で線幅は変わりません");
  EXPECT_EQ(run.form.LabelMHint(),
            u"変わる要素 0 / 1（OK で図面は変わりません）\r\nG1 L2: 1 要素（0: 1）\r\n"
            u"この選択には線幅の情報（lw の行）がありません。バッチファイルに REM #zw があると "
            u"Jw_cad が書き出します。");
  run.window.SetSelection({3, 2, 3, 2});
  run.form.StringGrid1SelectCell(3, 2);
  run.form.StringGrid1UserAction();
  EXPECT_EQ(run.window.statuses.back(), u"G1 L2: 1 要素（0: 1）｜ 変わる要素 0 / 1");
  run.form.Button1Click();
  EXPECT_EQ(folder.Exchange(), drawing);
}
