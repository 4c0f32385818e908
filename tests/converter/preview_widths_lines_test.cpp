// How the preview draws widths, kept on lines 5158..5160 after the preview's place and line 5157:
// each line read on its own (another text is the default), written back as read until its value
// changes, and a save past the end of what was read fills the lines between with their "none".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/SettingsFile.h"

namespace {

using Lines = std::vector<std::u16string>;

constexpr size_t FirstLaterLine = 5151;  // line 5152, counted from 0

// Lines 1..5151 of a file with a kept size, then the lines given.
Lines FileWith(const Lines& later) {
  TSettings s;
  s.LayTbl[3].lay[0x11] = 35;
  s.Kept = {{900, 650}, true};
  Lines lines = SettingsLines(s);
  lines.insert(lines.end(), later.begin(), later.end());
  return lines;
}

// The first n lines of such a file.
Lines FirstLines(size_t n) {
  Lines lines = FileWith({});
  lines.resize(n);
  return lines;
}

TSettings Read(const Lines& lines) {
  TSettings s;
  ApplySettingsLines(lines, s);
  return s;
}

Lines Later(const Lines& lines) {
  return lines.size() > FirstLaterLine ? Lines(lines.begin() + FirstLaterLine, lines.end()) : Lines{};
}

const Lines Place = {u"1", u"-40", u"30", u"640", u"480"};

TEST(preview_widths_lines_test, each_line_reads_on_its_own_and_another_text_is_the_default) {
  const TWidthDrawing defaults;
  const struct {
    Lines tail;  // lines 5157 onward
    TWidthDrawing read;
  } rows[] = {
      {{u"1", u"1", u"-3", u"0"}, {TWidthWay::Sheet, -3, false}},
      {{u"0", u"0", u"4", u"1"}, {TWidthWay::Screen, 4, true}},
      {{u"x", u"1", u"-4"}, {TWidthWay::Sheet, -4, true}},       // the file ends at 5159
      {{u"0", u"1"}, {TWidthWay::Sheet, 0, true}},                // ... at 5158
      {{u"0"}, defaults},                                         // ... at 5157
      {{u"0", u"2", u"5", u"no"}, defaults},                      // garbage on every line
      {{u"0", u" 1", u"1.5", u"yes"}, defaults},
      {{u"0", u"", u"-5", u""}, {TWidthWay::Screen, 0, true}},
      {{u"0", u"1", u"２", u"0", u"later"}, {TWidthWay::Sheet, 0, false}},
  };
  for (const auto& row : rows) {
    Lines later = Place;
    later.insert(later.end(), row.tail.begin(), row.tail.end());
    const TSettings s = Read(FileWith(later));
    EXPECT_EQ(s.PreviewWidths, row.read) << row.tail.size() << " lines after the place";
    // A run that changes none of them writes back every line as read, the garbage too.
    EXPECT_EQ(Later(SettingsLines(s)), later);
  }
  // Files that end before the place, at 5151 or at 5148, read the defaults and write nothing more.
  for (const Lines& lines : {FileWith({}), FirstLines(5148),
                             FileWith({u"1", u"2"})}) {
    const TSettings s = Read(lines);
    EXPECT_EQ(s.PreviewWidths, defaults);
    EXPECT_EQ(Later(SettingsLines(s)), Later(lines));
  }
}

TEST(preview_widths_lines_test, a_change_writes_its_line_and_keeps_the_others_as_read) {
  Lines later = Place;
  later.insert(later.end(), {u"1", u"junk", u"2", u"1", u"kept 5161", u"kept 5162"});
  TSettings s = Read(FileWith(later));
  s.PreviewWidths.Step = -1;
  Lines expected = later;
  expected[7] = u"-1";
  EXPECT_EQ(Later(SettingsLines(s)), expected) << "line 5157, the way's junk and the later lines stay";
  s.PreviewWidths.Way = TWidthWay::Sheet;
  s.PreviewWidths.Legend = false;
  expected[6] = u"1";
  expected[8] = u"0";
  const Lines written = SettingsLines(s);
  EXPECT_EQ(Later(written), expected);
  EXPECT_EQ(Read(written).PreviewWidths, s.PreviewWidths);
  EXPECT_EQ(Read(written).Preview, Read(FileWith(later)).Preview);
}

// A file that ends at 5151 (or in the middle of the place) and a change of the legend: the place's
// lines are written as no place, line 5157 as "0", the way and the step as their defaults.
TEST(preview_widths_lines_test, a_save_past_the_end_of_what_was_read_writes_the_lines_between_as_none) {
  const struct {
    Lines later;     // as read
    bool opened;     // the preview was opened in this run
    Lines written;
  } rows[] = {
      {{}, false, {u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0", u"0"}},
      {{u"1", u"5"}, false, {u"1", u"5", u"0", u"0", u"0", u"0", u"0", u"0", u"0"}},
      {Place, false, {u"1", u"-40", u"30", u"640", u"480", u"0", u"0", u"0", u"0"}},
      {{u"1", u"-40", u"30", u"640", u"480", u"1"}, false,
       {u"1", u"-40", u"30", u"640", u"480", u"1", u"0", u"0", u"0"}},
      {{}, true, {u"0", u"7", u"8", u"300", u"200", u"0", u"0", u"0", u"0"}},
  };
  for (const auto& row : rows) {
    TSettings s = Read(FileWith(row.later));
    if (row.opened) {
      s.PreviewOpened = true;
      s.Preview = {false, true, 7, 8, 300, 200};
    }
    s.PreviewWidths.Legend = false;
    const Lines written = SettingsLines(s);
    EXPECT_EQ(Later(written), row.written) << row.later.size() << " lines read after 5151";
    const TSettings back = Read(written);
    EXPECT_EQ(back.PreviewWidths, s.PreviewWidths);
    if (row.later.empty() && !row.opened) {
      EXPECT_EQ(back.Preview, TPreviewPlace{}) << "\"0\" five times is no place";
    }
  }
  // The step alone, from a file of 5148 lines: the kept size is written too, then the lines up to
  // the step.
  TSettings s = Read(FirstLines(5148));
  s.PreviewWidths.Step = 3;
  const Lines written = SettingsLines(s);
  ASSERT_EQ(written.size(), 5159u);
  EXPECT_EQ(written[5157], u"0");
  EXPECT_EQ(written[5158], u"3");
  EXPECT_EQ(Read(written).PreviewWidths.Step, 3);
}

}  // namespace
