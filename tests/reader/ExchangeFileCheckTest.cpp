// The strict check of the exchange file: which lines are the host's, which texts are its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "exchange/ExchangeFileCheck.h"
#include "exchange/FieldSplitter.h"
#include "helpers/NumberFields.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"
#include "reader/ReaderTestSupport.h"
#include "support/ExchangeLines.h"

namespace {

namespace fs = std::filesystem;

// A file's text as the tool reads it.
std::u16string Decoded(const std::string& bytes) {
  rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
  return rtl::DecodeText(bytes, encoding);
}

std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string Printable(std::u16string_view line) { return rtl::EncodeUtf8(line); }

}  // namespace

TEST(number_fields_test, a_number_reads_as_what_it_says) {
  for (const std::u16string_view real :
       {u"0", u"-0", u"0.0", u"-0.0", u".5", u"0.", u"5.", u"1E-5", u"-2e3", u"+7", u"12000",
        u"1e300", u"0e9", u"000", u"0.000001", u"-1500"}) {
    EXPECT_TRUE(IsRealText(real)) << Printable(real);
  }
  for (const std::u16string_view notReal :
       {u"", u"-", u".", u"abc", u"1,5", u"1e", u"1e+", u"INF", u"NAN", u"1e999", u"0x1F", u"$1",
        u"--1", u"1 ", u"0..0", u"0e", u"\uFF11"}) {
    EXPECT_FALSE(IsRealText(notReal)) << Printable(notReal);
  }
  for (const std::u16string_view integer :
       {u"0", u"-1", u"42", u"$FF", u"0x1F", u"x10", u"-$10", u"000", u"2147483647", u"-2147483648",
        u"$0", u"0x0", u" 25", u"$00000000"}) {
    EXPECT_TRUE(IsIntegerText(integer)) << Printable(integer);
  }
  for (const std::u16string_view notInteger :
       {u"", u"-", u"4.5", u"abc", u"2147483648", u"1e3", u"$123456789", u"$000000000", u"0x", u"$",
        u"25 ", u"0.0", u"- 1"}) {
    EXPECT_FALSE(IsIntegerText(notInteger)) << Printable(notInteger);
  }
}

// Every rule with a line the host writes: the reader stores from it what the last column says.
TEST(exchange_file_check_test, the_hosts_lines_count_and_the_reader_takes_them) {
  struct Row {
    std::u16string line;
    int32_t elements;
  };
  const Row rows[] = {
      {u"hq", 0},
      {u"hd", 0},
      {u"hk 0", 0},
      {u"hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0.5", 0},
      {u"hzs 420 297", 0},
      {u"hn 0 0 12000 9000", 0},
      {u"hcw 2 2.5 3 3.5 4 5 6 7 8 10", 0},
      {u"hch 2 2.5 3 3.5 4 5 6 7 8 10", 0},
      {u"hcd 0 0 0 0 0.5 0.5 1 1 1 1", 0},
      {u"hcc 1 1 2 2 3 3 4 4 5 5", 0},
      {u"hrgb 0 0 0 0 0 0 0 255", 0},
      {u"lg0 2", 0},
      {u"lgA", 0},
      {u"lyf 1", 0},
      {u"lc3", 0},
      {u"lc10 12632256", 0},
      {u"lt1", 0},
      {u"lw25", 0},
      {u"pn2", 0},
      {u"cn3", 0},
      {u"cn0 5 5 1 2", 0},
      {u"cc1", 0},
      {u"hhp7", 0},
      {u"hhp15ci", 0},
      {u"hp12ln 100 200", 0},
      {u"hp3- 1 2", 0},
      {u"0 0 100 0", 1},
      {u"  -1.5 2E3 .5 0", 1},
      {u"ci 8000 4500 450", 1},
      {u"ci 2900 100 900 0 90 1 0", 1},
      {u"ch 4000 6000 5 0 \"\u30EA\u30D3\u30F3\u30B0 and more", 1},
      {u"cs 8800 -1450 5 0 \"", 1},
      {u"c2 0 0 1 0 \"x", 1},
      {u"pt 0 -1500", 1},
      {u"pt 12000 -1500 2 0 3", 1},
      {u"BL 3000 3000 \u30AD\u30C3\u30C1\u30F3", 1},
      {u"sl 13000 5000 15000 5500", 1},
      {u"sl 0 0 1 0 1 1", 1},
      {u"sl 0 0 1 0 1 1 0 1", 1},
      {u"sc 14000 8000 800 1 0 0 360 5", 1},
      {u"se 14000 8000 500 1 0 0 360 0", 1},
      {u"so 14000 8000 400 1 0 0 360 200", 1},
      {u"sg 14000 8000 400 1 0 90 180 200", 1},
      {std::u16string(u"l\0c3", 4), 0},  // the reader drops control characters; so does the check
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(IsExchangeLine(row.line)) << Printable(row.line);
    EXPECT_TRUE(LooksLikeExchangeFile(u"\r\n" + row.line + u"\r\n")) << Printable(row.line);
    EXPECT_EQ(ReadDrawing(row.line).d.EntN, row.elements) << Printable(row.line);
  }
}

