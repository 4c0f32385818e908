// The ANSI code page: code page 932 where the system has none of its own. On Windows the system's
// code page is used, so these tests run there only when it is 932.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/TextFile.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

bool AnsiIsCodePage932() { return rtl::DecodeAnsi(Bytes({0x83, 0x8C})) == u"レ"; }

#define REQUIRE_CODE_PAGE_932()                                            \
  do {                                                                     \
    if (!AnsiIsCodePage932()) GTEST_SKIP() << "ANSI code page is not 932"; \
  } while (false)

struct Row {
  std::u16string text;
  std::string bytes;
};

// Text and bytes that must turn into each other both ways.
TEST(ansi_test, japanese_text_round_trips_through_code_page_932) {
  REQUIRE_CODE_PAGE_932();
  const Row rows[] = {
      {u"", ""},
      {u"lg1 100 -2.5", "lg1 100 -2.5"},
      {u"レイヤ", Bytes({0x83, 0x8C, 0x83, 0x43, 0x83, 0x84})},
      {u"ＭＳ ゴシック",
       Bytes({0x82, 0x6C, 0x82, 0x72, 0x20, 0x83, 0x53, 0x83, 0x56, 0x83, 0x62, 0x83, 0x4E})},
      {u"ｱ", Bytes({0xB1})},                       // half-width katakana: one byte
      {u"\\~", Bytes({0x5C, 0x7E})},               // ASCII, not the yen sign and the overline
      {u"ソ表", Bytes({0x83, 0x5C, 0x95, 0x5C})},  // trail bytes that look like '\'
      {u"k805－レイヤ→線幅変換",
       Bytes({0x6B, 0x38, 0x30, 0x35, 0x81, 0x7C, 0x83, 0x8C, 0x83, 0x43, 0x83,
              0x84, 0x81, 0xA8, 0x90, 0xFC, 0x95, 0x9D, 0x95, 0xCF, 0x8A, 0xB7})},
      {std::u16string(u"A\0レ\0", 4), Bytes({0x41, 0x00, 0x83, 0x8C, 0x00})},  // NUL passes
      {u"ch \"①\"", Bytes({0x63, 0x68, 0x20, 0x22, 0x87, 0x40, 0x22})},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::EncodeAnsi(row.text), row.bytes) << testing::PrintToString(row.bytes);
    EXPECT_EQ(rtl::DecodeAnsi(row.bytes), row.text) << testing::PrintToString(row.bytes);
  }
}

// Many short runs of both kinds in one call: nothing is lost or doubled at their edges.
TEST(ansi_test, long_mixed_text_round_trips) {
  REQUIRE_CODE_PAGE_932();
  std::u16string text;
  for (int i = 0; i < 2000; ++i)
    text += u"ly" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u" レイヤ名\\ｱ\r\n";
  EXPECT_EQ(rtl::DecodeAnsi(rtl::EncodeAnsi(text)), text);
}

TEST(ansi_test, append_keeps_what_is_already_there) {
  REQUIRE_CODE_PAGE_932();
  std::string out = Bytes({0xEF, 0xBB, 0xBF});
  rtl::AppendAnsi(u"ｱ", out);
  EXPECT_EQ(out, Bytes({0xEF, 0xBB, 0xBF, 0xB1}));
}

// What Windows does with the characters and bytes that code page 932 has no plain place for. The
// build for other systems converts with a table taken from Windows, so the same rows hold for both.

// Each unit that code page 932 cannot hold is one '?': a surrogate pair gives two.
TEST(ansi_test, characters_outside_code_page_932_become_one_question_mark_per_unit) {
  REQUIRE_CODE_PAGE_932();
  const Row rows[] = {
      {u"A\U0001F600B", "A??B"},
      {u"\U0001F600\U0001F600", "????"},
      {u"A한B", "A?B"},
      {u"\uFFFD", "?"},
      {std::u16string{char16_t(0xD800), u'A'}, "?A"},  // lone high surrogate
      {std::u16string{u'A', char16_t(0xDC00)}, "A?"},  // lone low surrogate
      {std::u16string{u'A', char16_t(0xD800)}, "A?"},  // high surrogate at the end
      {std::u16string{char16_t(0xD800), u'レ'}, Bytes({0x3F, 0x83, 0x8C})},
      {u"レ\U0001F600イ", Bytes({0x83, 0x8C, 0x3F, 0x3F, 0x83, 0x43})},
      // Characters that other tables put into code page 932 and Windows does not.
      {u"\u2212\u2014\u2016\u301C\u203E", "?????"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::EncodeAnsi(row.text), row.bytes) << testing::PrintToString(row.bytes);
  }
}

