// The window's kept size: three lines after the tables, which a reader of only the first 5148
// lines never sees, and which the window makes fit whatever screen it opens on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/SettingsFile.h"
#include "converter/WindowSize.h"

namespace {

using Lines = std::vector<std::u16string>;

TSettings WithTables() {
  TSettings s;
  s.Fmx = 120;
  s.LayN = 4;
  s.LayTbl[4].Comment = u"外壁";
  s.LayTbl[4].lay[0x13] = 35;
  s.LayTbl[20].lay[255] = 0;
  return s;
}

Lines FileWithSize(const std::u16string& width, const std::u16string& height,
                   const std::u16string& maximised) {
  Lines lines = SettingsLines(TSettings{});
  lines.resize(SettingsFileLines);
  lines.insert(lines.end(), {width, height, maximised});
  return lines;
}

bool SameTables(const TLayerTables& a, const TLayerTables& b) {
  for (int32_t t = 1; t <= LayerTableCount; ++t) {
    if (a[t].lay != b[t].lay || a[t].Comment != b[t].Comment) return false;
  }
  return true;
}

TKeptSize Read(const Lines& lines) {
  TSettings s;
  ApplySettingsLines(lines, s);
  return s.Kept;
}

}  // namespace

TEST(kept_size_test, the_three_lines_round_trip) {
  TSettings s = WithTables();
  s.Kept = {{1280, 900}, true};
  const Lines lines = SettingsLines(s);
  ASSERT_EQ(lines.size(), 5151u);
  EXPECT_EQ(Lines(lines.begin() + 5148, lines.end()), (Lines{u"1280", u"900", u"1"}));
  TSettings back;
  ApplySettingsLines(lines, back);
  EXPECT_EQ(back.Kept, s.Kept);
  EXPECT_TRUE(SameTables(back.LayTbl, s.LayTbl));
  EXPECT_EQ(SettingsLines(back), lines);
}

TEST(kept_size_test, a_file_of_5148_lines_keeps_no_size) {
  Lines lines = SettingsLines(WithTables());
  lines.resize(SettingsFileLines);
  TSettings s;
  ApplySettingsLines(lines, s);
  EXPECT_EQ(s.Kept, TKeptSize{});
  EXPECT_EQ(s.LayTbl[4].lay[0x13], 35);
  // Saved again, it gains the three lines, saying "no size".
  const Lines saved = SettingsLines(s);
  EXPECT_EQ(Lines(saved.begin() + 5148, saved.end()), (Lines{u"0", u"0", u"0"}));
}

// A program that reads only the first 5148 lines reads the same settings from the new file.
TEST(kept_size_test, a_reader_of_the_first_5148_lines_reads_the_same_tables) {
  TSettings s = WithTables();
  s.Kept = {{1000, 700}, false};
  Lines lines = SettingsLines(s);
  Lines older = SettingsLines(WithTables());
  lines.resize(SettingsFileLines);
  older.resize(SettingsFileLines);
  EXPECT_EQ(lines, older);
  TSettings back;
  ApplySettingsLines(lines, back);
  EXPECT_TRUE(SameTables(back.LayTbl, s.LayTbl));
  EXPECT_EQ(back.Fmx, 120);
  EXPECT_EQ(back.LayN, 4);
}

TEST(kept_size_test, a_size_that_is_not_a_size_reads_as_none) {
  struct Row {
    std::u16string width, height, maximised;
    TKeptSize kept;
  };
  const Row rows[] = {
      {u"800", u"600", u"0", {{800, 600}, false}},
      {u"800", u"600", u"1", {{800, 600}, true}},
      {u"800", u"600", u"2", {{800, 600}, false}},
      {u"800", u"600", u"", {{800, 600}, false}},
      {u"100000", u"1", u"0", {{100000, 1}, false}},  // fitted to the screen later
      {u"100001", u"600", u"0", {{}, false}},
      {u"99999999999", u"600", u"0", {{}, false}},
      {u"-800", u"600", u"0", {{}, false}},
      {u"800", u"-1", u"1", {{}, true}},
      {u"0", u"600", u"0", {{}, false}},
      {u"abc", u"600", u"0", {{}, false}},
      {u"800.5", u"600", u"0", {{}, false}},
      {u"800 ", u"600", u"0", {{}, false}},
      {u"", u"", u"", {{}, false}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Read(FileWithSize(row.width, row.height, row.maximised)), row.kept)
        << "\"" << std::string(row.width.begin(), row.width.end()) << "\" x \""
        << std::string(row.height.begin(), row.height.end()) << "\"";
  }
}

