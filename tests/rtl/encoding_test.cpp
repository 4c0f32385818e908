// Byte-order marks, UTF-8 and UTF-16.
#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using rtl::TextEncoding;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

struct DecodeRow {
  std::string bytes;
  std::u16string text;
};

// Does each maximal ill-formed subpart give exactly one U+FFFD, and nothing valid get lost?
TEST(encoding_test, utf8_decoder_replaces_each_maximal_invalid_subpart) {
  const DecodeRow rows[] = {
      {"", u""},
      {"A", u"A"},
      {Bytes({0xE3, 0x83, 0xAC}), u"レ"},
      {Bytes({0xC2, 0x80}), u"\u0080"},
      {Bytes({0xDF, 0xBF}), u"\u07FF"},
      {Bytes({0xEF, 0xBF, 0xBF}), u"\uFFFF"},
      {Bytes({0xF0, 0x9F, 0x98, 0x80}), u"\U0001F600"},
      {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), u"\U0010FFFF"},
      {Bytes({0x41, 0x00, 0x42}), std::u16string(u"A\0B", 3)},
      {Bytes({0x80}), u"\uFFFD"},                                      // lone continuation
      {Bytes({0xC0, 0x80}), u"\uFFFD\uFFFD"},                          // overlong NUL
      {Bytes({0xC1, 0xBF}), u"\uFFFD\uFFFD"},                          // overlong
      {Bytes({0xE0, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD"},              // overlong
      {Bytes({0xF0, 0x80, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong
      {Bytes({0xED, 0xA0, 0x80}), u"\uFFFD\uFFFD\uFFFD"},              // surrogate D800
      {Bytes({0xED, 0xBF, 0xBF}), u"\uFFFD\uFFFD\uFFFD"},              // surrogate DFFF
      {Bytes({0xF4, 0x90, 0x80, 0x80}), u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {Bytes({0xF5, 0x80}), u"\uFFFD\uFFFD"},
      {Bytes({0xFF, 0x41}), u"\uFFFDA"},
      {Bytes({0xE3, 0x83, 0x41}), u"\uFFFDA"},  // cut short by 'A'
      {Bytes({0xF0, 0x9F, 0x98, 0x41}), u"\uFFFDA"},
      {Bytes({0xE3, 0x83}), u"\uFFFD"},  // cut short by the end
      {Bytes({0xF0, 0x9F}), u"\uFFFD"},
      {Bytes({0xE3, 0xE3, 0x83, 0xAC}), u"\uFFFDレ"},
      // The example of the Unicode standard for U+FFFD substitution.
      {Bytes({0x61, 0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2, 0x62, 0x80, 0x63, 0x80, 0xBF, 0x64}),
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
  };
  for (const DecodeRow& row : rows) {
    EXPECT_EQ(rtl::DecodeUtf8(row.bytes), row.text) << testing::PrintToString(row.bytes);
  }
}

// The ASCII fast path copies eight bytes at a time: does it hand over cleanly at every offset?
TEST(encoding_test, utf8_decoder_switches_between_ascii_and_other_runs_at_any_offset) {
  for (size_t prefix = 0; prefix < 20; ++prefix) {
    const std::string ascii(prefix, 'x');
    const std::string bytes = ascii + Bytes({0xE3, 0x83, 0xAC}) + ascii + Bytes({0xFF}) + ascii;
    const std::u16string wide(prefix, u'x');
    EXPECT_EQ(rtl::DecodeUtf8(bytes), wide + u"レ" + wide + u"\uFFFD" + wide) << prefix;
  }
}

struct EncodeRow {
  std::u16string text;
  std::string bytes;
};

TEST(encoding_test, utf8_encoder_writes_pairs_as_one_character_and_lone_surrogates_as_fffd) {
  const EncodeRow rows[] = {
      {u"", ""},
      {u"lg1", "lg1"},
      {std::u16string(u"A\0B", 3), Bytes({0x41, 0x00, 0x42})},
      {u"\u0080", Bytes({0xC2, 0x80})},
      {u"\u07FF", Bytes({0xDF, 0xBF})},
      {u"レイヤ", Bytes({0xE3, 0x83, 0xAC, 0xE3, 0x82, 0xA4, 0xE3, 0x83, 0xA4})},
      {u"\U0001F600", Bytes({0xF0, 0x9F, 0x98, 0x80})},
      {u"\U0010FFFF", Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
      {std::u16string{char16_t(0xD800)}, Bytes({0xEF, 0xBF, 0xBD})},
      {std::u16string{char16_t(0xDC00)}, Bytes({0xEF, 0xBF, 0xBD})},
      // The edges of the surrogate ranges: D7FF and E000 are characters, DBFF and DFFF halves.
      {u"\uD7FF", Bytes({0xED, 0x9F, 0xBF})},
      {u"\uE000", Bytes({0xEE, 0x80, 0x80})},
      {std::u16string{char16_t(0xDBFF)}, Bytes({0xEF, 0xBF, 0xBD})},
      {std::u16string{char16_t(0xDFFF)}, Bytes({0xEF, 0xBF, 0xBD})},
      {std::u16string{char16_t(0xD83D), u'A'}, Bytes({0xEF, 0xBF, 0xBD, 0x41})},
      {std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
       Bytes({0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD})},
  };
  for (const EncodeRow& row : rows) {
    EXPECT_EQ(rtl::EncodeUtf8(row.text), row.bytes) << testing::PrintToString(row.bytes);
  }
}

TEST(encoding_test, utf8_append_keeps_what_is_already_there) {
  std::string out = "hd\r\n";
  rtl::AppendUtf8(u"レ", out);
  EXPECT_EQ(out, "hd\r\n" + Bytes({0xE3, 0x83, 0xAC}));
}

TEST(encoding_test, utf8_round_trip_of_every_basic_plane_character_and_a_pair) {
  std::u16string text;
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) text.push_back(static_cast<char16_t>(c));
  }
  text += u"\U0001F600";
  EXPECT_EQ(rtl::DecodeUtf8(rtl::EncodeUtf8(text)), text);
}

struct MarkRow {
  std::string bytes;
  TextEncoding encoding;
  std::u16string text;
};

// The mark names the encoding and never shows up in the text.
TEST(encoding_test, byte_order_mark_names_the_encoding) {
  const MarkRow rows[] = {
      {Bytes({0xEF, 0xBB, 0xBF, 0x41}), TextEncoding::Utf8, u"A"},
      {Bytes({0xEF, 0xBB, 0xBF}), TextEncoding::Utf8, u""},
      {Bytes({0xEF, 0xBB, 0xBF, 0xE3, 0x83, 0xAC}), TextEncoding::Utf8, u"レ"},
      {Bytes({0xEF, 0xBB, 0xBF, 0xFF, 0x41, 0xE3}), TextEncoding::Utf8, u"\uFFFDA\uFFFD"},
      {Bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF}), TextEncoding::Utf8,
       u"\uFEFF"},  // one mark only
      {Bytes({0xFF, 0xFE, 0x41, 0x00, 0xEC, 0x30}), TextEncoding::Utf16LE, u"Aレ"},
      {Bytes({0xFF, 0xFE}), TextEncoding::Utf16LE, u""},
      {Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), TextEncoding::Utf16LE, u"A"},  // odd byte dropped
      {Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), TextEncoding::Utf16LE, u"\U0001F600"},
      {Bytes({0xFE, 0xFF, 0x00, 0x41, 0x30, 0xEC}), TextEncoding::Utf16BE, u"Aレ"},
      {Bytes({0xFE, 0xFF, 0x00, 0x41, 0x00}), TextEncoding::Utf16BE, u"A"},  // odd byte dropped
      {Bytes({0xFE, 0xFF, 0x00, 0x00, 0x00, 0x0D}), TextEncoding::Utf16BE,
       std::u16string(u"\0\r", 2)},
      {"lg1", TextEncoding::Ansi, u"lg1"},
      {"", TextEncoding::Ansi, u""},
  };
  for (const MarkRow& row : rows) {
    TextEncoding encoding = TextEncoding::Ansi;
    if (row.encoding == TextEncoding::Ansi) encoding = TextEncoding::Utf8;  // must be overwritten
    EXPECT_EQ(rtl::DecodeText(row.bytes, encoding), row.text) << testing::PrintToString(row.bytes);
    EXPECT_EQ(encoding, row.encoding) << testing::PrintToString(row.bytes);
  }
}

// UTF-16 units are the units of our texts: a lone surrogate is kept, not replaced.
TEST(encoding_test, utf16_keeps_lone_surrogates) {
  TextEncoding encoding = TextEncoding::Ansi;
  const std::u16string little =
      rtl::DecodeText(Bytes({0xFF, 0xFE, 0x00, 0xD8, 0x41, 0x00}), encoding);
  EXPECT_EQ(little, (std::u16string{char16_t(0xD800), u'A'}));
  const std::u16string big = rtl::DecodeText(Bytes({0xFE, 0xFF, 0xDC, 0x00}), encoding);
  EXPECT_EQ(big, std::u16string{char16_t(0xDC00)});
}

}  // namespace
