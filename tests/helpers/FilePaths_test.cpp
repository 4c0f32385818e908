// Paths taken apart with this platform's separator, files found and removed, the Escape key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "helpers/MyFunc.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Keyboard.h"

namespace {

// Paths built from Delim hold with whichever separator the platform uses, while cases spelled with
// literal slashes or backslashes fix results that must be the same on each. The path tests only
// compare text with text; the file tests work on real files inside the fixture's own folder, and
// the last test compares a key state with the platform layer's.
const std::u16string Delim(1, rtl::PathDelim);

struct PathCase {
  std::u16string path;
  std::u16string expected;
};

// Cuts each unit to one char, so U+3000 comes out as a zero byte: good enough for failure
// messages, not for comparing.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// A path with a NUL unit in it: refused by every platform.
std::u16string WithNul() { return std::u16string(u"C:") + Delim + std::u16string(u"a\0b.txt", 7); }

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class file_test : public testing::Test {
 protected:
  void SetUp() override {
    // Two random numbers in the name keep test runs at the same time out of each other's folders.
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() /
              ("k805_helpers_" + std::to_string(seed()) + "_" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::u16string MakeFile(const std::u16string& name) {
    const std::filesystem::path path = folder_ / std::filesystem::path(name);
    // The unnamed stream closes at the end of this statement, so no open handle stands in the way
    // of a later removal.
    std::ofstream(path) << "x";
    return path.u16string();
  }
  // Creates nothing. An empty name gives the folder with a separator at its end.
  std::u16string PathOf(const std::u16string& name) const {
    return (folder_ / std::filesystem::path(name)).u16string();
  }

  std::filesystem::path folder_;
};

}  // namespace

TEST(path_test, add_path_delim_appends_one_separator_where_none_ends_the_path) {
  EXPECT_EQ(AddPathDelim(u"C:" + Delim + u"jww"), u"C:" + Delim + u"jww" + Delim);
  EXPECT_EQ(AddPathDelim(u"C:\\jww\\"), u"C:\\jww\\");
  EXPECT_EQ(AddPathDelim(u"/usr/jww/"), u"/usr/jww/");
  EXPECT_EQ(AddPathDelim(u""), Delim);
}

TEST(path_test, folder_of_keeps_everything_before_the_last_separator) {
  // A doubled separator before the name shrinks to one, but the pair that starts a server path
  // stays. A bare name gives a lone separator, a blank text nothing; 259 units are still accepted,
  // 260 are not.
  const PathCase cases[] = {
      {u"C:" + Delim + u"jww" + Delim + u"a.jwf", u"C:" + Delim + u"jww" + Delim},
      // A folder name gives itself.
      {u"C:" + Delim + u"jww" + Delim, u"C:" + Delim + u"jww" + Delim},
      {Delim + u"jww" + Delim + Delim + u"a.jwf", Delim + u"jww" + Delim},
      {Delim + Delim + u"server" + Delim + u"share" + Delim + u"a",
       Delim + Delim + u"server" + Delim + u"share" + Delim},
      {Delim + u"a.jwf", Delim},
      {u"a.jwf", Delim},  // a bare file name
      {u"C:a.jwf", Delim},
      {u"C:\\a.jwf", u"C:\\"},  // a drive root keeps its own separator
      {u"C:/a.jwf", u"C:/"},
      {u"C:\\", u"C:\\"},
      {u"1:" + Delim + u"a" + Delim + u"b", u"1:" + Delim + u"a" + Delim},
      {u"", u""},
      {u"   ", u""},
      {u"\t\u3000", u""},
      {std::u16string(259, u'a'), Delim},
      {std::u16string(260, u'a'), u""},
      {WithNul(), u""},
  };
  for (const PathCase& c : cases) EXPECT_EQ(FolderOf(c.path), c.expected) << Narrow(c.path);
}

TEST(path_test, file_name_of_keeps_what_follows_the_last_separator_or_colon) {
  // Either slash ends the folder part, whichever comes last. A leading blank belongs to the name,
  // yet a text of blanks alone gives nothing.
  const PathCase cases[] = {
      {u"C:" + Delim + u"jww" + Delim + u"a.jwf", u"a.jwf"},
      {u"a.jwf", u"a.jwf"},
      {u"C:a.jwf", u"a.jwf"},
      {u"C:\\x/y.jwf", u"y.jwf"},
      {u"C:/x\\y.jwf", u"y.jwf"},
      {u"C:" + Delim + u"jww" + Delim, u""},
      {u" a.jwf", u" a.jwf"},
      {u"", u""},
      {u"  ", u""},
      {WithNul(), u""},
  };
  for (const PathCase& c : cases) EXPECT_EQ(FileNameOf(c.path), c.expected) << Narrow(c.path);
}

TEST(path_test, ext_of_is_the_lower_case_extension_of_the_name) {
  const PathCase cases[] = {
      {u"C:" + Delim + u"jww" + Delim + u"A.JWF", u".jwf"},
      {u"C:" + Delim + u"x.dir" + Delim + u"file", u""},  // the only dot is in a folder name
      {u"x.dir\\file", u""},
      {u"x.dir/file", u""},
      {u"a.b.C", u".c"},
      {u"file.", u"."},
      {u".hidden", u".hidden"},
      {u"file", u""},
      {u"", u""},
      {WithNul(), u""},  // refused by the platform: no error, just nothing
  };
  for (const PathCase& c : cases) EXPECT_EQ(ExtOf(c.path), c.expected) << Narrow(c.path);
}

#ifdef _WIN32
TEST(path_test, windows_refuses_reserved_characters_in_paths) {
  // The rest of the path is ordinary, so an empty result can only come from the inserted unit.
  for (char16_t unit : std::u16string(u"<>\"|?*\x01\x1F")) {
    const std::u16string path = u"C:\\jww\\a" + std::u16string(1, unit) + u".jwf";
    EXPECT_EQ(FolderOf(path), u"") << int(unit);
    EXPECT_EQ(FileNameOf(path), u"") << int(unit);
    EXPECT_EQ(ExtOf(path), u"") << int(unit);
  }
}
#endif

TEST_F(file_test, file_there_finds_files_and_not_folders) {
  const std::u16string file = MakeFile(u"a.txt");
  EXPECT_TRUE(FileThere(file));
  EXPECT_FALSE(FileThere(folder_.u16string()));
  EXPECT_FALSE(FileThere(PathOf(u"missing.txt")));
  EXPECT_FALSE(FileThere(u""));
}

TEST_F(file_test, remove_file_deletes_a_file_once) {
  const std::u16string file = MakeFile(u"a.txt");
  EXPECT_TRUE(RemoveFile(file));
  EXPECT_FALSE(FileThere(file));
  EXPECT_FALSE(RemoveFile(file));  // no longer there
}

TEST_F(file_test, remove_file_refuses_what_is_no_file_or_no_path) {
  EXPECT_FALSE(RemoveFile(u""));
  EXPECT_FALSE(RemoveFile(PathOf(u"missing.txt")));
  EXPECT_FALSE(RemoveFile(PathOf(u"missing") + Delim + u"a.txt"));
  EXPECT_FALSE(RemoveFile(folder_.u16string()));
  // The folder is empty here, so a plain delete call could have removed it.
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  // Read as a C string, this text would end at the NUL and name the existing folder.
  EXPECT_FALSE(RemoveFile(folder_.u16string() + std::u16string(u"\0", 1)));
}

TEST_F(file_test, remove_file_refuses_paths_of_248_units_and_more) {
  const size_t prefix = PathOf(u"").size();
  // Leaves names of at least 8 units and keeps the unsigned subtractions below from wrapping: a
  // prefix of 40 gives names of 207 and 208 units.
  if (prefix + 8 > 247) GTEST_SKIP() << "temp folder path too long";
  const std::u16string shorter = MakeFile(std::u16string(247 - prefix, u'a'));
  const std::u16string longest = MakeFile(std::u16string(248 - prefix, u'b'));
  ASSERT_EQ(shorter.size(), 247u);
  // Without this, the refusal below could just mean that the file was never created.
  ASSERT_TRUE(FileThere(longest));
  EXPECT_FALSE(RemoveFile(longest));
  EXPECT_TRUE(FileThere(longest));
  EXPECT_TRUE(RemoveFile(shorter));
}

TEST(escape_test, escape_pressed_reports_the_key_state) {
  // Compares two live readings, so no particular key state is required.
  EXPECT_EQ(EscapePressed(), rtl::EscapeKeyDown());
}
