// Case mapping for the user's locale.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/CaseMap.h"

namespace {

struct Row {
  std::u16string lower;
  std::u16string upper;
};

// Pairs that map onto each other both ways.
TEST(case_map_test, ascii_and_full_width_letters_change_case) {
  const Row rows[] = {
      {u"", u""},
      {u"true", u"TRUE"},
      {u"laywid_0=1", u"LAYWID_0=1"},
      {u"ａｂｃｘｙｚ", u"ＡＢＣＸＹＺ"},
      {u"on ｏｎ", u"ON ＯＮ"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::ToUpperCase(row.lower), row.upper);
    EXPECT_EQ(rtl::ToLowerCase(row.upper), row.lower);
  }
}

// Characters without case come back as they went in, in both directions.
TEST(case_map_test, kanji_kana_digits_and_signs_stay) {
  const std::u16string texts[] = {
      u"真正○",
      u"レイヤ→線幅",
      u"ｱｲｳ",
      u"0123456789１２３",
      u"①⑳",
      u" \t-=\"_$",
      u"\U0001F600",
      u"\U00020B9F",                           // beyond the basic plane
      std::u16string{char16_t(0xD800), u'a'},  // a lone surrogate is kept
  };
  for (const std::u16string& text : texts) {
    std::u16string upper = text;
    std::u16string lower = text;
    for (char16_t& c : upper) c = c == u'a' ? u'A' : c;
    EXPECT_EQ(rtl::ToUpperCase(text), upper);
    EXPECT_EQ(rtl::ToLowerCase(text), lower);
  }
}

}  // namespace