// Windows writes some characters as a similar one ("best fit"), and a character that has several
// places in the code page always in the same one.
TEST(ansi_test, characters_are_written_where_windows_writes_them) {
  REQUIRE_CODE_PAGE_932();
  const Row rows[] = {
      {u"éÀ²©", "eA2c"},                                      // best fits in ASCII
      {u"¥", "\\"},                                           // the yen sign: the byte 5C
      {u"«¬µ", Bytes({0x81, 0xE1, 0x81, 0xCA, 0x83, 0xCA})},  // best fits in two bytes: ≪￢μ
      {u"ゔ", Bytes({0x83, 0x94})},                           // hiragana vu as katakana ヴ
      {u"\u0080\uF8F0\uF8F3", Bytes({0x80, 0xA0, 0xFF})},     // the single bytes of their own
      {u"～―∥－", Bytes({0x81, 0x60, 0x81, 0x5C, 0x81, 0x61, 0x81, 0x7C})},
      {u"≒∵", Bytes({0x81, 0xE0, 0x81, 0xE6})},            // JIS X 0208 before NEC's row 13
      {u"Ⅰ", Bytes({0x87, 0x54})},                         // NEC's row 13 before IBM's
      {u"ⅰ纊", Bytes({0xFA, 0x40, 0xFA, 0x5C})},           // IBM's before NEC's selection
      {u"\uE000\uE757", Bytes({0xF0, 0x40, 0xF9, 0xFC})},  // the user-defined area
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::EncodeAnsi(row.text), row.bytes) << testing::PrintToString(row.bytes);
  }
}

// Every byte reads as something. A lead byte takes the next byte with it, whatever it is, but for
// NUL; a pair that means nothing, and a lead byte left alone, read as U+30FB ("・").
TEST(ansi_test, every_byte_reads_as_windows_reads_it) {
  REQUIRE_CODE_PAGE_932();
  const Row rows[] = {
      {u"A\u0080B", Bytes({0x41, 0x80, 0x42})},
      {u"\uF8F3レ", Bytes({0xFF, 0x83, 0x8C})},
      {u"\uF8F0\uF8F1イ", Bytes({0xA0, 0xFD, 0x83, 0x43})},
      {u"A・", Bytes({0x41, 0x83})},                // lead byte cut off by the end
      {u"・A", Bytes({0x83, 0x0A, 0x41})},          // the line feed goes with the lead byte
      {u"・\nA", Bytes({0x83, 0x0D, 0x0A, 0x41})},  // so does a carriage return
      {std::u16string(u"・\0A", 3), Bytes({0x83, 0x00, 0x41})},  // NUL stays
      {u"・・・", Bytes({0x83, 0x7F, 0x83, 0xFD, 0x81, 0x20})},  // trail bytes of no pair
      {u"・", Bytes({0x85, 0x40})},                              // a row with no character
      {u"纊纊", Bytes({0xED, 0x40, 0xFA, 0x5C})},                // one character in two places
      {u"\uE000\uE757", Bytes({0xF0, 0x40, 0xF9, 0xFC})},        // the user-defined area
      {u"ャ・", Bytes({0x83, 0x83, 0x8C})},  // a lead byte as trail byte; 8C is left alone
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::DecodeAnsi(row.bytes), row.text) << testing::PrintToString(row.bytes);
  }
}

// The files are cut into lines after decoding, so a line feed that a lead byte took with it ends
// no line: both builds see the same lines.
TEST(ansi_test, lines_are_cut_after_decoding) {
  REQUIRE_CODE_PAGE_932();
  rtl::TextEncoding encoding = rtl::TextEncoding::Utf8;
  const std::u16string text = rtl::DecodeText(Bytes({0x6C, 0x67, 0x31, 0x83, 0x0A, 0x6C, 0x79, 0x32,
                                                     0x0D, 0x0A, 0x6C, 0x63, 0x33, 0x0D, 0x0A}),
                                              encoding);
  EXPECT_EQ(encoding, rtl::TextEncoding::Ansi);
  EXPECT_EQ(rtl::SplitLines(text), (std::vector<std::u16string>{u"lg1・ly2", u"lc3"}));
}

}  // namespace

#ifdef _WIN32
// The decoder widens ASCII lines itself and hands the others to the system: what it gives must be
// what the system gives for the whole text, in any code page, for lines of every mix (a lead byte
// that takes the line feed, a line feed first or last, ASCII between lead bytes).
TEST(ansi_test, decoding_gives_what_the_system_gives_for_the_whole_text) {
  static constexpr unsigned char alphabet[] = {'a', '1', ' ', '\n', '\n', '\r', 0x83, 0x8C,
                                               0x81, 0x40, 0x5C, 0xA0, 0xFD, 0x82, 0xE0, 0x7F};
  uint32_t state = 805;
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const auto size = static_cast<size_t>(1 + round * 37 % 3000);
    while (bytes.size() < size) {
      state = state * 1103515245u + 12345u;
      const unsigned char b = alphabet[(state >> 16) % sizeof alphabet];
      // Mostly plain lines, as in a drawing, with now and then a line of other bytes.
      if (b >= 0x80 && (state >> 8) % 4 != 0) continue;
      bytes.push_back(static_cast<char>(b));
    }
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                          nullptr, 0);
    std::wstring expected(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected.data(),
                        units);
    const std::u16string got = rtl::DecodeAnsi(bytes);
    ASSERT_EQ(std::wstring(got.begin(), got.end()), expected) << "round " << round;
  }
}
#endif
