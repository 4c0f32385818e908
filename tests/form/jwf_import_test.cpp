// The JWF import: which lines fill which cells, what the dialog proposes, and what is left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "helpers/MyFunc.h"

namespace {

// A started run whose grid shows table 1 with every width 7 and a comment, so that every change
// by an import shows.
struct ImportRun {
  ImportRun() {
    TSettings settings;
    settings.LayTbl[1].lay.fill(7);
    settings.LayTbl[1].Comment = u"元の表";
    // The settings must be on disk before the run is built from this folder, or the grid would not
    // start with the 7s.
    folder.WriteSettings(settings);
    run = std::make_unique<ProgramRun>(folder);
  }

  // Picks the file in the dialog and imports it.
  void Import(const std::string& name, const std::string& bytes) {
    WriteBytes(folder / name, bytes);
    ImportChosen(folder.File(name));
  }
  // Creates no file, so a test can choose a path that is missing or is a folder. The choice stays
  // set for later clicks until a test resets it.
  void ImportChosen(const std::u16string& chosen) {
    run->window.dialogChoice = chosen;
    run->form.Button5Click();
  }
  // Column first, then row. Index 0 holds the headers, so group g is in row g + 1 and layer l in
  // column l + 1.
  std::u16string Cell(int32_t col, int32_t row) const { return run->Cell(col, row); }
  std::vector<std::u16string> Row(int32_t row) const {
    std::vector<std::u16string> texts;
    for (int32_t col = 1; col <= 16; ++col) texts.push_back(Cell(col, row));
    return texts;
  }
  FakeWindow& window() { return run->window; }
  TForm1& form() { return run->form; }

  // Declared before the run so that it is built first and destroyed last: the run's folder
  // outlives the run.
  ProgramFolder folder;
  std::unique_ptr<ProgramRun> run;
};

std::vector<std::u16string> Texts(std::initializer_list<const char16_t*> texts) {
  return std::vector<std::u16string>(texts.begin(), texts.end());
}

// A row that no "LAYWID_" line filled shows what the table will store for it.
const std::vector<std::u16string> EmptyRow(16, u"0");
// The 16 x 16 cells as they stand before an import; a refused import must leave exactly these.
const std::vector<std::u16string> Sevens(256, u"7");

}  // namespace

TEST(jwf_import_test, a_laywid_line_fills_its_row_and_every_other_row_shows_zero) {
  ImportRun r;
  r.Import("env.jwf",
           "JWW\r\nLAYWID_0=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\nLAYNAM_0=abc\r\n");
  EXPECT_EQ(r.Row(1), Texts({u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11",
                             u"12", u"13", u"14", u"15", u"16"}));
  for (int32_t row = 2; row <= 16; ++row) EXPECT_EQ(r.Row(row), EmptyRow) << row;

  // Leaving the tab and returning must give the same values, both for the imported row and for a
  // row that was only zeroed.
  r.window().SwitchTab(1);
  r.window().SwitchTab(0);
  EXPECT_EQ(r.Cell(16, 1), u"16");
  EXPECT_EQ(r.Row(2), std::vector<std::u16string>(16, u"0"));
}

TEST(jwf_import_test, the_group_digit_is_hexadecimal_in_either_case) {
  ImportRun r;
  // Digit a is 10 and fills row 11; F is 15 and fills row 16. Fields the line does not give become
  // 0.
  r.Import("env.jwf", "LAYWID_a=5\r\nLAYWID_F=6,7\r\n");
  std::vector<std::u16string> rowA(16, u"0");
  rowA[0] = u"5";
  EXPECT_EQ(r.Row(11), rowA);
  std::vector<std::u16string> rowF(16, u"0");
  rowF[0] = u"6";
  rowF[1] = u"7";
  EXPECT_EQ(r.Row(16), rowF);
}