// Near misses: a count the host never writes, a field that is no number, a keyword that is not
// quite one, and the lines without a number.
TEST(exchange_file_check_test, near_misses_do_not_count) {
  for (const std::u16string line :
       {u"", u"   ", u"hq 1", u"hdx", u"HD", u"hk", u"hk x", u"hk 0 x", u"hs 1 1 1", u"hzs 420",
        u"hzs 420 abc", u"hcw 2 2.5", u"hcc 1 1 2 2 3 3 4 4 5 5.5", u"hrgb 1 2 3",
        u"hrgb 0 0 0 0 0 0 0 2.5", u"lg", u"lgG", u"lg10", u"lg1 x", u"lg1 2 3", u"lc", u"lcx",
        u"lc3 5", u"lc10 x", u"lt", u"lw5 5", u"lw2.5", u"lw$5", u"pn", u"cn0 5 5 1",
        u"cn3 5 5 1 2", u"cn0 5 5 1 2.5", u"cc9", u"cc12", u"hhp", u"hhpx", u"hhp7x", u"hp 1 2",
        u"hp100 1 2", u"hp1 1", u"hp1x 1 2", u"hp1 1 y", u"0 0 100", u"0 0 100 0 0", u"0 0 100 x",
        u"0 0 1,5 0", u"1 2 3 INF", u"ci 0 0", u"ci 0 0 5 1", u"ci 0 0 5 0 90 1 x",
        u"ci 0 0 5 0 90 1 0 x", u"ci 0 0 x", u"ch 0 0 5 \"text", u"ch 0 0 x 0 \"t", u"pt 1",
        u"pt 1 2 3", u"pt 1 2 1 0 3.5", u"pt 1 2 1 0 3 x", u"BL 0 0", u"BL x 0 name", u"sl 0 0 1",
        u"sl 0 0 1 0 1", u"sl 0 0 1 0 1 1 0 1 x", u"sc 0 0 1 1 0 0 360 5.5", u"so 0 0 1 1 0 0 360",
        u"xx 0 0 1", u"\uFF10 \uFF10 \uFF11 \uFF10",
        // The host's lines that carry no number.
        u"file=C:\\JWW\\a.jww", u"lgn\u4E00\u822C\u56F3", u"lyn\u58C1",
        u"cn\"$\uFF2D\uFF33 \u660E\u671D", u"bz", u"pl", u"msg", u"#", u"z1", u"z5"}) {
    EXPECT_FALSE(IsExchangeLine(line)) << Printable(line);
  }
}

// A file of the lines without a number is not enough; any one line with its numbers is.
TEST(exchange_file_check_test, one_well_formed_line_makes_the_file_the_hosts) {
  const std::u16string noNumbers =
      u"file=C:\\JWW\\a.jww\r\nbz\r\nlgn\u4E00\u822C\u56F3\r\nlyn\u58C1\r\npl\r\n#"
      u"\r\nmsg\r\nz1\r\n";
  EXPECT_FALSE(LooksLikeExchangeFile(noNumbers));
  for (const std::u16string element : {u"ci 0 0 5", u"0 0 100 0", u"pt 1 2", u"hk 0", u"hq"}) {
    EXPECT_TRUE(LooksLikeExchangeFile(noNumbers + element)) << Printable(element);
    EXPECT_TRUE(LooksLikeExchangeFile(element + u"\n" + noNumbers)) << Printable(element);
  }
}

