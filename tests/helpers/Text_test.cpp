// Truth values and texts: cutting and searching by 0-based positions, blanks, half-width units.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "helpers/MyFunc.h"

namespace {

constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

// Keeps one char per UTF-16 unit, so only ASCII stays readable in a failure message: 真 (U+771F)
// shrinks to the byte 0x1F. The result is for messages and is never compared.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST(text_to_bool_test, knows_the_words_for_true_in_any_case) {
  // Each prefix of TRUE counts, down to a single T, and so does the full-width １ (U+FF11) beside
  // the ASCII 1.
  const std::u16string trueWords[] = {u"T", u"TR", u"TRU", u"TRUE", u"1", u"１", u"○", u"ON",
                                      u"真", u"正", u"true", u"on", u"t", u"tRuE", u"On"};
  for (const std::u16string& text : trueWords) EXPECT_TRUE(TextToBool(text)) << Narrow(text);
  // No trimming, no other words, and "〇" (U+3007) is not the circle "○" (U+25CB).
  const std::u16string falseWords[] = {u"",   u"0",   u"yes", u" TRUE", u" 1", u"1 ",
                                       u"TRUEX", u"OFF", u"F", u"FALSE", u"2", u"11",
                                       u"〇", u"偽", std::u16string(u"T\0", 2)};
  // The last entry is built with length 2 so that its zero unit belongs to the text. A comparison
  // that stopped at the zero would see just "T" and answer true.
  for (const std::u16string& text : falseWords) EXPECT_FALSE(TextToBool(text)) << Narrow(text);
}

TEST(text_to_bool_test, reads_back_what_bool_to_text_writes) {
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
  EXPECT_TRUE(TextToBool(BoolToText(true)));
  EXPECT_FALSE(TextToBool(BoolToText(false)));
}

TEST(case_text_test, maps_ascii_and_leaves_what_has_no_case) {
  EXPECT_EQ(UpperText(u"laywid_0=1"), u"LAYWID_0=1");
  EXPECT_EQ(LowerText(u"C:\\JWW\\A.JWF"), u"c:\\jww\\a.jwf");
  EXPECT_EQ(UpperText(u"１２真○"), u"１２真○");
  EXPECT_EQ(UpperText(u""), u"");
  EXPECT_EQ(LowerText(u""), u"");
}

TEST(text_cut_test, length_and_char_at_count_utf16_units) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"LAYWID_0=1"), 10);
  EXPECT_EQ(TextLength(u"真𠀋"), 3);  // a character outside the basic plane is two units
  EXPECT_EQ(CharAt(u"LAYWID_0=1", 0), u"L");
  EXPECT_EQ(CharAt(u"LAYWID_0=1", 9), u"1");
  // CharAt may cut a pair: index 1 gives the lone first half of 𠀋, 0xD840, not the whole
  // character.
  EXPECT_EQ(CharAt(u"真𠀋", 1), std::u16string(1, u"𠀋"[0]));
}

TEST(text_cut_test, char_at_outside_the_text_is_empty) {
  // The ten units have indexes 0 to 9, so 10 is the first one outside. The two extremes catch
  // index arithmetic that would overflow.
  for (int32_t index : {-1, 10, 11, IntMin, IntMax}) {
    EXPECT_EQ(CharAt(u"LAYWID_0=1", index), u"") << index;
  }
  EXPECT_EQ(CharAt(u"", 0), u"");
}

TEST(text_cut_test, find_text_takes_the_pattern_first) {
  struct Case {
    std::u16string_view pattern;
    std::u16string_view text;
    int32_t expected;
  };
  const Case cases[] = {
      {u"LAYWID_", u"LAYWID_0=1", 0},
      {u"=", u"LAYWID_0=1", 8},
      {u"=", u"LAYWID_01", -1},
      {u"LAYWID_0=1", u"=", -1},  // the order matters
      {u"laywid_", u"LAYWID_0=1", -1},  // exact case
      {u"1", u"1=1", 0},  // the first occurrence
      {u"", u"abc", -1},
      {u"a", u"", -1},
      {u"", u"", -1},
      {u"abcd", u"abc", -1},
  };
  // An empty pattern is never found, not even in an empty text, whereas the standard library's
  // find would give 0 for it.
  for (const Case& c : cases) {
    EXPECT_EQ(FindText(c.pattern, c.text), c.expected)
        << Narrow(c.pattern) << " in " << Narrow(c.text);
  }
}

TEST(text_cut_test, text_from_takes_the_tail) {
  const std::u16string text = u"LAYWID_0=1";
  EXPECT_EQ(TextFrom(text, 8), u"=1");
  EXPECT_EQ(TextFrom(text, 0), text);
  EXPECT_EQ(TextFrom(text, 9), u"1");
  // A negative start counts as 0, while a start at or past the length of 10 leaves nothing.
  EXPECT_EQ(TextFrom(text, -1), text);
  EXPECT_EQ(TextFrom(text, IntMin), text);
  EXPECT_EQ(TextFrom(text, 10), u"");
  EXPECT_EQ(TextFrom(text, 20), u"");
  EXPECT_EQ(TextFrom(text, IntMax), u"");
  EXPECT_EQ(TextFrom(u"", 0), u"");
}

