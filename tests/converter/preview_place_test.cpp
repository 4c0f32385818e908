// The preview's place: five lines after the kept size, read all together or not at all, written
// back as they were by a run that never opens the preview; and the place made to fit the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/SettingsFile.h"
#include "converter/WindowSize.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"

namespace {

using Lines = std::vector<std::u16string>;

// Lines 1..5151 of a file with a kept size, then the lines given.
Lines FileWith(const Lines& later) {
  TSettings s;
  s.Fmx = -300;
  s.LayTbl[7].lay[0x2A] = 50;
  s.Kept = {{900, 650}, false};
  Lines lines = SettingsLines(s);
  lines.insert(lines.end(), later.begin(), later.end());
  return lines;
}

Lines From(const Lines& lines, size_t first) {
  return first < lines.size() ? Lines(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end())
                              : Lines{};
}

TSettings Read(const Lines& lines) {
  TSettings s;
  ApplySettingsLines(lines, s);
  return s;
}

constexpr size_t FirstPreviewLine = 5151;  // line 5152, counted from 0

}  // namespace

TEST(preview_place_test, the_five_lines_round_trip) {
  TSettings s = Read(FileWith({}));
  s.PreviewOpened = true;
  s.Preview = {true, true, -1200, 30, 640, 480};
  const Lines lines = SettingsLines(s);
  ASSERT_EQ(lines.size(), 5156u);
  EXPECT_EQ(From(lines, FirstPreviewLine), (Lines{u"1", u"-1200", u"30", u"640", u"480"}));
  const TSettings back = Read(lines);
  EXPECT_EQ(back.Preview, s.Preview);
  EXPECT_EQ(back.Kept, s.Kept);
  EXPECT_FALSE(back.PreviewOpened);  // read, not opened
  EXPECT_EQ(SettingsLines(back), lines);
  // Through the file itself.
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  ASSERT_TRUE(SettingsSaved(file, s));
  TSettings opened;
  ReadSettingsFile(file, opened);
  EXPECT_EQ(opened.Preview, s.Preview);
}

// Anything but five good lines is a preview that was closed, at the default place.
TEST(preview_place_test, lines_that_are_not_a_place_read_as_closed_at_no_place) {
  struct Row {
    Lines lines;
    TPreviewPlace place;
  };
  const TPreviewPlace none;
  const Row rows[] = {
      {{u"1", u"10", u"20", u"480", u"360"}, {true, true, 10, 20, 480, 360}},
      {{u"0", u"10", u"20", u"480", u"360"}, {false, true, 10, 20, 480, 360}},
      {{u"1", u"-1000000", u"1000000", u"1", u"100000"}, {true, true, -1000000, 1000000, 1, 100000}},
      {{u"1", u"-1000001", u"20", u"480", u"360"}, none},
      {{u"1", u"10", u"1000001", u"480", u"360"}, none},
      {{u"1", u"10", u"99999999999", u"480", u"360"}, none},
      {{u"1", u"10", u"20", u"0", u"360"}, none},
      {{u"1", u"10", u"20", u"480", u"-360"}, none},
      {{u"1", u"10", u"20", u"100001", u"360"}, none},
      {{u"1", u"10", u"20", u"480", u"360.5"}, none},
      {{u"1", u"ten", u"20", u"480", u"360"}, none},
      {{u"1", u"10", u"", u"480", u"360"}, none},
      {{u"1", u"10", u"20", u"480 ", u"360"}, none},
      {{u"2", u"10", u"20", u"480", u"360"}, none},
      {{u"", u"10", u"20", u"480", u"360"}, none},
      {{u"yes", u"10", u"20", u"480", u"360"}, none},
      {{u"", u"", u"", u"", u""}, none},
  };
  for (const Row& row : rows) {
    const TSettings s = Read(FileWith(row.lines));
    EXPECT_EQ(s.Preview, row.place) << std::string(row.lines[0].begin(), row.lines[0].end()) << " "
                                    << std::string(row.lines[1].begin(), row.lines[1].end()) << " "
                                    << std::string(row.lines[3].begin(), row.lines[3].end());
    EXPECT_EQ(s.Kept, (TKeptSize{{900, 650}, false}));
  }
}

// A file that ends before line 5156 has no place, however good its lines are, and the save of a
// run that never opens the preview gives back exactly the lines it read.
TEST(preview_place_test, a_shorter_file_has_no_place_and_is_written_back_as_it_was) {
  const Lines five = {u"1", u"10", u"20", u"480", u"360"};
  for (size_t n = 0; n < five.size(); ++n) {
    const Lines lines = FileWith(Lines(five.begin(), five.begin() + static_cast<std::ptrdiff_t>(n)));
    const TSettings s = Read(lines);
    EXPECT_EQ(s.Preview, TPreviewPlace{}) << n << " lines";
    EXPECT_EQ(SettingsLines(s), lines) << n << " lines";
  }
  // Older files too: 5148 lines gain the kept size's three lines, no more.
  Lines old = FileWith({});
  old.resize(5148);
  EXPECT_EQ(SettingsLines(Read(old)).size(), 5151u);
}