// Each text is decoded as the tool would read it from a file.
TEST(exchange_file_check_test, empty_files_and_letters_are_not_the_hosts) {
  const std::u16string english =
      u"Dear Mr Tanaka,\r\n\r\nThank you for your letter of 3 May. The drawings for the second "
      u"floor will follow next week.\r\n\r\nYours sincerely,\r\nJohn Smith\r\n";
  const std::u16string japanese =
      u"\u7530\u4E2D\u69D8\r\n\r\n\u3044\u3064\u3082\u304A\u4E16\u8A71\u306B\u306A\u3063\u3066"
      u"\u304A\u308A\u307E\u3059\u3002\u56F3\u9762\u306F\u6765\u9031\u304A\u9001\u308A\u3057"
      u"\u307E\u3059\u3002\r\n\r\n\u5C71\u7530\r\n";
  const std::string files[] = {
      "",
      "\xEF\xBB\xBF",
      "\xFF\xFE",
      "\xFE\xFF",
      "\r\n\r\n",
      " \t \r\n",
      rtl::EncodeUtf8(english),
      "\xEF\xBB\xBF" + rtl::EncodeUtf8(english),
      Utf16Le(english),
      rtl::EncodeAnsi(japanese),
      "\xEF\xBB\xBF" + rtl::EncodeUtf8(japanese),
      Utf16Le(japanese),
  };
  for (const std::string& bytes : files) {
    EXPECT_FALSE(LooksLikeExchangeFile(Decoded(bytes))) << testing::PrintToString(bytes);
  }
}

// 1000 strings of random bytes of random lengths (fixed seed), some after a byte-order mark.
TEST(exchange_file_check_test, random_bytes_are_not_the_hosts) {
  std::mt19937 random(805);
  const std::string marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (int round = 0; round < 1000; ++round) {
    std::string bytes = marks[round % 4];
    const size_t length = random() % 4096;
    for (size_t k = 0; k < length; ++k) bytes += static_cast<char>(random() & 0xFF);
    ASSERT_FALSE(LooksLikeExchangeFile(Decoded(bytes))) << "round " << round;
  }
}

// The drawings the tests and the demo convert, and the fuzzers' drawings: every file passes. Every
// line of the host's drawings (not of the fuzzers', which hold odd lines on purpose) is an exchange
// line or one of the lines without a number: the rules leave none of the host's lines out.
TEST(exchange_file_check_test, every_drawing_on_disk_is_the_hosts) {
  const fs::path source = K805_SOURCE_DIR;
  std::vector<fs::path> files = {source / "demo" / "JWC_TEMP.TXT"};
  for (const fs::path& folder :
       {source / "tests" / "package" / "data", source / "fuzz" / "corpus" / "fuzz_exchange"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const fs::path extension = entry.path().extension();
      if (extension == ".txt" || extension == ".TXT") files.push_back(entry.path());
    }
  }
  ASSERT_GE(files.size(), 11u);
  for (const fs::path& file : files) {
    std::string bytes;
    rtl::FileError error;
    ASSERT_TRUE(rtl::ReadFileBytes(rtl::DecodeUtf8(file.string()), bytes, error)) << error.message;
    const std::u16string text = Decoded(bytes);
    EXPECT_TRUE(LooksLikeExchangeFile(text)) << file;
    if (file.parent_path().filename() == "fuzz_exchange") continue;
    for (const std::u16string& line : rtl::SplitLines(text)) {
      EXPECT_TRUE(IsHostsLine(line)) << file << ": " << Printable(line);
    }
  }
}

// The drawings that the tests of the reader, the conversion, the window and the batch command
// hand over, and what k805 writes back.
TEST(exchange_file_check_test, every_drawing_of_the_tests_is_the_hosts) {
  for (const std::u16string text : {
           u"lg1\r\nly2\r\nlc3\r\nlt1\r\nlw5\r\n0 0 100 0\r\n",
           u"hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw25\r\n0 0 100 0\r\n",
           u"hd\r\n",
           u"hq\r\n",
           u"lw1\r\npt 5 5\r\n",
           u"lg3\nlyA\nlw7\n0 0 10 0\n",
           u"lg2\nly5\nlw1\n0 0 10 0\nci 0 0 5\nci 0 0 5 0 90 1 0\n",
           u"lw4\nlg2\nly5\nmsg\n0 0 100 0\nlg1\nly1\ncs 0 0 1 0 \"100\n",
           u"lg1\rly2\nlc3\r\n\r\n0 0 1 0\n\n0 0 2 0",
           u"hq\r\nfile=C:\\JWW\\a.jww\r\nhk 0\r\nhzs 420 297\r\nhn 0 0 12000 9000\r\n",
       }) {
    EXPECT_TRUE(LooksLikeExchangeFile(text)) << Printable(text);
  }
}
