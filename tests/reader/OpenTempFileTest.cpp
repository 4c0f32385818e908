// Reading the exchange file from disk: encodings, line breaks, a missing file, hostile bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rtl/Encoding.h"
#include "reader/ReaderTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own. Open writes the bytes there and reads them back through
// OpenTempFile; the test then looks at the store in r.d and at the working attributes through the
// probe r.p. A test that expects an error message calls OpenTempFile itself, because Open requires
// an empty one.
class open_temp_file_test : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = fs::temp_directory_path() /
              ("k805-reader-" + std::string(info->name()) + "-" + std::to_string(stamp));
    fs::create_directories(folder_);
  }

  void TearDown() override {
    std::error_code ignored;
    // With an error_code, remove_all reports a failure there instead of throwing, so a folder that
    // cannot be deleted does not fail the test.
    fs::remove_all(folder_, ignored);
  }

  // Writes the bytes as JWC_TEMP.TXT and returns its full name.
  std::u16string Write(const std::string& bytes) {
    const fs::path file = folder_ / "JWC_TEMP.TXT";
    // Binary mode matters on Windows: text mode would turn each "\n" into "\r\n" and change the
    // line breaks and the UTF-16 bytes under test. The stream closes when Write returns, before
    // OpenTempFile reads the file.
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.u16string();
  }

  // Reads the bytes through OpenTempFile into r.
  void Open(ReadDrawing& r, const std::string& bytes) {
    rtl::FileError error;
    EXPECT_FALSE(r.d.OpenTempFile(Write(bytes), error));  // false on every path
    EXPECT_EQ(error.message, "");
  }

  fs::path folder_;
};

// The text as UTF-16 bytes, little- or big-endian, without a mark.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t c : text) {
    // U+5730 splits into high 57 and low 30: written 30 57 little-endian, 57 30 big-endian. Units
    // are not checked for pairs, so lone surrogates pass through.
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

const std::u16string sampleText = u"lg1\r\nlgn\u5730\u4E0A\r\nlc3\r\n0 0 100 0\r\n";

void ExpectSample(const ReadDrawing& r) {
  EXPECT_EQ(r.d.LGrpName[1], u"\u5730\u4E0A");
  // A failed ASSERT leaves only this helper, not the calling test; it keeps EntLine[0] from being
  // read when no line was stored.
  ASSERT_EQ(r.d.EntLineN, 1);
  EXPECT_EQ(r.d.EntLine[0].att.LGrp, 1);
  EXPECT_EQ(r.d.EntLine[0].att.Col, 3);
  EXPECT_EQ(r.d.EntLine[0].x2, 100.0);
}

}  // namespace

TEST_F(open_temp_file_test, utf8_mark_sets_moji_code) {
  ReadDrawing r;
  Open(r, "\xEF\xBB\xBF" + rtl::EncodeUtf8(sampleText));
  EXPECT_TRUE(r.d.MojiCode);
  ExpectSample(r);
}

