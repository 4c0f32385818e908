// The run sequence: what showing the window prepares, and what OK, Cancel and the close box leave
// in the exchange file and the settings file.
#include <gtest/gtest.h>

#include "support/Drawings.h"

#include <filesystem>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Keyboard.h"
#include "support/ScriptedEscape.h"
#include "support/WriteFaults.h"

namespace {

// Settings whose table 1 gives group 1, layer 2 (the typical drawing's line) width 25.
TSettings LineWidth25() {
  TSettings settings;
  settings.LayTbl[1].lay[LayIndex(3, 2)] = 25;
  return settings;
}

}  // namespace

namespace {


}  // namespace

TEST(run_sequence_test, the_typical_run_writes_seven_lines_byte_for_byte) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  TSettings settings;
  settings.LayTbl[3].lay[1 * 16 + 2] = 25;
  folder.WriteSettings(settings);

  ProgramRun run(folder);
  run.window.SwitchTab(2);
  run.form.Button1Click();

  EXPECT_EQ(folder.Exchange(), "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
  EXPECT_EQ(folder.Settings().LayN, 3);
  EXPECT_EQ(run.window.closes, 1);
  EXPECT_FALSE(run.form.JG);
}

TEST(run_sequence_test, status_line_is_emptied_at_start_then_shows_both_texts_on_ok) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  folder.WriteSettings(LineWidth25());
  ProgramRun run(folder);
  // Emptied, then the counts of the current cell (group 0, layer 0) and of the shown table.
  EXPECT_EQ(run.window.statuses,
            (std::vector<std::u16string>{u"", u"G0 L0: 要素なし｜ 変わる要素 1 / 1"}));
  run.form.Button1Click();
  EXPECT_EQ(run.window.statuses,
            (std::vector<std::u16string>{u"", u"G0 L0: 要素なし｜ 変わる要素 1 / 1", u"処理中です",
                                         u"ファイル生成中です"}));
}

// OK with a table that changes no width leaves the host's file exactly as it was written, as
// Cancel does; the settings are saved as usual.
TEST(run_sequence_test, ok_with_a_table_that_changes_no_width_leaves_the_drawing_as_it_is) {
  struct Row {
    const char* name;
    std::string drawing;
    int32_t width;  // table 1's width for group 1, layer 2
  };
  const Row rows[] = {
      {"every cell -1", TypicalDrawing, -1},
      {"the width the line has", TypicalDrawing, 5},
      {"a file without width lines", "lg1\r\nly2\r\n0 0 100 0\r\n", 25},
  };
  for (const Row& row : rows) {
    ProgramFolder folder;
    folder.WriteExchange(row.drawing);
    TSettings settings;
    settings.LayTbl[1].lay[LayIndex(3, 2)] = row.width;
    folder.WriteSettings(settings);
    ProgramRun run(folder);
    run.window.SetPosition(30, 40);
    run.form.Button1Click();
    EXPECT_EQ(run.window.closes, 1) << row.name;
    EXPECT_EQ(folder.Exchange(), row.drawing) << row.name;
    EXPECT_EQ(folder.Settings().Fmx, 30) << row.name;
    EXPECT_EQ(run.window.statuses.back().find(u"処理中"), std::u16string::npos) << row.name;
  }
  // One width that changes converts the whole selection as before.
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing + "lg3\r\n0 0 5 5\r\n");
  folder.WriteSettings(LineWidth25());
  ProgramRun run(folder);
  run.form.Button1Click();
  EXPECT_EQ(folder.Exchange(), TypicalDrawingWithWidth("25") +
                                   "lg3\r\nly2\r\nlw5\r\n0 0 5 5\r\nlg1\r\nly2\r\n");
}

