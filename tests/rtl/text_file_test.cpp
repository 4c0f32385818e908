// Cutting texts into lines, and loading and saving text files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"
#include "support/TempFolder.h"

namespace {

using rtl::TextEncoding;
using Lines = std::vector<std::u16string>;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

struct CutRow {
  std::u16string text;
  Lines lines;
};

TEST(text_file_test, cr_lf_lone_cr_and_lone_lf_each_end_a_line) {
  const CutRow rows[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb", {u"a", u"b"}},
      {u"a\nb", {u"a", u"b"}},
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
      {u"a\r\n", {u"a"}},  // a break at the very end opens no line
      {u"a\r", {u"a"}},
      {u"a\n", {u"a"}},
      {u"\r\n", {u""}},
      {u"\r", {u""}},
      {u"\r\r\n", {u"", u""}},
      {u"\n\r", {u"", u""}},  // LF CR is two breaks, not one
      {u"a\n\nb\n", {u"a", u"", u"b"}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u" \t\r\n", {u" \t"}},
      {std::u16string(u"a\0b\nc", 5), {std::u16string(u"a\0b", 3), u"c"}},
  };
  for (const CutRow& row : rows) {
    EXPECT_EQ(rtl::SplitLines(row.text), row.lines) << testing::PrintToString(row.text);
  }
}

TEST(text_file_test, line_cutter_gives_views_into_the_text) {
  const std::u16string text = u"lg1\r\nly2";
  rtl::LineCutter cutter(text);
  std::u16string_view line;
  ASSERT_TRUE(cutter.Next(line));
  EXPECT_EQ(line.data(), text.data());
  ASSERT_TRUE(cutter.Next(line));
  EXPECT_EQ(line.data(), text.data() + 5);
  EXPECT_EQ(line, u"ly2");
  EXPECT_FALSE(cutter.Next(line));
  EXPECT_FALSE(cutter.Next(line));  // stays used up
}

// The lines of the byte cutter, which decodes piece by piece, beside those of the whole text
// decoded at once.
Lines CutBytes(const std::string& bytes, TextEncoding& encoding) {
  rtl::ByteLineCutter cutter(bytes);
  encoding = cutter.Encoding();
  Lines lines;
  std::u16string_view line;
  while (cutter.Next(line)) lines.emplace_back(line);
  return lines;
}

Lines DecodeWhole(const std::string& bytes, TextEncoding& encoding) {
  return rtl::SplitLines(rtl::DecodeText(bytes, encoding));
}

// Bytes in which line breaks, lead bytes and their trail bytes fall on every side of the points
// where the cutter ends its pieces (past 64 KiB, at a line feed): a lead byte that takes the line
// feed after it, a CR LF, a lone CR, a UTF-8 sequence cut short.
std::string RandomBytes(uint32_t seed, size_t size) {
  static constexpr unsigned char alphabet[] = {'a', ' ', '1', '\r', '\n', '\n', 0x83, 0x8C,
                                               0x81, 0xE3, 0x82, 0xA0, 0xFD, 0x40, 0xEF, 0xBF};
  std::string bytes;
  bytes.reserve(size);
  uint32_t state = seed;
  while (bytes.size() < size) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(alphabet[(state >> 16) % sizeof alphabet]));
  }
  return bytes;
}

TEST(text_file_test, byte_cutter_gives_the_lines_of_the_whole_decoded_text) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    for (const std::string mark : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
      const std::string bytes = mark + RandomBytes(seed, 200000 + seed);
      TextEncoding pieces = TextEncoding::Ansi;
      TextEncoding whole = TextEncoding::Ansi;
      ASSERT_EQ(CutBytes(bytes, pieces), DecodeWhole(bytes, whole))
          << "seed " << seed << ", mark " << mark.size();
      EXPECT_EQ(pieces, whole);
    }
  }
}

// The bytes given in blocks of a fixed size, the last one shorter.
class Blocks final : public rtl::ByteSource {
 public:
  Blocks(std::string_view bytes, size_t size) : bytes_(bytes), size_(size) {}
  std::string_view NextBlock() override {
    const std::string_view block = bytes_.substr(0, size_);
    bytes_.remove_prefix(block.size());
    return block;
  }