TEST(kept_size_test, a_size_in_memory_out_of_range_is_written_as_none) {
  TSettings s;
  s.Kept = {{-5, 600}, true};
  const Lines lines = SettingsLines(s);
  EXPECT_EQ(Lines(lines.begin() + 5148, lines.end()), (Lines{u"0", u"0", u"1"}));
}

// Lines 5152 onward are reserved for a later version: read as no setting of this one, and
// written back as they were so that a save by this version does not lose them.
TEST(kept_size_test, a_file_of_6000_lines_reads_the_size_and_keeps_the_rest) {
  Lines lines = FileWithSize(u"900", u"650", u"1");
  for (int i = 5152; i <= 6000; ++i) lines.push_back(u"reserved " + std::u16string(1, u'a'));
  lines[5999] = u"last";
  TSettings s;
  ApplySettingsLines(lines, s);
  EXPECT_EQ(s.Kept, (TKeptSize{{900, 650}, true}));
  EXPECT_EQ(SettingsLines(s), lines);
  EXPECT_TRUE(LooksLikeSettingsFile(lines));
}

TEST(kept_size_test, a_short_size_part_reads_what_it_has) {
  Lines lines = FileWithSize(u"900", u"650", u"1");
  lines.resize(5149);  // the width alone: half a size is no size
  EXPECT_EQ(Read(lines), TKeptSize{});
  lines = FileWithSize(u"900", u"650", u"1");
  lines.resize(5150);  // no maximised line
  EXPECT_EQ(Read(lines), (TKeptSize{{900, 650}, false}));
}

TEST(kept_size_test, the_kept_size_is_made_to_fit) {
  const TClientSize minimum{516, 339};
  const TClientSize screen{1920, 1040};
  struct Row {
    TClientSize kept, fitted;
  };
  const Row rows[] = {
      {{}, minimum},                       // no size: the default
      {{800, 0}, minimum},                 // half a size
      {{-800, -600}, minimum},             // negative
      {{800, 600}, {800, 600}},            // fits as it is
      {{516, 339}, {516, 339}},            // the minimum itself
      {{300, 200}, minimum},               // below the minimum
      {{300, 700}, {516, 700}},            // one side below
      {{100000, 100000}, screen},          // huge
      {{1920, 1040}, screen},              // the whole work area
      {{1921, 600}, {1920, 600}},          // one side too large
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FitWindowSize(row.kept, minimum, screen), row.fitted)
        << row.kept.Width << " x " << row.kept.Height;
  }
  // A screen smaller than the minimum: the minimum wins, as the window cannot be smaller.
  EXPECT_EQ(FitWindowSize({800, 600}, minimum, {400, 300}), minimum);
}

// Without a kept size the window opens showing the whole table, as far as the work area allows
// right of and below its place; a kept size wins over the whole table's.
TEST(kept_size_test, without_a_kept_size_the_window_opens_at_the_whole_tables_size) {
  const TClientSize minimum{516, 339};
  const TClientSize whole{910, 581};
  const TClientSize screen{1920, 1040};
  struct Row {
    const char* what;
    TClientSize kept, room, opened;
  };
  const Row rows[] = {
      {"a first run on a large screen", {}, {1860, 980}, whole},
      {"half a kept size is none", {800, 0}, {1860, 980}, whole},
      {"a kept size wins", {600, 400}, {1860, 980}, {600, 400}},
      {"a kept size below the minimum", {300, 200}, {1860, 980}, minimum},
      {"a kept size takes the work area, not the room", {1900, 1000}, {700, 500}, {1900, 1000}},
      {"too little room across", {}, {700, 980}, {700, 581}},
      {"too little room down", {}, {1860, 500}, {910, 500}},
      {"a place near the corner: the minimum", {}, {100, 50}, minimum},
      {"a place beyond the work area: the minimum", {}, {-300, -200}, minimum},
      {"exactly the room", {}, whole, whole},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(OpeningWindowSize(row.kept, whole, minimum, screen, row.room), row.opened)
        << row.what;
  }
}