TEST(jwf_import_test, malformed_laywid_lines_are_skipped) {
  // In turn: a digit past F, no equals sign, a leading blank, lower case, a letter in front,
  // nothing after the underscore, no digit, no equals sign again, a minus for the digit, and a
  // digit outside ASCII.
  for (const char* line :
       {"LAYWID_G=5", "LAYWID_0 5", " LAYWID_0=5", "laywid_0=5", "XLAYWID_0=5", "LAYWID_",
        "LAYWID_=5", "LAYWID_05", "LAYWID_-=5", "LAYWID_\xef\xbc\x90=5" /* full-width 0 */}) {
    ImportRun r;
    // The byte order mark makes the file UTF-8, so the last case arrives as one full-width digit
    // and not as three ANSI characters.
    r.Import("env.jwf", std::string("\xef\xbb\xbf") + line + "\r\n");
    // Zeros, not the 7s from the start: the import went ahead, and only the line was passed over.
    EXPECT_EQ(DataCells(r.window()), std::vector<std::u16string>(256, u"0")) << line;
  }
}

TEST(jwf_import_test, only_the_first_sixteen_fields_are_taken_and_shown_as_stored) {
  ImportRun r;
  // Both -2 and 30001 become -1, while abc and the empty field become 0. The quoted "5,5" is a
  // single field: if its comma split it, the 7 would land in column 8. Fields 17 to 20 are
  // dropped.
  r.Import("env.jwf",
           "LAYWID_2=-2,30001,abc, 4 ,\"5,5\",,7,8,9,10,11,12,13,14,15,16,17,18,19,20\r\n");
  EXPECT_EQ(r.Row(3), Texts({u"-1", u"-1", u"0", u"4", u"0", u"0", u"7", u"8", u"9", u"10",
                             u"11", u"12", u"13", u"14", u"15", u"16"}));
  // Takes the grid into table 1, to show that the stored numbers equal the texts on display.
  r.form().StoreLayTbl(1);
  const TLayerTable& table = r.form().Settings.LayTbl[1];
  EXPECT_EQ(table.lay[LayIndex(1, 3)], -1);
  EXPECT_EQ(table.lay[LayIndex(2, 3)], -1);
  EXPECT_EQ(table.lay[LayIndex(3, 3)], 0);
  EXPECT_EQ(table.lay[LayIndex(4, 3)], 4);
  EXPECT_EQ(table.lay[LayIndex(6, 3)], 0);
  EXPECT_EQ(table.lay[LayIndex(16, 3)], 16);
}

TEST(jwf_import_test, a_later_line_for_the_same_group_overwrites_the_whole_row) {
  ImportRun r;
  // The second line has one field, so columns 2 to 16 must fall to 0 and not keep 2 to 16 from the
  // first line.
  r.Import("env.jwf", "LAYWID_3=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\nLAYWID_3=9\r\n");
  std::vector<std::u16string> row(16, u"0");
  row[0] = u"9";
  EXPECT_EQ(r.Row(4), row);
}

TEST(jwf_import_test, text_between_the_digit_and_the_equals_sign_is_ignored) {
  ImportRun r;
  // The fields begin after the first equals sign. Cut at the last one, the only field would be "b"
  // and the 8 would be lost.
  r.Import("env.jwf", "LAYWID_1 xyz =8,a=b\r\n");
  EXPECT_EQ(r.Cell(1, 2), u"8");
  EXPECT_EQ(r.Cell(2, 2), u"0");  // the field "a=b", which stores as 0
}

TEST(jwf_import_test, every_line_ending_and_a_byte_order_mark_are_understood) {
  ImportRun r;
  // One file mixes a lone CR, a lone LF, a CRLF and a last line without an ending.
  r.Import("env.jwf", "\xef\xbb\xbf[環境]\rLAYWID_1=11\nLAYWID_2=22\r\nLAYWID_3=33");
  EXPECT_EQ(r.Cell(1, 2), u"11");
  EXPECT_EQ(r.Cell(1, 3), u"22");
  EXPECT_EQ(r.Cell(1, 4), u"33");
  std::vector<std::u16string> lines;  // the import reads the file as these four lines
  rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
  rtl::FileError error;
  ASSERT_TRUE(rtl::LoadLines(r.folder.File("env.jwf"), lines, encoding, error)) << error.message;
  // A CRLF counted as two breaks would add an empty fifth line.
  EXPECT_EQ(lines.size(), 4u);
}

