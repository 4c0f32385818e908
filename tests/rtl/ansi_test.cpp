// The ANSI code page: code page 932 where the system has none of its own. On Windows the system's
// code page is used, so these tests run there only when it is 932.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/rtl/Encoding.h"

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
    text += u"ly" + std::u16string(1, u'0' + i % 10) + u" レイヤ名\\ｱ\r\n";
  EXPECT_EQ(rtl::DecodeAnsi(rtl::EncodeAnsi(text)), text);
}

TEST(ansi_test, append_keeps_what_is_already_there) {
  REQUIRE_CODE_PAGE_932();
  std::string out = Bytes({0xEF, 0xBB, 0xBF});
  rtl::AppendAnsi(u"ｱ", out);
  EXPECT_EQ(out, Bytes({0xEF, 0xBB, 0xBF, 0xB1}));
}

#ifndef _WIN32
// On Windows the system chooses the replacements; these are ours.

// Each character that code page 932 cannot hold is one '?'; a surrogate pair is one character.
TEST(ansi_test, characters_outside_code_page_932_become_one_question_mark_each) {
  const Row rows[] = {
      {u"A\U0001F600B", "A?B"},
      {u"\U0001F600\U0001F600", "??"},
      {u"A한B", "A?B"},
      {u"\uFFFD", "?"},
      {std::u16string{char16_t(0xD800), u'A'}, "?A"},  // lone high surrogate
      {std::u16string{u'A', char16_t(0xDC00)}, "A?"},  // lone low surrogate
      {std::u16string{u'A', char16_t(0xD800)}, "A?"},  // high surrogate at the end
      {std::u16string{char16_t(0xD800), u'レ'}, Bytes({0x3F, 0x83, 0x8C})},
      {u"レ\U0001F600イ", Bytes({0x83, 0x8C, 0x3F, 0x83, 0x43})},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::EncodeAnsi(row.text), row.bytes) << testing::PrintToString(row.bytes);
  }
}

// A byte that does not decode is one U+FFFD, and decoding goes on with the next byte.
TEST(ansi_test, invalid_bytes_become_fffd_and_decoding_goes_on) {
  const Row rows[] = {
      {u"A\uFFFDB", Bytes({0x41, 0x80, 0x42})},
      {u"\uFFFDレ", Bytes({0xFF, 0x83, 0x8C})},
      {u"A\uFFFD", Bytes({0x41, 0x83})},   // lead byte cut off by the end
      {u"\uFFFD\n", Bytes({0x83, 0x0A})},  // lead byte before a line feed
      {u"\uFFFD\uFFFDイ", Bytes({0xA0, 0xFD, 0x83, 0x43})},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(rtl::DecodeAnsi(row.bytes), row.text) << testing::PrintToString(row.bytes);
  }
}
#endif

}  // namespace