TEST_F(open_temp_file_test, utf16_marks_are_read_and_leave_moji_code_false) {
  for (bool bigEndian : {false, true}) {
    ReadDrawing r;
    Open(r, (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16Bytes(sampleText, bigEndian));
    EXPECT_FALSE(r.d.MojiCode) << (bigEndian ? "big-endian" : "little-endian");
    ExpectSample(r);
  }
}

TEST_F(open_temp_file_test, text_without_a_mark_is_in_the_ansi_code_page) {
  if (rtl::DecodeAnsi("\x92\x6E") != u"\u5730") {
    GTEST_SKIP() << "the ANSI code page of this system is not 932";
  }
  ReadDrawing r;
  // Set beforehand, so that the false below must come from the read and not from the default.
  r.d.MojiCode = true;
  // "lgn" and 地上; a text of ソ表 (their second bytes are a backslash) and 日本語.
  Open(r, "lg1\r\nlgn\x92\x6E\x8F\xE3\r\nlc3\r\n0 0 100 0\r\n"
          "ch 0 0 1 0 \"\x83\x5C\x95\x5C \x93\xFA\x96\x7B\x8C\xEA\r\n");
  EXPECT_FALSE(r.d.MojiCode);
  ExpectSample(r);
  ASSERT_EQ(r.d.EntTextN, 1);
  EXPECT_EQ(r.d.EntText[0].st, u"\u30BD\u8868 \u65E5\u672C\u8A9E");
}

TEST_F(open_temp_file_test, every_kind_of_line_break_ends_a_line) {
  ReadDrawing r;
  // A lone CR, a lone LF, CR LF and empty lines occur here, and the last line has no break at all;
  // it must still give the second element.
  Open(r, "lg1\rly2\nlc3\r\n\r\n0 0 1 0\n\n0 0 2 0");
  EXPECT_EQ(r.p.LGrp(), 1);
  EXPECT_EQ(r.p.Lay(), 2);
  EXPECT_EQ(r.p.Col(), 3);
  EXPECT_EQ(r.d.EntLineN, 2);
}

TEST_F(open_temp_file_test, missing_file_keeps_the_defaults_and_says_why) {
  ReadDrawing r;
  r.d.MojiCode = true;
  const std::u16string name = (folder_ / "NO_SUCH.TXT").u16string();
  rtl::FileError error;
  EXPECT_FALSE(r.d.OpenTempFile(name, error));
  EXPECT_EQ(error.message, "cannot read " + rtl::EncodeUtf8(name) + ": no such file");
  EXPECT_FALSE(r.d.MojiCode);
  EXPECT_EQ(r.d.EntN, 0);
  EXPECT_EQ(r.d.CurCol, 1);
  EXPECT_TRUE(r.p.FlgCol());
  // Without a place for the reason, the call is just as quiet.
  EXPECT_FALSE(r.d.OpenTempFile(name));
}

TEST_F(open_temp_file_test, folder_is_no_file) {
  ReadDrawing r;
  rtl::FileError error;
  r.d.OpenTempFile(folder_.u16string(), error);
  EXPECT_NE(error.message.find("no such file"), std::string::npos) << error.message;
  EXPECT_EQ(r.d.EntN, 0);
}

TEST_F(open_temp_file_test, empty_files_read_nothing) {
  ReadDrawing empty;
  Open(empty, "");
  EXPECT_EQ(empty.d.EntN, 0);
  EXPECT_FALSE(empty.d.MojiCode);
  ReadDrawing markOnly;
  Open(markOnly, "\xEF\xBB\xBF");
  EXPECT_EQ(markOnly.d.EntN, 0);
  EXPECT_TRUE(markOnly.d.MojiCode);
  ReadDrawing blanks;
  Open(blanks, "   \r\n \t \r\n\r\n      ");
  EXPECT_EQ(blanks.d.EntN, 0);
  EXPECT_TRUE(blanks.p.FlgLGrp());
}

TEST_F(open_temp_file_test, nul_bytes_are_dropped_from_lines) {
  ReadDrawing r;
  const char bytes[] = "l\0c3\r\n0 0\0 1 0\r\n\0\r\n";
  // The length is given because a string built from the pointer alone would end at the first NUL,
  // after "l"; the minus one leaves out the literal's closing NUL.
  Open(r, std::string(bytes, sizeof bytes - 1));
  EXPECT_EQ(r.p.Col(), 3);
  ASSERT_EQ(r.d.EntLineN, 1);
  EXPECT_EQ(r.d.EntLine[0].x2, 1.0);
}

TEST_F(open_temp_file_test, megabyte_lines) {
  const std::string longText(1 << 20, 'a');
  std::string manyFields;
  for (int k = 0; k < (1 << 19); ++k) manyFields += "1 ";
  ReadDrawing r;
  Open(r, "ch 0 0 1 0 \"" + longText + "\r\n" + manyFields + "\r\n0 0 1 0\r\n");
  ASSERT_EQ(r.d.EntTextN, 1);
  EXPECT_EQ(r.d.EntText[0].st.size(), longText.size());
  EXPECT_EQ(r.d.EntLineN, 1);  // the line of half a million fields stored nothing
}

TEST_F(open_temp_file_test, line_of_a_thousand_fields) {
  std::string line = "hrgb";
  for (int k = 1; k < 1000; ++k) line.append(" ").append(std::to_string(k));
  ReadDrawing r;
  std::string file = line;
  // append(line, 4) on a std::string starts at index 4, so it drops "hrgb" and keeps " 1 2 ...
  // 999"; given a char pointer it would take the first four characters instead.
  file.append("\r\nsl").append(line, 4).append("\r\n");
  Open(r, file);
  // Field 0 is the keyword and field k holds k, so entry 355 comes from field 356.
  EXPECT_EQ(r.d.RGB[355], 356);
  // Only the first 400 fields count: "sl" with 399 values is a four-corner solid.
  ASSERT_EQ(r.d.EntSld4N, 1);
  EXPECT_EQ(r.d.EntSld4[0].y4, 8.0);
}

TEST_F(open_temp_file_test, invalid_utf8_after_the_mark_becomes_replacement_characters) {
  ReadDrawing r;
  // FF never occurs in UTF-8, and C3 needs a continuation byte where "(" follows. How many
  // replacement characters result is left open; the checks ask for at least one and for the "x"
  // after them.
  Open(r, "\xEF\xBB\xBFlgn\xFF\xC3\x28x\r\nlc3\r\n");
  EXPECT_TRUE(r.d.MojiCode);
  EXPECT_NE(r.d.LGrpName[0].find(u'\uFFFD'), std::u16string::npos);
  EXPECT_EQ(r.d.LGrpName[0].back(), u'x');
  EXPECT_EQ(r.p.Col(), 3);
}

TEST_F(open_temp_file_test, odd_length_utf16_drops_the_last_byte) {
  ReadDrawing r;
  Open(r, "\xFF\xFE" + Utf16Bytes(u"lc3\r\n0 0 1 0", false) + "\x41");
  EXPECT_EQ(r.p.Col(), 3);
  EXPECT_EQ(r.d.EntLineN, 1);
}

TEST_F(open_temp_file_test, lone_surrogates_are_kept_as_text) {
  ReadDrawing r;
  Open(r, "\xFF\xFE" + Utf16Bytes(u"lgn\xD800x\xDC00\r\nBL 0 0 \xDBFF\r\n", false));
  EXPECT_EQ(r.d.LGrpName[0], u"\xD800x\xDC00");
  ASSERT_EQ(r.d.EntBlkN, 1);
  EXPECT_EQ(r.d.EntBlk[0].nam, u"\xDBFF");
}