TEST(jwf_import_test, the_comment_box_keeps_its_text) {
  ImportRun r;
  r.window().comment = u"入力中のコメント";
  r.Import("env.jwf", "LAYWID_0=1\r\n");
  EXPECT_EQ(r.window().comment, u"入力中のコメント");
}

TEST(jwf_import_test, the_import_reaches_the_table_only_when_stored) {
  ImportRun r;
  r.Import("env.jwf", "LAYWID_0=1\r\n");
  EXPECT_EQ(r.form().Settings.LayTbl[1].lay[0], 7);
  // Button2 writes the settings file but does not take the grid's widths into it, so the 7 is
  // still there when read back.
  r.form().Button2Click();
  EXPECT_EQ(r.folder.Settings().LayTbl[1].lay[0], 7);
}

TEST(jwf_import_test, the_extension_must_be_jwf_in_any_case) {
  struct Row {
    std::string name;
    bool imported;
  };
  // Only the last extension counts, which is why env.jwf.bak is refused.
  for (const Row& row : {Row{"env.txt", false}, Row{"env", false}, Row{"env.jwf.bak", false},
                         Row{"env.JWF", true}, Row{"env.Jwf", true}}) {
    ImportRun r;
    r.Import(row.name, "LAYWID_0=1\r\n");
    EXPECT_EQ(r.Cell(1, 1), row.imported ? u"1" : u"7") << row.name;
    // The second row tells a refused file from an accepted one too: a refusal must not even zero
    // the rows the file does not name.
    EXPECT_EQ(r.Cell(1, 2), row.imported ? u"0" : u"7") << row.name;
  }
}

TEST(jwf_import_test, nothing_changes_when_the_dialog_is_cancelled_or_the_file_cannot_be_read) {
  {
    ImportRun r;
    r.form().Button5Click();  // no choice: Cancel
    // The dialog did open, so the unchanged grid comes from the Cancel and not from a button that
    // did nothing.
    EXPECT_EQ(r.window().dialogsOpened.size(), 1u);
    EXPECT_EQ(DataCells(r.window()), Sevens);
    EXPECT_EQ(r.form().OpenDialog1.FileName, u"");
  }
  {
    ImportRun r;
    r.ImportChosen(r.folder.File("vanished.jwf"));
    EXPECT_EQ(DataCells(r.window()), Sevens);
  }
  {
    ImportRun r;
    // A folder with the right extension passes the check of the name, so it is the failed read
    // that must leave the grid alone.
    std::filesystem::create_directory(r.folder / "folder.jwf");
    r.ImportChosen(r.folder.File("folder.jwf"));
    EXPECT_EQ(DataCells(r.window()), Sevens);
  }
}

TEST(jwf_import_test, a_file_without_laywid_lines_sets_the_grid_to_zero) {
  ImportRun r;
  // An empty file can be read, so it counts as an import and zeroes the cells, unlike the
  // unreadable ones above.
  r.Import("env.jwf", "");
  EXPECT_EQ(DataCells(r.window()), std::vector<std::u16string>(256, u"0"));
  // The headers are not zeroed: the fifth column and the fifth row still show digit 4.
  EXPECT_EQ(r.Cell(5, 0), u"4");
  EXPECT_EQ(r.Cell(0, 5), u"4");
}

// Where the dialog opens, and with which name.
TEST(jwf_import_test, the_first_import_of_a_run_opens_in_the_program_folder) {
  ImportRun r;
  // No choice is set, so this is a Cancel; the fake window still records how the dialog was
  // opened.
  r.form().Button5Click();
  ASSERT_EQ(r.window().dialogsOpened.size(), 1u);
  EXPECT_EQ(r.window().dialogsOpened[0].InitialDir, r.folder.Path());
  EXPECT_EQ(r.window().dialogsOpened[0].FileName, u"");
}

