/*
 * Checks how the settings are laid out as numbered text lines, how doubtful lines are read, and
 * what a save leaves on disk. Most tests work in memory: SettingsLines turns a TSettings into
 * lines, a test spoils or cuts some of them, and ApplySettingsLines reads them into a fresh
 * TSettings. The others go through ReadSettingsFile and SaveDatFile in a temporary folder, which
 * adds the encoding, the line breaks and the failures of writing. Line numbers in the helpers and
 * comments count from 1, so indexing a vector needs one less.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "converter/SettingsFile.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

// Line number (1-based) of width i of table t.
size_t WidthLine(int t, int i) { return static_cast<size_t>(10 + 257 * (t - 1) + i); }
// Eight lines come before the tables, and each table takes 257: its comment, then 256 widths.
// Table 20 so has its comment on 9 + 257 * 19 = 4892 and its last width on 4892 + 256 = 5148.
size_t CommentLine(int t) { return static_cast<size_t>(9 + 257 * (t - 1)); }

// A well-formed file of 5151 lines with default values. Tests overwrite single lines of it, so
// that a wrong result can only come from the line they changed.
std::vector<std::u16string> FullFile() {
  TSettings defaults;
  return SettingsLines(defaults);
}

}  // namespace

// The values set before the read differ from the defaults, so the test fails if a missing file
// merely leaves the settings as they were.
TEST(settings_file_test, defaults_without_a_file) {
  TempFolder folder;
  TSettings s;
  s.Fmx = 7;
  s.LayTbl[3].lay[5] = 100;
  ReadSettingsFile(folder.File("k805.dat"), s);
  EXPECT_EQ(s.Fmx, 50);
  EXPECT_EQ(s.Fmy, 50);
  EXPECT_EQ(s.LayN, 1);
  EXPECT_EQ(s.ImportFolder, u"");
  EXPECT_FALSE(s.Kinds.Points || s.Kinds.Dimensions || s.Kinds.Solids || s.Kinds.AnyColour);
  // Tables are numbered from 1, so the loop runs from 1 to 20 and leaves index 0 out.
  for (int t = 1; t <= 20; ++t) {
    EXPECT_EQ(s.LayTbl[t].Comment, u"");
    for (int32_t w : s.LayTbl[t].lay) ASSERT_EQ(w, -1);
  }
}

// The tables end on line 5148 as they always did; the three lines of the kept size follow (the
// test asserted exactly 5148 lines before the window kept its size).
TEST(settings_file_test, layout_has_5148_table_lines_in_order_then_the_size) {
  TSettings s;
  s.Fmx = -120;
  s.Fmy = 3000;
  s.ImportFolder = u"C:\\jww\\";
  s.Kinds.Points = true;
  s.Kinds.Solids = true;
  s.LayN = 20;
  s.LayTbl[1].Comment = u"一般図";
  s.LayTbl[1].lay[0] = 0;
  s.LayTbl[1].lay[255] = 30000;
  s.LayTbl[20].Comment = u"last";
  s.LayTbl[20].lay[17] = 25;
  const std::vector<std::u16string> lines = SettingsLines(s);
  ASSERT_EQ(lines.size(), 5151u);
  EXPECT_EQ(lines[5148 - 1], u"-1");  // table 20's last width
  // The lines before the first table: the two position values, the folder, the four check boxes in
  // the order Points, Dimensions, Solids, AnyColour, and the number of the selected table.
  const std::vector<std::u16string> head(lines.begin(), lines.begin() + 8);
  EXPECT_EQ(head, (std::vector<std::u16string>{u"-120", u"3000", u"C:\\jww\\", u"1", u"0", u"1",
                                               u"0", u"20"}));
  EXPECT_EQ(lines[CommentLine(1) - 1], u"一般図");
  EXPECT_EQ(lines[WidthLine(1, 0) - 1], u"0");
  EXPECT_EQ(lines[WidthLine(1, 1) - 1], u"-1");
  EXPECT_EQ(lines[WidthLine(1, 255) - 1], u"30000");
  EXPECT_EQ(lines[265 - 1], u"30000");  // table 1 ends on line 265
  EXPECT_EQ(lines[266 - 1], u"");       // table 2's comment
  EXPECT_EQ(lines[4892 - 1], u"last");  // table 20 starts on line 4892
  EXPECT_EQ(lines[WidthLine(20, 17) - 1], u"25");
}

// A width outside -1..30000 becomes -1 and not the nearest limit: 30001 gives -1. Text that is no
// number gives 0, which is within the range and so stays 0. A leading space is accepted, a
// trailing one makes the text no number, and $ introduces hexadecimal, so $1F is 31.
TEST(settings_file_test, width_lines_are_clamped_when_read) {
  struct Row {
    std::u16string text;
    int32_t width;
  };
  const Row rows[] = {{u"30001", -1}, {u"-2", -1}, {u"30000", 30000}, {u"0", 0}, {u"-1", -1},
                      {u"abc", 0},    {u"", 0},    {u" 25", 25},      {u"25 ", 0}, {u"$1F", 31}};
  for (const Row& row : rows) {
    std::vector<std::u16string> lines = FullFile();
    lines[WidthLine(2, 7) - 1] = row.text;
    TSettings s;
    ApplySettingsLines(lines, s);
    EXPECT_EQ(s.LayTbl[2].lay[7], row.width) << std::string(row.text.begin(), row.text.end());
  }
}

// Any number outside the range falls back to table 1, not to the nearest one: 21 gives 1, not 20.
TEST(settings_file_test, selected_table_outside_1_to_20_gives_1) {
  struct Row {
    std::u16string text;
    int32_t layN;
  };
  const Row rows[] = {{u"0", 1}, {u"21", 1}, {u"text", 1}, {u"20", 20}, {u"5", 5}, {u"-3", 1}};
  for (const Row& row : rows) {
    std::vector<std::u16string> lines = FullFile();
    lines[7] = row.text;
    TSettings s;
    ApplySettingsLines(lines, s);
    EXPECT_EQ(s.LayN, row.layN);
  }
}

TEST(settings_file_test, check_boxes_read_as_truth_values) {
  std::vector<std::u16string> lines = FullFile();
  lines[3] = u"1";
  lines[4] = u"ON";
  lines[5] = u"0";
  lines[6] = u" 1";  // no trimming
  TSettings s;
  ApplySettingsLines(lines, s);
  EXPECT_TRUE(s.Kinds.Points);
  EXPECT_TRUE(s.Kinds.Dimensions);
  EXPECT_FALSE(s.Kinds.Solids);
  EXPECT_FALSE(s.Kinds.AnyColour);
}

// A negative position is kept as it stands. A line that is present but no number gives 0, while
// the default of 50 is for a missing line or file.
TEST(settings_file_test, window_position_is_not_clamped) {
  std::vector<std::u16string> lines = FullFile();
  lines[0] = u"-5000";
  lines[1] = u"x";
  TSettings s;
  ApplySettingsLines(lines, s);
  EXPECT_EQ(s.Fmx, -5000);
  EXPECT_EQ(s.Fmy, 0);
}

TEST(settings_file_test, short_file_fills_what_it_has) {
  std::vector<std::u16string> lines(100, u"7");
  lines[2] = u"D:\\env\\";
  lines[8] = u"comment";
  TSettings s;
  ApplySettingsLines(lines, s);
  EXPECT_EQ(s.Fmx, 7);
  EXPECT_EQ(s.LayN, 7);
  EXPECT_EQ(s.ImportFolder, u"D:\\env\\");
  EXPECT_EQ(s.LayTbl[1].Comment, u"comment");
  for (size_t i = 0; i < 91; ++i) EXPECT_EQ(s.LayTbl[1].lay[i], 7) << i;
  for (size_t i = 91; i < 256; ++i) EXPECT_EQ(s.LayTbl[1].lay[i], -1) << i;
  EXPECT_EQ(s.LayTbl[2].lay[0], -1);
}

TEST(settings_file_test, lines_after_the_last_table_are_ignored) {
  std::vector<std::u16string> lines = FullFile();
  lines.resize(6000, u"123");
  TSettings s;
  ApplySettingsLines(lines, s);
  EXPECT_EQ(s.LayTbl[20].lay[255], -1);
  EXPECT_EQ(s.LayTbl[20].Comment, u"");
}

// The range is enforced on writing as well as on reading, so a bad value in memory never reaches
// the file.
TEST(settings_file_test, out_of_range_widths_in_memory_are_written_as_minus_1) {
  TSettings s;
  s.LayTbl[4].lay[9] = 40000;
  s.LayTbl[4].lay[10] = -7;
  const std::vector<std::u16string> lines = SettingsLines(s);
  EXPECT_EQ(lines[WidthLine(4, 9) - 1], u"-1");
  EXPECT_EQ(lines[WidthLine(4, 10) - 1], u"-1");
}

TEST(settings_file_test, a_line_break_in_a_comment_cannot_shift_the_layout) {
  TSettings s;
  s.LayTbl[1].Comment = u"two\r\nlines";
  s.LayTbl[1].lay[0] = 5;
  const std::vector<std::u16string> lines = SettingsLines(s);
  // Each of the two break characters becomes one space. Written as they are, they would add a
  // line: "lines" would be read as width 0, giving 0, and the 5 would move on to width 1.
  EXPECT_EQ(lines[CommentLine(1) - 1], u"two  lines");
  std::u16string joined;
  for (const std::u16string& line : lines) joined += line + u"\r\n";
  const std::vector<std::u16string> reread = rtl::SplitLines(joined);
  EXPECT_EQ(reread.size(), 5151u);  // 5148 before the kept size
  TSettings back;
  ApplySettingsLines(reread, back);
  EXPECT_EQ(back.LayTbl[1].lay[0], 5);
}

TEST(settings_file_test, saved_file_is_utf8_with_mark_and_crlf_and_reads_back) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  TSettings s;
  s.Fmx = 640;
  s.Fmy = -20;
  s.ImportFolder = u"C:\\Jww\\環境\\";
  s.Kinds.Dimensions = true;
  s.Kinds.AnyColour = true;
  s.LayN = 3;
  s.LayTbl[3].Comment = u"③ 外壁 0.5mm";
  s.LayTbl[3].lay[1 * 16 + 2] = 25;
  s.LayTbl[17].lay[255] = 0;
  rtl::FileError error;
  ASSERT_TRUE(SaveDatFile(file, s, error)) << error.message;

  const std::string bytes = ReadBytes(folder / "k805.dat");
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(3, 10), "640\r\n-20\r\n");
  // Table 20's last width, then the kept size: none (the file ended with it before).
  EXPECT_EQ(bytes.substr(bytes.size() - 13), "-1\r\n0\r\n0\r\n0\r\n");
  // Counts only full CR LF pairs. As many pairs as lines means that the last line is ended too.
  size_t breaks = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) breaks += (bytes[i] == '\r' && bytes[i + 1] == '\n');
  EXPECT_EQ(breaks, 5151u);  // 5148 before the kept size

  TSettings back;
  ReadSettingsFile(file, back);
  EXPECT_EQ(back.Fmx, 640);
  EXPECT_EQ(back.Fmy, -20);
  EXPECT_EQ(back.ImportFolder, s.ImportFolder);
  EXPECT_FALSE(back.Kinds.Points);
  EXPECT_TRUE(back.Kinds.Dimensions);
  EXPECT_FALSE(back.Kinds.Solids);
  EXPECT_TRUE(back.Kinds.AnyColour);
  EXPECT_EQ(back.LayN, 3);
  EXPECT_EQ(back.LayTbl[3].Comment, s.LayTbl[3].Comment);
  for (int t = 1; t <= 20; ++t) EXPECT_EQ(back.LayTbl[t].lay, s.LayTbl[t].lay) << t;
}

TEST(settings_file_test, file_in_the_ansi_code_page_is_read) {
  TempFolder folder;
  // "50", "60", the folder "C:\図面\" in code page 932, then the check boxes and table 2.
  WriteBytes(folder / "k805.dat", "50\r\n60\r\nC:\\\x90\x7D\x96\xCA\\\r\n0\r\n0\r\n0\r\n0\r\n2\r\n");
  TSettings s;
  ReadSettingsFile(folder.File("k805.dat"), s);
  EXPECT_EQ(s.Fmy, 60);
  EXPECT_EQ(s.ImportFolder, u"C:\\図面\\");
  EXPECT_EQ(s.LayN, 2);
}

// Memory holds 22 while the disk holds 11, so a save that got through in spite of the failing step
// would show in the bytes and in the final read.
TEST(settings_file_test, failed_save_keeps_the_old_file) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  TSettings s;
  s.LayTbl[1].lay[0] = 11;
  ASSERT_TRUE(SettingsSaved(file, s));
  const std::string before = ReadBytes(folder / "k805.dat");

  s.LayTbl[1].lay[0] = 22;
  for (rtl::WriteStep failing : {rtl::WriteStep::Create, rtl::WriteStep::Write, rtl::WriteStep::Flush,
                                 rtl::WriteStep::Close, rtl::WriteStep::Rename}) {
    rtl::FileError error;
    {
      // The hook fails the chosen step each time it comes up, so the copy of the previous file
      // fails as well as the settings file. That is why a single entry is expected below, with no
      // k805.dat.bak beside it.
      HookGuard guard([failing](rtl::WriteStep step, int) { return step == failing; });
      EXPECT_FALSE(SaveDatFile(file, s, error));
    }
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(ReadBytes(folder / "k805.dat"), before);
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      (void)entry;
      ++entries;
    }
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
  }
  TSettings back;
  ReadSettingsFile(file, back);
  EXPECT_EQ(back.LayTbl[1].lay[0], 11);
}

TEST(settings_file_test, save_into_a_missing_folder_fails_and_says_so) {
  TempFolder folder;
  TSettings s;
  rtl::FileError error;
  EXPECT_FALSE(SaveDatFile(folder.File("no-such-folder/k805.dat"), s, error));
  EXPECT_NE(error.message.find("k805.dat"), std::string::npos) << error.message;
}

// Whatever the bytes, the selected table must stay within 1..20 and each width within -1..30000.
// The fixed seed repeats the same files on every run.
TEST(settings_file_test, random_bytes_read_as_values_within_their_ranges) {
  TempFolder folder;
  std::mt19937 random(805);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(static_cast<size_t>(random() % 60000), '\0');
    for (char& b : bytes) {
      // Mostly digits and line breaks, so that many lines parse; the rest anything at all.
      const unsigned r = random() % 16;
      // Of 16 values, 8 give a digit, 3 a line break and 5 an arbitrary byte.
      b = r < 8 ? static_cast<char>('0' + random() % 10) : r < 11 ? '\n' : static_cast<char>(random());
    }
    // The rounds take turns: a UTF-8 mark, a UTF-16 little-endian mark, and no mark added, so that
    // the same kind of noise goes through different decodings.
    if (round % 3 == 0) bytes.insert(0, "\xEF\xBB\xBF");
    if (round % 3 == 1) bytes.insert(0, "\xFF\xFE");
    WriteBytes(folder / "k805.dat", bytes);
    TSettings s;
    ReadSettingsFile(folder.File("k805.dat"), s);
    EXPECT_GE(s.LayN, 1);
    EXPECT_LE(s.LayN, 20);
    for (int t = 1; t <= 20; ++t) {
      for (int32_t w : s.LayTbl[t].lay) ASSERT_TRUE(w >= -1 && w <= 30000) << w;
    }
  }
}
