// Reading the widths of a host's environment file, without a window: which lines fill which cells,
// what the texts stand for in a table, and which groups no line named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/JwfImport.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/TextFile.h"
#include "support/TempFolder.h"

namespace {

// The file's bytes as the import loads them: lines by CR LF, CR or LF.
std::vector<std::u16string> LinesOf(const std::string& bytes) {
  // The bytes go through a real file and rtl::LoadLines, so the cases on line ends test the
  // loader's own splitting. A failed load is reported with EXPECT because ASSERT cannot be used in
  // a function that returns a value.
  TempFolder folder;
  WriteBytes(folder / "env.jwf", bytes);
  std::vector<std::u16string> lines;
  rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
  rtl::FileError error;
  EXPECT_TRUE(rtl::LoadLines(folder.File("env.jwf"), lines, encoding, error)) << error.message;
  return lines;
}

struct FileCase {
  const char* name;
  std::string bytes;
  std::vector<int32_t> group0;  // the first widths of group 0's row in the table
  int32_t group1layer0;
  // The text UnnamedGroups gives for the groups no line named, as hex digits: a long run is
  // joined, as in 2〜F, while a run of two is listed singly, as in "0, 1". It is empty when all are
  // named.
  std::u16string unnamed;
};

}  // namespace

TEST(jwf_read_test, a_table_of_files) {
  const std::vector<FileCase> cases = {
      {"full", "JWW\r\nLAYWID_0=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\nLAYWID_1=9\r\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 9, u"2〜F"},
      {"partial: a short line leaves 0", "LAYWID_0=1,2\r\n", {1, 2, 0, 0}, 0, u"1〜F"},
      {"-1 and -2 both leave the width", "LAYWID_0=-1,-2,-3\r\n", {-1, -1, -1, 0}, 0, u"1〜F"},
      {"30001 leaves it, 30000 is a width", "LAYWID_0=30001,30000\r\n", {-1, 30000}, 0, u"1〜F"},
      {"text is 0, blanks around a field go", "LAYWID_0=abc, 5,5 ,\r\n", {0, 5, 5, 0}, 0, u"1〜F"},
      {"LF line ends", "LAYWID_0=4\nLAYWID_1=6\n", {4}, 6, u"2〜F"},
      {"CR line ends", "LAYWID_0=4\rLAYWID_1=6\r", {4}, 6, u"2〜F"},
      {"a later line fills the row again", "LAYWID_0=1,2\r\nLAYWID_0=3\r\n", {3, 0}, 0, u"1〜F"},
      {"lines that are skipped", "LAYWID_G=5\r\nLAYWID_0 5\r\n LAYWID_0=5\r\nlaywid_0=5\r\n",
       {0}, 0, u"0〜F"},
      {"every group named", [] {
         // The digits mix upper and lower case on purpose: the group digit is accepted in either,
         // whereas the key itself is not, as the skipped laywid_0 line shows.
         std::string all;
         for (const char* d : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "B", "c", "D",
                               "e", "F"}) {
           all += std::string("LAYWID_") + d + "=1\r\n";
         }
         return all;
       }(), {1, 0}, 1, u""},
      {"runs of two and one", "LAYWID_2=1\r\nLAYWID_4=1\r\nLAYWID_5=1\r\nLAYWID_6=1\r\nLAYWID_7=1\r\n"
       "LAYWID_8=1\r\nLAYWID_9=1\r\nLAYWID_A=1\r\nLAYWID_B=1\r\nLAYWID_C=1\r\nLAYWID_D=1\r\n",
       {0}, 0, u"0, 1, 3, E, F"},
  };
  for (const FileCase& c : cases) {
    const TJwfLayWid read = ReadJwfLayWid(LinesOf(c.bytes));
    const TLayerTable table = JwfWidths(read);
    // Only as many cells as the case lists are compared, so a short list such as {4} says nothing
    // about the rest of the row.
    for (size_t k = 0; k < c.group0.size(); ++k) {
      EXPECT_EQ(table.lay[k], c.group0[k]) << c.name << ", layer " << k;
    }
    // Cells run group by group with 16 layers each, so index 16 is layer 0 of group 1.
    EXPECT_EQ(table.lay[16], c.group1layer0) << c.name;
    EXPECT_EQ(UnnamedGroups(read), c.unnamed) << c.name;
    EXPECT_EQ(table.Comment, u"") << c.name;
  }
}

TEST(jwf_read_test, the_fields_keep_their_texts_until_they_become_widths) {
  // The digit a is group 10, so its fields start at 10 * 16 = 160. The texts -2 and 30001 stay as
  // written here; only JwfWidths turns both into -1.
  const TJwfLayWid read = ReadJwfLayWid({u"LAYWID_a=-2,30001, 7,x"});
  EXPECT_EQ(read.Texts[160], u"-2");
  EXPECT_EQ(read.Texts[161], u"30001");
  EXPECT_EQ(read.Texts[162], u"7");  // the comma list drops the blanks around a field
  EXPECT_EQ(read.Texts[163], u"x");
  // The line has four fields, so the fifth text stays empty, and an empty text later becomes the
  // width 0.
  EXPECT_EQ(read.Texts[164], u"");
  EXPECT_TRUE(read.Named[10]);
  EXPECT_FALSE(read.Named[0]);
}

TEST(jwf_read_test, fields_after_the_sixteenth_are_ignored) {
  std::u16string line = u"LAYWID_F=";
  for (int i = 1; i <= 20; ++i) {
    if (i > 1) line += u',';
    line += rtl::DecodeUtf8(std::to_string(i));
  }
  const TLayerTable table = JwfWidths(ReadJwfLayWid({line}));
  // Group F fills cells 240 to 255 with the fields 1 to 16. A seventeenth field would belong at
  // index 256, past the end of the table, so it has to be dropped.
  EXPECT_EQ(table.lay[255], 16);
  EXPECT_EQ(table.lay[240], 1);
}