TEST(jwf_import_test, the_first_import_opens_in_the_stored_folder_while_it_exists) {
  for (const bool folderExists : {true, false}) {
    ProgramFolder folder;
    std::filesystem::create_directory(folder / "jww");
    TSettings settings;
    // The folder "gone" is not created, so the dialog must fall back to the program folder.
    settings.ImportFolder = folder.File(folderExists ? "jww" : "gone", "");
    folder.WriteSettings(settings);

    ProgramRun run(folder);
    run.form.Button5Click();
    ASSERT_EQ(run.window.dialogsOpened.size(), 1u);
    EXPECT_EQ(run.window.dialogsOpened[0].InitialDir,
              folderExists ? settings.ImportFolder : folder.Path());
    EXPECT_EQ(run.window.dialogsOpened[0].FileName, u"");
  }
}

TEST(jwf_import_test, a_later_import_proposes_the_file_chosen_before) {
  ImportRun r;
  std::filesystem::create_directory(r.folder / "jww");
  // This folder exists too, so the dialog passes it over because of the earlier choice and not
  // because it is missing.
  std::filesystem::create_directory(r.folder / "other");
  r.form().Settings.ImportFolder = r.folder.File("other", "");  // counts only before a choice
  WriteBytes(r.folder / "jww" / "env.jwf", "LAYWID_0=1\r\n");
  r.ImportChosen(r.folder.File("jww", "env.jwf"));
  EXPECT_EQ(r.form().OpenDialog1.FileName, r.folder.File("jww", "env.jwf"));

  r.window().dialogChoice.reset();
  r.form().Button5Click();  // cancelled: the choice before stays the one to propose
  r.form().Button5Click();
  ASSERT_EQ(r.window().dialogsOpened.size(), 3u);
  // Starts at 1 because dialog 0 belongs to the first import, before there was a choice to
  // propose.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(r.window().dialogsOpened[i].InitialDir, r.folder.File("jww", "")) << i;
    EXPECT_EQ(r.window().dialogsOpened[i].FileName, u"env.jwf") << i;
  }
}

TEST(jwf_import_test, a_file_chosen_before_and_since_deleted_sends_the_dialog_home) {
  ImportRun r;
  std::filesystem::create_directory(r.folder / "jww");
  WriteBytes(r.folder / "jww" / "env.jwf", "LAYWID_0=1\r\n");
  r.ImportChosen(r.folder.File("jww", "env.jwf"));
  // Only the file goes; its folder jww remains, and still the dialog must open in the program
  // folder with no name.
  std::filesystem::remove(r.folder / "jww" / "env.jwf");
  r.form().Button5Click();
  ASSERT_EQ(r.window().dialogsOpened.size(), 2u);
  EXPECT_EQ(r.window().dialogsOpened[1].InitialDir, r.folder.Path());
  EXPECT_EQ(r.window().dialogsOpened[1].FileName, u"");
}

TEST(jwf_import_test, the_stored_folder_is_kept_without_an_import_and_replaced_after_one) {
  for (const bool imported : {false, true}) {
    ProgramFolder folder;
    std::filesystem::create_directory(folder / "jww");
    TSettings settings;
    settings.ImportFolder = u"D:\\elsewhere\\";
    folder.WriteSettings(settings);
    {
      // The inner scope ends the run before the settings file is read back.
      ProgramRun run(folder);
      if (imported) {
        WriteBytes(folder / "jww" / "env.jwf", "LAYWID_0=1\r\n");
        run.window.dialogChoice = folder.File("jww", "env.jwf");
      }
      run.form.Button5Click();
      run.form.Button2Click();
    }
    // The import folder is the third line of the settings file. After a Cancel the old path must
    // come back unchanged; after an import it is the chosen file's folder, without the file name.
    EXPECT_EQ(folder.SettingsFileLines().at(2),
              imported ? folder.File("jww", "") : u"D:\\elsewhere\\")
        << imported;
  }
}