TEST(run_sequence_test, cancel_and_close_box_leave_exchange_file_and_write_settings) {
  // Not the tool's own line endings, so that any rewrite would show.
  const std::string hostFile = "lg1\nlw5\n0 0 100 0\n";
  for (const bool viaCancel : {true, false}) {
    ProgramFolder folder;
    folder.WriteExchange(hostFile);
    TSettings settings;
    settings.LayN = 4;
    settings.LayTbl[4].lay[0] = 7;
    folder.WriteSettings(settings);

    ProgramRun run(folder);
    run.window.Type(1, 1, u"99");
    run.window.comment = u"not stored";
    run.window.SetPosition(-300, 5000);
    if (viaCancel) {
      run.form.Button2Click();
    } else {
      run.window.Close();
    }

    EXPECT_EQ(folder.Exchange(), hostFile) << viaCancel;
    const TSettings saved = folder.Settings();
    EXPECT_EQ(saved.Fmx, -300) << viaCancel;
    EXPECT_EQ(saved.Fmy, 5000) << viaCancel;
    EXPECT_EQ(saved.LayN, 4) << viaCancel;
    EXPECT_EQ(saved.LayTbl[4].lay[0], 7) << viaCancel;
    EXPECT_EQ(saved.LayTbl[4].Comment, u"") << viaCancel;
    for (const std::u16string& status : run.window.statuses) {
      EXPECT_NE(status, u"処理中です") << viaCancel;  // no conversion ran
      EXPECT_NE(status, u"ファイル生成中です") << viaCancel;
    }
  }
}

TEST(run_sequence_test, ok_after_cancel_was_pressed_once_still_closes_only_once) {
  // A second close (the window's message arriving twice) must not convert or save again.
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  ProgramRun run(folder);
  run.form.Button2Click();
  std::filesystem::remove(folder / "k805.dat");
  run.form.Button1Click();
  run.form.FormClose();
  EXPECT_EQ(folder.Exchange(), TypicalDrawing);
  EXPECT_FALSE(folder.HasSettings());
}

TEST(run_sequence_test, a_window_never_shown_writes_no_settings) {
  // Its settings were never read: saving them would put the defaults over the user's tables.
  ProgramFolder folder;
  FakeWindow window;
  TForm1 form(window, folder.ExeFullName());
  window.form = &form;
  form.FormClose();
  EXPECT_FALSE(folder.HasSettings());
}

TEST(run_sequence_test, first_start_shows_the_defaults) {
  ProgramFolder folder;
  ProgramRun run(folder);
  EXPECT_EQ(run.form.ExePath, folder.Path());
  EXPECT_EQ(run.form.DatFile, folder.File("k805.dat"));
  EXPECT_EQ(run.window.left, 50);
  EXPECT_EQ(run.window.top, 50);
  EXPECT_EQ(run.window.tabIndex, 0);
  EXPECT_EQ(run.window.checks, (std::array<bool, 4>{false, false, false, false}));
  EXPECT_EQ(DataCells(run.window), std::vector<std::u16string>(256, u"-1"));
  EXPECT_EQ(run.window.comment, u"");
  EXPECT_EQ(run.form.OpenDialog1.InitialDir, u"");
  EXPECT_FALSE(run.form.OKflag);
}