TEST(text_cut_test, text_mid_takes_count_units_from_index) {
  struct Case {
    int32_t index;
    int32_t count;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {7, 1, u"0"},   {0, 6, u"LAYWID"}, {8, 5, u"=1"},       {9, IntMax, u"1"},
      {0, 10, u"LAYWID_0=1"},
      // A negative start moves to 0 and keeps the count.
      {-2, 3, u"LAY"}, {IntMin, 2, u"LA"},
      // Nothing from the end on, nothing for no count.
      {10, 1, u""},   {IntMax, 1, u""},  {3, 0, u""},         {3, -1, u""},
      {3, IntMin, u""},
  };
  // With index 9 and count IntMax the sum would overflow int32_t, so the count has to be held
  // against the one unit left. With index -2 and count 3 the result is "LAY", not the "L" that an
  // end computed as -2 + 3 = 1 would give.
  for (const Case& c : cases) {
    EXPECT_EQ(TextMid(u"LAYWID_0=1", c.index, c.count), c.expected) << c.index << " " << c.count;
  }
  EXPECT_EQ(TextMid(u"", 0, 1), u"");
}

TEST(strip_blanks_test, removes_blanks_and_control_units_anywhere) {
  EXPECT_EQ(StripBlanks(u" a\tb\u3000c "), u"abc");
  EXPECT_EQ(StripBlanks(u""), u"");
  EXPECT_EQ(StripBlanks(u" \t\r\n\u3000"), u"");
  // The literal is split after \x1F because a following c would be read as another hex digit. The
  // length 5 carries the text past its zero unit: a, zero, b, 0x1F, c.
  EXPECT_EQ(StripBlanks(std::u16string(u"a\0b\x1F" u"c", 5)), u"abc");
  // Only those: a no-break space, "!" and a half-width katakana stay.
  EXPECT_EQ(StripBlanks(u"\u00A0!ｱ真"), u"\u00A0!ｱ真");
}

TEST(half_width_test, one_unit_is_printable_ascii_or_half_width_kana) {
  // These are the edges of two ranges, 0x20 to 0x7E and 0xFF61 to 0xFF9F; the full-width list
  // below holds the units just outside them.
  const char16_t halfWidth[] = {u' ', u'!', u'A', u'~', u'\uFF61', u'ｱ', u'\uFF9F'};
  for (char16_t unit : halfWidth) EXPECT_TRUE(IsHalfWidthChar(unit)) << int(unit);
  const char16_t fullWidth[] = {u'\0', u'\x1F', u'\x7F', u'\uFF60', u'\uFFA0', u'１', u'真'};
  for (char16_t unit : fullWidth) EXPECT_FALSE(IsHalfWidthChar(unit)) << int(unit);
}

TEST(half_width_test, a_text_is_compared_as_a_whole_with_the_bounds) {
  const std::u16string_view halfWidth[] = {u" ",       u"A",  u"~",   u"ｱ",
                                           u"\uFF9F", u"AB", u"A真", u"\uFF61x"};
  // A text passes when it sorts between the two bounds of a range, so the first unit mostly
  // decides: "A真" lies between " " and "~" although 真 is full-width.
  for (std::u16string_view text : halfWidth) EXPECT_TRUE(IsHalfWidthChar(text)) << Narrow(text);
  const std::u16string_view notHalfWidth[] = {u"",   u"\x1F",    u"~A", u"\x7F",
                                              u"真", u"\uFF9Fx", u"１"};
  for (std::u16string_view text : notHalfWidth) EXPECT_FALSE(IsHalfWidthChar(text)) << Narrow(text);
}

TEST(surrogate_kind_test, looks_at_the_first_unit_only) {
  const std::u16string pair = u"𠀋";
  EXPECT_EQ(SurrogateKind(pair), 1);
  EXPECT_EQ(SurrogateKind(pair.substr(1)), 2);
  EXPECT_EQ(SurrogateKind(u"a𠀋"), 0);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\uD7FF')), 0);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDBFF})), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, char16_t{0xDC00})), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\uE000')), 0);
  EXPECT_EQ(SurrogateKind(u""), 0);
}

TEST(text_to_buffer_test, copies_and_ends_with_one_zero_unit) {
  std::array<char16_t, 8> buffer;
  // The filler shows how far a write reaches: after three units and the zero, the fifth unit must
  // still be '#'.
  buffer.fill(u'#');
  TextToBuffer(buffer.data(), u"ab真");
  EXPECT_EQ(std::u16string(buffer.data(), 5), std::u16string(u"ab真\0#", 5));
  TextToBuffer(buffer.data(), u"");
  EXPECT_EQ(buffer[0], u'\0');
  // The b is left from the first call, so the empty text wrote its zero unit and nothing more.
  // This check depends on the order of the two calls.
  EXPECT_EQ(buffer[1], u'b');
}
