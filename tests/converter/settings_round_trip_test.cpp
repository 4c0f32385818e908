// The settings file written and read back, on random settings from fixed seeds: every value the
// window can hold comes back as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "converter/SettingsFile.h"
#include "platform/rtl/Encoding.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"

namespace {

class RandomSettings {
 public:
  explicit RandomSettings(uint32_t seed) : random_(seed) {}

  TSettings Next() {
    TSettings s;
    s.Fmx = Position();
    s.Fmy = Position();
    s.ImportFolder = Text(300);
    s.Kinds.Points = Chance(2);
    s.Kinds.Dimensions = Chance(2);
    s.Kinds.Solids = Chance(2);
    s.Kinds.AnyColour = Chance(2);
    s.LayN = Between(1, LayerTableCount);
    for (int32_t t = 1; t <= LayerTableCount; ++t) {
      s.LayTbl[t].Comment = Text(80);
      for (int32_t& width : s.LayTbl[t].lay) width = Width();
    }
    return s;
  }

 private:
  bool Chance(int32_t oneIn) { return Between(1, oneIn) == 1; }
  int32_t Between(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
  }

  // Anywhere on any screen, the ends of the range included.
  int32_t Position() {
    switch (Between(0, 5)) {
      case 0:
        return std::numeric_limits<int32_t>::min();
      case 1:
        return std::numeric_limits<int32_t>::max();
      case 2:
        return Between(-3000, 3000);
      default:
        return Between(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
  }

  // Mostly -1 and the common widths; the ends of the range come up too.
  int32_t Width() {
    switch (Between(0, 5)) {
      case 0:
        return KeepWidth;
      case 1:
        return Chance(2) ? 0 : MaxWidth;
      case 2:
        return Between(1, 100);
      default:
        return Between(KeepWidth, MaxWidth);
    }
  }

  // A line's worth of text: anything but a line break or half a surrogate pair, which no text box
  // hands over. Blanks at either end, tabs, a NUL, byte-order marks and characters beyond the basic
  // plane are all in.
  std::u16string Text(int32_t maxLength) {
    static const std::u16string pieces[] = {
        u"a",      u"Z",          u"0",          u"-",      u" ",      u"\t",
        u"\\",     u":",          u"\"",         u",",      u"=",      std::u16string(1, u'\0'),
        u"\uFEFF", u"\u00E9",     u"\u7DDA",     u"\u5E45", u"\uFF2D", u"\u30EC",
        u"\u3000", u"\U0001F600", u"\U00020B9F", u"\uFFFD", u"\u2028"};
    const int32_t length = Between(0, maxLength);
    std::u16string text;
    for (int32_t k = 0; k < length; ++k) text += pieces[Between(0, std::size(pieces) - 1)];
    return text;
  }

  std::mt19937 random_;
};

std::string Readable(const std::u16string& text) { return rtl::EncodeUtf8(text); }

void ExpectSameSettings(const TSettings& back, const TSettings& s) {
  EXPECT_EQ(back.Fmx, s.Fmx);
  EXPECT_EQ(back.Fmy, s.Fmy);
  EXPECT_EQ(back.ImportFolder, s.ImportFolder) << Readable(s.ImportFolder);
  EXPECT_EQ(back.Kinds.Points, s.Kinds.Points);
  EXPECT_EQ(back.Kinds.Dimensions, s.Kinds.Dimensions);
  EXPECT_EQ(back.Kinds.Solids, s.Kinds.Solids);
  EXPECT_EQ(back.Kinds.AnyColour, s.Kinds.AnyColour);
  EXPECT_EQ(back.LayN, s.LayN);
  for (int32_t t = 1; t <= LayerTableCount; ++t) {
    EXPECT_EQ(back.LayTbl[t].Comment, s.LayTbl[t].Comment)
        << "table " << t << ": " << Readable(s.LayTbl[t].Comment);
    EXPECT_EQ(back.LayTbl[t].lay, s.LayTbl[t].lay) << "table " << t;
  }
}

}  // namespace

TEST(settings_round_trip_test, random_settings_come_back_as_written) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  RandomSettings random(805);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const TSettings s = random.Next();
    rtl::FileError error;
    ASSERT_TRUE(SaveDatFile(file, s, error)) << error.message;
    TSettings back;
    back.LayN = 99;  // what was there before must not matter
    ReadSettingsFile(file, back);
    ExpectSameSettings(back, s);
    if (testing::Test::HasFailure()) break;  // one round's report is enough to go on
  }
}

// Writing what was read gives the same bytes: the file is a fixed point of read-then-write.
TEST(settings_round_trip_test, saving_what_was_read_gives_the_same_file) {
  TempFolder folder;
  RandomSettings random(1805);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(SettingsSaved(folder.File("first.dat"), random.Next()));
    TSettings back;
    ReadSettingsFile(folder.File("first.dat"), back);
    ASSERT_TRUE(SettingsSaved(folder.File("second.dat"), back));
    EXPECT_TRUE(ReadBytes(folder / "first.dat") == ReadBytes(folder / "second.dat"));
  }
}