 private:
  std::string_view bytes_;
  size_t size_;
};

Lines CutBlocks(const std::string& bytes, size_t blockSize, TextEncoding& encoding) {
  Blocks blocks(bytes, blockSize);
  rtl::ByteLineCutter cutter(blocks);
  encoding = cutter.Encoding();
  Lines lines;
  std::u16string_view line;
  while (cutter.Next(line)) lines.emplace_back(line);
  return lines;
}

// Blocks end anywhere: inside a CR LF, between a lead byte and its trail byte (or the line feed it
// takes), inside a UTF-8 sequence or the byte-order mark's first block, in lines longer than a
// block. The lines are those of the whole text decoded at once.
TEST(text_file_test, byte_cutter_from_blocks_gives_the_lines_of_the_whole_decoded_text) {
  for (const size_t blockSize : {size_t{3}, size_t{4}, size_t{7}, size_t{64}, size_t{4099},
                                 size_t{65536}, size_t{70001}}) {
    for (const std::string mark : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
      const std::string bytes = mark + RandomBytes(static_cast<uint32_t>(blockSize), 150000);
      TextEncoding blocks = TextEncoding::Ansi;
      TextEncoding whole = TextEncoding::Ansi;
      ASSERT_EQ(CutBlocks(bytes, blockSize, blocks), DecodeWhole(bytes, whole))
          << "blocks of " << blockSize << ", mark " << mark.size();
      EXPECT_EQ(blocks, whole);
    }
  }
  TextEncoding encoding = TextEncoding::Utf8;
  EXPECT_TRUE(CutBlocks("", 4, encoding).empty());
  EXPECT_EQ(CutBlocks("a\r", 1, encoding), Lines{u"a"});
  EXPECT_EQ(CutBlocks("a\r\nb", 2, encoding), (Lines{u"a", u"b"}));
}

// A file read through the reader's blocks, twice over with a rewind, gives its lines both times.
TEST(text_file_test, file_blocks_read_the_file_from_its_start_each_time) {
  TempFolder folder;
  const std::string bytes = RandomBytes(7, 3 * rtl::FileBlocks::BlockSize + 12345);
  {
    std::ofstream out(folder / "big.txt", std::ios::binary);
    out << bytes;
  }
  rtl::FileReader file;
  rtl::FileError error;
  ASSERT_TRUE(file.Open(folder.File("big.txt"), error)) << error.message;
  TextEncoding whole = TextEncoding::Ansi;
  const Lines expected = DecodeWhole(bytes, whole);
  for (int pass = 0; pass < 2; ++pass) {
    rtl::FileBlocks blocks(file);
    rtl::ByteLineCutter cutter(blocks);
    Lines lines;
    std::u16string_view line;
    while (cutter.Next(line)) lines.emplace_back(line);
    EXPECT_FALSE(blocks.Failed());
    ASSERT_EQ(lines, expected) << "pass " << pass;
    ASSERT_TRUE(file.Rewind(error)) << error.message;
  }
}

TEST(text_file_test, byte_cutter_keeps_a_line_whose_line_feed_a_lead_byte_took) {
  // The first line feed past 64 KiB follows a lead byte: the two bytes read as one character and
  // the line runs on past the end of the first piece.
  if (rtl::DecodeAnsi(Bytes({0x83, 0x0A})).size() != 1) GTEST_SKIP() << "no lead byte 83";
  std::string bytes(70000, 'a');
  bytes += "\x83\nbc\r\nd";
  TextEncoding encoding = TextEncoding::Ansi;
  const Lines lines = CutBytes(bytes, encoding);
  ASSERT_EQ(lines, DecodeWhole(bytes, encoding));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 70003u);
  EXPECT_EQ(lines[1], u"d");
}

const Lines SampleLines = {u"hd", u"lg1", u"ch 0 0 1 0 \"レイヤ", u"", u"ｱ\\~"};