TEST(run_sequence_test, start_restores_the_stored_run) {
  ProgramFolder folder;
  TSettings settings;
  settings.Fmx = -2000;  // off every screen, and restored all the same
  settings.Fmy = 90000;
  settings.ImportFolder = u"C:\\jww\\";
  settings.Kinds.Dimensions = true;
  settings.Kinds.AnyColour = true;
  settings.LayN = 20;
  settings.LayTbl[20].Comment = u"最後の表";
  settings.LayTbl[20].lay[LayIndex(16, 16)] = 30000;
  settings.LayTbl[20].lay[LayIndex(2, 1)] = 0;
  folder.WriteSettings(settings);

  ProgramRun run(folder);
  EXPECT_EQ(run.window.left, -2000);
  EXPECT_EQ(run.window.top, 90000);
  EXPECT_EQ(run.window.checks, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(run.form.OpenDialog1.InitialDir, u"C:\\jww\\");
  EXPECT_EQ(run.window.tabIndex, 19);
  EXPECT_EQ(run.window.comment, u"最後の表");
  EXPECT_EQ(run.Cell(16, 16), u"30000");
  EXPECT_EQ(run.Cell(2, 1), u"0");
  EXPECT_EQ(run.Cell(1, 1), u"-1");
}

TEST(run_sequence_test, start_labels_the_grid_by_layer_and_layer_group) {
  ProgramFolder folder;
  ProgramRun run(folder);
  EXPECT_EQ(run.window.labelAbove, u"レイヤ");
  EXPECT_EQ(run.window.labelBeside, u"レ\r\nイ\r\nヤ\r\nグ\r\nル\r\n｜\r\nプ");
  EXPECT_EQ(run.window.colWidths[0], 24);
  const std::u16string digits = u"0123456789ABCDEF";
  for (int32_t i = 1; i <= 16; ++i) {
    const std::u16string digit(1, digits[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(run.Cell(i, 0), digit) << "layer " << i;
    EXPECT_EQ(run.Cell(0, i), digit) << "layer group " << i;
  }
  EXPECT_EQ(run.Cell(0, 0), u"");
}

TEST(run_sequence_test, ok_on_tab_5_converts_with_table_5_and_the_next_start_opens_there) {
  ProgramFolder folder;
  folder.WriteExchange("lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\n");
  TSettings settings;
  settings.LayTbl[1].lay[1 * 16 + 2] = 11;
  settings.LayTbl[5].lay[1 * 16 + 2] = 55;
  folder.WriteSettings(settings);
  {
    ProgramRun run(folder);
    run.window.SwitchTab(4);
    run.form.Button1Click();
    EXPECT_EQ(run.form.Settings.LayN, 5);
  }
  EXPECT_NE(folder.Exchange().find("lw55\r\n"), std::string::npos) << folder.Exchange();

  ProgramRun next(folder);
  EXPECT_EQ(next.window.tabIndex, 4);
  EXPECT_EQ(next.Cell(3, 2), u"55");
}

TEST(run_sequence_test, ok_stores_the_edits_of_the_shown_tab_before_converting) {
  ProgramFolder folder;
  folder.WriteExchange("lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\n");
  ProgramRun run(folder);
  run.window.Type(3, 2, u"40");
  run.window.comment = u"typed";
  run.form.Button1Click();
  EXPECT_NE(folder.Exchange().find("lw40\r\n"), std::string::npos) << folder.Exchange();
  EXPECT_EQ(folder.Settings().LayTbl[1].lay[1 * 16 + 2], 40);
  EXPECT_EQ(folder.Settings().LayTbl[1].Comment, u"typed");
}

// A drafter may start the tool by hand just to edit tables: the window opens, and OK writes no
// exchange file (an "hd" with nothing after it would make the host delete the selection).
TEST(run_sequence_test, no_exchange_file_still_opens_and_ok_writes_only_the_settings) {
  ProgramFolder folder;
  ProgramRun run(folder);
  ASSERT_TRUE(run.form.JG);
  EXPECT_EQ(run.form.JG->EntN, 0);
  EXPECT_TRUE(run.window.warnings.empty());
  EXPECT_NE(run.window.statuses.back().find(u"JWC_TEMP.TXT がありません"), std::u16string::npos);
  run.form.Button1Click();
  EXPECT_FALSE(std::filesystem::exists(folder / "JWC_TEMP.TXT"));
  EXPECT_TRUE(folder.HasSettings());
}

TEST(run_sequence_test, check_boxes_choose_the_kinds_and_are_saved) {
  // A point on group 0 layer 0; table 1 gives that layer width 9.
  for (const bool pointsChecked : {false, true}) {
    ProgramFolder folder;
    folder.WriteExchange("lw3\r\npt 1 2\r\n");
    TSettings settings;
    settings.LayTbl[1].lay[0] = 9;
    settings.Kinds.Solids = true;
    folder.WriteSettings(settings);

    ProgramRun run(folder);
    run.window.SetChecked(TKindBox::Points, pointsChecked);
    run.window.SetChecked(TKindBox::Solids, false);
    run.window.SetChecked(TKindBox::AnyColour, true);
    run.form.Button1Click();

    const std::string written = folder.Exchange();
    EXPECT_NE(written.find(pointsChecked ? "lw9\r\n" : "lw3\r\n"), std::string::npos) << written;
    const std::vector<std::u16string> lines = folder.SettingsFileLines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[3], pointsChecked ? u"1" : u"0");
    EXPECT_EQ(lines[4], u"0");
    EXPECT_EQ(lines[5], u"0");
    EXPECT_EQ(lines[6], u"1");
  }
}

TEST(run_sequence_test, escape_during_the_conversion_still_closes_and_saves) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing);
  folder.WriteSettings(LineWidth25());  // a table that changes the line, so OK converts
  ProgramRun run(folder);
  run.window.SetPosition(10, 20);
  {
    ScriptedEscape held(*run.form.JG, 1);
    run.form.Button1Click();
  }
  // The stop discards the queue, "hd" included; only the closing layer-group and layer commands
  // are queued after it, and the file is written from them.
  EXPECT_EQ(folder.Exchange(), "lg1\r\nly2\r\n");
  EXPECT_EQ(folder.Settings().Fmx, 10);
  EXPECT_FALSE(run.form.JG);
}