TEST(preview_place_test, a_run_that_never_opens_the_preview_writes_back_what_it_read) {
  const Lines rows[] = {
      {u"1", u"10", u"20", u"480", u"360"},
      {u"1", u"10", u"20", u"480", u"360", u"reserved", u"", u"last"},
      {u"garbage", u"\u30d7\u30ec\u30d3\u30e5\u30fc", u"", u"-0", u"0x10", u"more"},
      {u"0", u"0", u"0", u"0", u"0"},
  };
  for (const Lines& later : rows) {
    const Lines lines = FileWith(later);
    TSettings s = Read(lines);
    s.LayTbl[7].lay[0x2A] = 70;  // the tables change, the preview's lines do not
    const Lines saved = SettingsLines(s);
    EXPECT_EQ(From(saved, FirstPreviewLine), later);
    EXPECT_EQ(saved[8 + 6 * 257 + 1 + 0x2A], u"70");
  }
}

// Once opened, the five lines come from the record; the reserved lines after them, and every
// line before them, stay as they were.
TEST(preview_place_test, a_run_that_opens_the_preview_writes_its_place_and_keeps_the_rest) {
  struct Row {
    Lines later, written;  // read from line 5152 on; written from line 5152 on
  };
  const Row rows[] = {
      {{}, {u"0", u"-5", u"6", u"300", u"200"}},
      {{u"1", u"10"}, {u"0", u"-5", u"6", u"300", u"200"}},
      {{u"1", u"10", u"20", u"480", u"360"}, {u"0", u"-5", u"6", u"300", u"200"}},
      {{u"x", u"y", u"z", u"w", u"v", u"reserved", u"last"},
       {u"0", u"-5", u"6", u"300", u"200", u"reserved", u"last"}},
  };
  for (const Row& row : rows) {
    const Lines lines = FileWith(row.later);
    TSettings s = Read(lines);
    s.PreviewOpened = true;
    s.Preview = {false, true, -5, 6, 300, 200};
    const Lines saved = SettingsLines(s);
    EXPECT_EQ(From(saved, FirstPreviewLine), row.written);
    EXPECT_EQ(Lines(saved.begin(), saved.begin() + 5151), Lines(lines.begin(), lines.begin() + 5151));
  }
}

// A record with no place, or one out of range, is written as the reader would take it.
TEST(preview_place_test, a_place_out_of_range_is_written_as_none) {
  const TPreviewPlace rows[] = {
      {true, false, 10, 20, 480, 360},
      {true, true, 10, 20, 0, 360},
      {true, true, 10, 20, 480, 100001},
      {true, true, -1000001, 20, 480, 360},
  };
  for (const TPreviewPlace& place : rows) {
    TSettings s;
    s.PreviewOpened = true;
    s.Preview = place;
    const Lines saved = SettingsLines(s);
    EXPECT_EQ(From(saved, FirstPreviewLine), (Lines{u"0", u"0", u"0", u"0", u"0"}));
    EXPECT_EQ(Read(saved).Preview, TPreviewPlace{});
  }
}

TEST(preview_place_test, the_place_is_made_to_fit_the_work_area) {
  const TScreenRect work{0, 0, 1920, 1040};
  const TClientSize size{500, 400};
  struct Row {
    const char* name;
    std::optional<TScreenRect> kept;
    TScreenRect main, place;
  };
  const Row rows[] = {
      {"none: right of the main window", {}, {100, 50, 700, 500}, {700, 50, 1200, 450}},
      {"none: exactly fits on the right", {}, {100, 50, 1420, 500}, {1420, 50, 1920, 450}},
      {"none: left where the right is full", {}, {800, 80, 1600, 500}, {300, 80, 800, 480}},
      {"none: over it at the right edge", {}, {200, 90, 1800, 900}, {1420, 90, 1920, 490}},
      {"none: the main window's top kept on the screen", {}, {100, 900, 700, 1040},
       {700, 640, 1200, 1040}},
      {"none: main window above the screen", {}, {100, -300, 700, 100}, {700, 0, 1200, 400}},
      {"a place of no size is none", TScreenRect{5, 5, 5, 5}, {100, 50, 700, 500},
       {700, 50, 1200, 450}},
      {"kept, fits", TScreenRect{30, 40, 630, 440}, {100, 50, 700, 500}, {30, 40, 630, 440}},
      {"kept, off the right", TScreenRect{1800, 40, 2400, 440}, {}, {1320, 40, 1920, 440}},
      {"kept, on a screen gone to the left", TScreenRect{-1500, -200, -900, 300}, {},
       {0, 0, 600, 500}},
      {"kept, below", TScreenRect{10, 2000, 310, 2200}, {}, {10, 840, 310, 1040}},
      {"kept, larger than the screen", TScreenRect{-10, -10, 3000, 2000}, {}, work},
      {"kept, far away", TScreenRect{-1000000, 1000000, -999000, 1000500}, {},
       {0, 540, 1000, 1040}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FitPreviewPlace(row.kept, size, row.main, work), row.place) << row.name;
  }
  // A work area away from the origin, as a second screen has it.
  const TScreenRect second{-1280, 100, 0, 1124};
  EXPECT_EQ(FitPreviewPlace(TScreenRect{10, 10, 410, 310}, size, {}, second),
            (TScreenRect{-400, 100, 0, 400}));
  EXPECT_EQ(FitPreviewPlace({}, size, {-1000, 200, -600, 500}, second),
            (TScreenRect{-600, 200, -100, 600}));
  // A default size larger than the work area is shrunk to it.
  EXPECT_EQ(FitPreviewPlace({}, {4000, 3000}, {0, 0, 100, 100}, work), work);
}