TEST(text_file_test, save_as_utf8_writes_the_mark_and_cr_lf_after_every_line) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  rtl::FileError error;
  ASSERT_TRUE(rtl::SaveLines(file, SampleLines, /*utf8=*/true, error)) << error.message;
  const std::string expected = Bytes({0xEF, 0xBB, 0xBF}) + "hd\r\nlg1\r\nch 0 0 1 0 \"" +
                               Bytes({0xE3, 0x83, 0xAC, 0xE3, 0x82, 0xA4, 0xE3, 0x83, 0xA4}) +
                               "\r\n\r\n" + Bytes({0xEF, 0xBD, 0xB1}) + "\\~\r\n";
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), expected);

  Lines lines;
  TextEncoding encoding = TextEncoding::Ansi;
  ASSERT_TRUE(rtl::LoadLines(file, lines, encoding, error)) << error.message;
  EXPECT_EQ(lines, SampleLines);
  EXPECT_EQ(encoding, TextEncoding::Utf8);
}

TEST(text_file_test, save_as_ansi_writes_code_page_932_without_a_mark) {
  TempFolder folder;
  const std::u16string file = folder.File("JWC_TEMP.TXT");
  rtl::FileError error;
  ASSERT_TRUE(rtl::SaveLines(file, {u"ly2"}, /*utf8=*/false, error));
  if (rtl::DecodeAnsi(Bytes({0x83, 0x8C})) != u"レ") GTEST_SKIP() << "ANSI code page is not 932";

  ASSERT_TRUE(rtl::SaveLines(file, SampleLines, /*utf8=*/false, error));
  const std::string expected = "hd\r\nlg1\r\nch 0 0 1 0 \"" +
                               Bytes({0x83, 0x8C, 0x83, 0x43, 0x83, 0x84}) + "\r\n\r\n" +
                               Bytes({0xB1}) + "\\~\r\n";
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), expected);

  Lines lines;
  TextEncoding encoding = TextEncoding::Utf8;
  ASSERT_TRUE(rtl::LoadLines(file, lines, encoding, error));
  EXPECT_EQ(lines, SampleLines);
  EXPECT_EQ(encoding, TextEncoding::Ansi);
}

TEST(text_file_test, saving_no_lines_leaves_only_the_mark) {
  TempFolder folder;
  rtl::FileError error;
  ASSERT_TRUE(rtl::SaveLines(folder.File("u.txt"), {}, /*utf8=*/true, error));
  ASSERT_TRUE(rtl::SaveLines(folder.File("a.txt"), {}, /*utf8=*/false, error));
  EXPECT_EQ(ReadBytes(folder / "u.txt"), Bytes({0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(ReadBytes(folder / "a.txt"), "");
}

TEST(text_file_test, load_text_decodes_by_the_mark) {
  TempFolder folder;
  WriteBytes(folder / "w.txt", Bytes({0xFE, 0xFF, 0x30, 0xEC, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x41}));
  std::u16string text;
  TextEncoding encoding = TextEncoding::Ansi;
  rtl::FileError error;
  ASSERT_TRUE(rtl::LoadText(folder.File("w.txt"), text, encoding, error));
  EXPECT_EQ(text, u"レ\r\nA");
  EXPECT_EQ(encoding, TextEncoding::Utf16BE);
}

TEST(text_file_test, loading_a_missing_file_fails_and_says_why) {
  TempFolder folder;
  const std::u16string file = folder.File("missing.dat");
  std::u16string text = u"kept";
  Lines lines = {u"kept"};
  TextEncoding encoding = TextEncoding::Ansi;
  rtl::FileError error;
  EXPECT_FALSE(rtl::LoadText(file, text, encoding, error));
  EXPECT_EQ(text, u"kept");
  EXPECT_NE(error.message.find("cannot read "), std::string::npos) << error.message;
  rtl::FileError again;
  EXPECT_FALSE(rtl::LoadLines(file, lines, encoding, again));
  EXPECT_EQ(lines, Lines{u"kept"});
#ifndef _WIN32
  EXPECT_EQ(error.message,
            "cannot read " + (folder / "missing.dat").string() + ": No such file or directory");
#endif
}

TEST(text_file_test, saving_into_a_missing_folder_fails_and_says_why) {
  TempFolder folder;
  rtl::FileError error;
  EXPECT_FALSE(rtl::SaveLines(folder.File("no/k805.dat"), {u"a"}, /*utf8=*/true, error));
  EXPECT_EQ(error.message.rfind("cannot write ", 0), 0u) << error.message;
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

}  // namespace