TEST(run_sequence_test, settings_that_cannot_be_written_leave_the_old_file) {
  ProgramFolder folder;
  TSettings settings;
  settings.Fmx = 123;
  folder.WriteSettings(settings);
  const std::string before = ReadBytes(folder / "k805.dat");

  ProgramRun run(folder);
  run.window.SetPosition(1, 1);
  {
    HookGuard guard([](rtl::WriteStep step, int) { return step == rtl::WriteStep::Rename; });
    run.form.Button2Click();
  }

  EXPECT_EQ(ReadBytes(folder / "k805.dat"), before);
  EXPECT_FALSE(run.form.JG);
}

// A selection with block insertions says at the start that a conversion deletes them, until the
// drafter's first action; the status line's tooltip lists what OK will do and says the same.
TEST(run_sequence_test, the_window_says_what_the_write_back_leaves_out_and_what_ok_will_do) {
  ProgramFolder folder;
  folder.WriteExchange(TypicalDrawing + "BL 0 0 door\r\nBL 5 0 door\r\n");
  folder.WriteSettings(LineWidth25());
  ProgramRun run(folder);
  EXPECT_EQ(run.window.statuses.back(), u"ブロック図形 2 個：変換すると図面から消えます");
  const std::u16string hint = run.form.LabelMHint();
  EXPECT_NE(hint.find(u"変わる要素 1 / 1"), std::u16string::npos) << rtl::EncodeUtf8(hint);
  EXPECT_NE(hint.find(u"G1 L2: 1 要素（5: 1）→ 25"), std::u16string::npos) << rtl::EncodeUtf8(hint);
  EXPECT_NE(hint.find(u"\r\nブロック図形 2 個：変換すると図面から消えます"), std::u16string::npos);

  run.form.StringGrid1UserAction();  // the note has been read
  EXPECT_EQ(run.window.statuses.back(), u"G0 L0: 要素なし｜ 変わる要素 1 / 1");

  ProgramFolder plain;  // without blocks the status line shows the counts at once
  plain.WriteExchange(TypicalDrawing);
  ProgramRun plainRun(plain);
  EXPECT_EQ(plainRun.window.statuses.back().find(u"ブロック"), std::u16string::npos);
}
