// Line 5157 of the settings file: whether the write-back keeps curve groups whole. Only "1" is on;
// the line is written only when the choice changed, after lines 5152..5156 as no place when the
// file lacked them; everything else goes back as it was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/SettingsFile.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"

namespace {

using Lines = std::vector<std::u16string>;

// Lines 1..5151 of a file with a kept size, then the lines given (from line 5152 on).
Lines FileWith(const Lines& later) {
  TSettings s;
  s.LayTbl[3].lay[0x15] = 25;
  s.Kept = {{900, 650}, false};
  Lines lines = SettingsLines(s);
  lines.insert(lines.end(), later.begin(), later.end());
  return lines;
}

Lines Later(const Lines& lines) {
  return lines.size() > 5151u ? Lines(lines.begin() + 5151, lines.end()) : Lines{};
}

TSettings Read(const Lines& lines) {
  TSettings s;
  ApplySettingsLines(lines, s);
  return s;
}

const Lines Place = {u"1", u"10", u"20", u"480", u"360"};

Lines Plus(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

}  // namespace

TEST(curve_group_line_test, only_a_1_on_line_5157_is_on) {
  EXPECT_EQ(SettingsCurveGroupLine, 5157);
  struct Row {
    Lines later;
    bool on;
  };
  const Row rows[] = {
      {Plus(Place, {u"1"}), true},
      {Plus(Place, {u"0"}), false},
      {Plus(Place, {u"1", u"later"}), true},
      {{}, false},                      // a file of 5151 lines, as today's
      {Place, false},                   // one that ends before line 5157
      {{u"1", u"2", u"3", u"4", u"5", u"yes"}, false},
      {Plus(Place, {u" 1"}), false},
      {Plus(Place, {u"11"}), false},
      {Plus(Place, {u""}), false},
      {{u"x", u"x", u"x", u"x", u"x", u"1"}, true},  // a broken place leaves the choice alone
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Read(FileWith(row.later)).KeepCurves, row.on) << row.later.size() << " lines";
  }
  EXPECT_FALSE(Read(Lines(100, u"1")).KeepCurves);  // a short file
}

// A run that leaves the choice as read writes every line from 5152 on back as it was.
TEST(curve_group_line_test, an_unchanged_choice_writes_the_lines_back_as_read) {
  for (const Lines& later : {Lines{}, Place, Plus(Place, {u"1"}), Plus(Place, {u"garbage", u"z"}),
                             Lines{u"1", u"2"}}) {
    const Lines file = FileWith(later);
    EXPECT_EQ(SettingsLines(Read(file)), file) << later.size() << " later lines";
  }
}

TEST(curve_group_line_test, a_changed_choice_writes_line_5157_after_no_place_where_lines_lack) {
  struct Row {
    Lines later;  // as read
    bool keep;    // the choice at the save
    Lines written;
  };
  const Row rows[] = {
      {{}, true, {u"0", u"0", u"0", u"0", u"0", u"1"}},
      {{u"1", u"10"}, true, {u"1", u"10", u"0", u"0", u"0", u"1"}},
      {Place, true, Plus(Place, {u"1"})},
      {Plus(Place, {u"garbage", u"later"}), true, Plus(Place, {u"1", u"later"})},
      {Plus(Place, {u"1", u"later"}), false, Plus(Place, {u"0", u"later"})},
  };
  for (const Row& row : rows) {
    TSettings s = Read(FileWith(row.later));
    s.KeepCurves = row.keep;
    const Lines lines = SettingsLines(s);
    EXPECT_EQ(Later(lines), row.written) << row.later.size() << " later lines";
    const TSettings back = Read(lines);
    EXPECT_EQ(back.KeepCurves, row.keep);
    EXPECT_EQ(back.LayTbl[3].lay[0x15], 25);
    EXPECT_EQ(back.Kept, s.Kept);
  }
}

// With the preview opened its five lines come from the run, and the choice follows them.
TEST(curve_group_line_test, follows_the_preview_lines_the_run_writes) {
  TSettings s = Read(FileWith({}));
  s.PreviewOpened = true;
  s.Preview = {true, true, -1200, 30, 640, 480};
  s.KeepCurves = true;
  EXPECT_EQ(Later(SettingsLines(s)), (Lines{u"1", u"-1200", u"30", u"640", u"480", u"1"}));
}

TEST(curve_group_line_test, kept_through_the_file) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  TSettings s;
  s.KeepCurves = true;
  ASSERT_TRUE(SettingsSaved(file, s));
  TSettings opened;
  ReadSettingsFile(file, opened);
  EXPECT_TRUE(opened.KeepCurves);
  opened.KeepCurves = false;
  ASSERT_TRUE(SettingsSaved(file, opened));
  TSettings again;
  ReadSettingsFile(file, again);
  EXPECT_FALSE(again.KeepCurves);
}
