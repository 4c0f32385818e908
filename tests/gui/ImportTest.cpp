// The JWF import through the real file-open dialog: what the dialog offers, what a chosen file
// puts into the grid, and which folder the dialog opens in.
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

// An environment file as the host writes it, in code page 932 without a byte-order mark: other
// settings around the LAYWID_ lines, and LAYWID_ lines that must be skipped.
std::string EnvironmentFile() {
  return Cp932(L"# 環境設定ファイル\r\n") +
         "LAYWID_0=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n"
         "LAYWID_1=-2,30001,25,abc\r\n"
         "LAYWID_a=5\r\n"
         "LAYWID_G=9\r\n"
         " LAYWID_3=9\r\n"
         "LAYWID_4 9\r\n"
         "LAYWID_5x=7,8\r\n"
         "PENWID_0=3\r\n";
}

// What the file above leaves in a table once the grid is stored.
std::array<int, 256> ImportedWidths() {
  WidthTable table;
  table.widths = WidthTable::Filled(0);
  for (int layer = 0; layer < 16; ++layer) table.At(0, layer) = layer + 1;
  table.At(1, 0) = -1;
  table.At(1, 1) = -1;
  table.At(1, 2) = 25;
  table.At(10, 0) = 5;
  table.At(5, 0) = 7;
  table.At(5, 1) = 8;
  return table.widths;
}

void MakeFolder(const std::wstring& folder) { std::filesystem::create_directories(std::filesystem::path(folder)); }

TEST(import_test, chosen_jwf_file_fills_the_grid_of_the_shown_tab) {
  K805Run run;
  MakeFolder(run.PathOf(L"env"));
  run.WriteFile(L"env\\layers.jwf", EnvironmentFile());
  K805Window window = StartWith(run, NumberedTables());

  window.Click(IdButton5);
  const OpenDialog dialog = WaitForOpenDialog(window);
  EXPECT_EQ(dialog.caption, L"環境設定ファイル（JWF）を読込む");
  EXPECT_EQ(dialog.filter, L"環境設定ファイル(*.JWF)");
  EXPECT_EQ(dialog.fileName, L"") << "the first import of a run proposes no name";
  EXPECT_FALSE(dialog.readOnlyBoxShown);
  window.Screenshot("dialog", dialog.handle);
  ChooseFile(window, dialog, run.PathOf(L"env\\layers.jwf"));
  EXPECT_EQ(WindowText(window.Control(IdEdit1)), L"table 1") << "the import changed the comment";
  EXPECT_EQ(window.StatusText(), L"JWF にないグループ: 2〜4, 6〜9, B〜F（0 にしました）");
  window.Screenshot();
  // Every cell shows what its table will store (0 for the groups the file does not name, -1 for
  // -2 and 30001), as a copy of the whole grid gives it.
  EmptyClipboardNow();
  window.ClickCell(1, 1);
  window.Press(KeyChord{'A', false, true});
  window.Press(KeyChord{'C', false, true});
  WidthTable imported;
  imported.widths = ImportedWidths();
  EXPECT_EQ(ClipboardText(), BlockText(imported));
  window.Click(IdButton1);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), ImportedWidths());
  EXPECT_EQ(written.Comment(1), "table 1");
  EXPECT_EQ(written.ImportFolder(), Utf8(run.PathOf(L"env\\")));
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
}

TEST(import_test, later_import_proposes_the_file_chosen_before_and_other_extensions_do_nothing) {
  K805Run run;
  MakeFolder(run.PathOf(L"env"));
  run.WriteFile(L"env\\layers.jwf", EnvironmentFile());
  run.WriteFile(L"env\\notes.txt", "LAYWID_0=99,99,99\r\nLAYWID_1=99,99,99\r\n");
  K805Window window = StartWith(run, NumberedTables());

  window.Click(IdButton5);
  ChooseFile(window, WaitForOpenDialog(window), run.PathOf(L"env\\layers.jwf"));

  window.Click(IdButton5);
  const OpenDialog again = WaitForOpenDialog(window);
  EXPECT_EQ(again.fileName, L"layers.jwf");
  window.Screenshot({}, again.handle);
  CancelDialog(window, again);

  window.Click(IdButton5);
  ChooseFile(window, WaitForOpenDialog(window), run.PathOf(L"env\\notes.txt"));
  window.Click(IdButton1);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), ImportedWidths());
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
}

TEST(import_test, first_import_opens_in_the_stored_folder) {
  K805Run run;
  MakeFolder(run.PathOf(L"stored"));
  run.WriteFile(L"stored\\walls.jwf", "LAYWID_1=0,0,33\r\n");
  Settings settings = NumberedTables();
  settings.importFolder = run.PathOf(L"stored\\");
  K805Window window = StartWith(run, settings);

  window.Click(IdButton5);
  const OpenDialog dialog = WaitForOpenDialog(window);
  window.Screenshot({}, dialog.handle);
  // A bare name: the dialog finds it only when it opened in the stored folder.
  ChooseFile(window, dialog, L"walls.jwf");
  window.Click(IdButton1);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("33"));
  EXPECT_EQ(run.ReadSettings().ImportFolder(), Utf8(run.PathOf(L"stored\\")));
}

TEST(import_test, run_without_import_keeps_the_stored_folder) {
  K805Run run;
  MakeFolder(run.PathOf(L"stored"));
  Settings settings = NumberedTables();
  settings.importFolder = run.PathOf(L"stored\\");
  K805Window window = StartWith(run, settings);
  window.Screenshot();
  window.Click(IdButton2);

  EXPECT_EQ(run.WaitForEnd(), 0u);
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(20, 15, 15), "-1") << "the settings file was not written anew";
  EXPECT_EQ(written.ImportFolder(), Utf8(run.PathOf(L"stored\\")));
}

}  // namespace
}  // namespace guitest
