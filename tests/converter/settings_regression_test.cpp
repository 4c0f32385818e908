// Settings files found by fuzzing the reader and the writer together: whatever a file holds, a
// save followed by a read gives back what the first read gave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/SettingsFile.h"
#include "platform/rtl/Encoding.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"

namespace {

// The header lines and one comment, as a UTF-16LE file with its mark.
std::string Utf16File(const std::u16string& folder, const std::u16string& comment) {
  const std::vector<std::u16string> lines = {u"60", u"70", folder, u"1", u"0", u"1", u"0", u"1",
                                             comment};
  std::string bytes = "\xFF\xFE";
  for (const std::u16string& line : lines) {
    for (char16_t c : line + u"\r\n") {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
  }
  return bytes;
}

}  // namespace

// The file is always written as UTF-8, which cannot hold half a surrogate pair: a UTF-16 file's
// lone surrogate must read as the U+FFFD that the next save writes, or every save changes it.
TEST(settings_regression_test, lone_surrogates_read_as_the_replacement_the_save_writes) {
  const char16_t high = 0xD800;
  const char16_t low = 0xDC00;
  struct Row {
    std::u16string text;
    std::u16string expected;
  };
  const std::vector<Row> rows = {
      {std::u16string{u'a', high, u'b'}, u"a\uFFFDb"},
      {std::u16string{u'a', low}, u"a\uFFFD"},
      {std::u16string{high}, u"\uFFFD"},
      {std::u16string{low, high}, u"\uFFFD\uFFFD"},
      {std::u16string{high, low}, std::u16string{high, low}},  // a whole pair stays
  };
  for (const Row& row : rows) {
    TempFolder folder;
    WriteBytes(folder / "k805.dat", Utf16File(u"C:\\" + row.text + u"\\", row.text));
    TSettings first;
    ReadSettingsFile(folder.File("k805.dat"), first);
    EXPECT_EQ(first.LayTbl[1].Comment, row.expected);
    EXPECT_EQ(first.ImportFolder, u"C:\\" + row.expected + u"\\");

    ASSERT_TRUE(SettingsSaved(folder.File("k805.dat"), first));
    TSettings second;
    ReadSettingsFile(folder.File("k805.dat"), second);
    EXPECT_EQ(second.LayTbl[1].Comment, first.LayTbl[1].Comment);
    EXPECT_EQ(second.ImportFolder, first.ImportFolder);
  }
}
