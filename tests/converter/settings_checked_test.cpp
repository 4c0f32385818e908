// The settings file read with a verdict, the copy of the previous file kept at every save, and the
// check that tells a settings file from a file that plainly is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "converter/SettingsFile.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"
#include "support/HeldFiles.h"
#include "support/SettingsSaved.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;
using rtl::FileErrorKind;
using Lines = std::vector<std::u16string>;

// Line number (1-based) of width i of table t.
size_t WidthLine(int t, int i) { return static_cast<size_t>(10 + 257 * (t - 1) + i); }
size_t CommentLine(int t) { return static_cast<size_t>(9 + 257 * (t - 1)); }

// Both values differ from the defaults, 50 for Fmx and -1 for a width, so a test can tell settings
// that were read from settings that were reset.
TSettings WithWidth(int32_t width) {
  TSettings s;
  s.Fmx = 123;
  s.LayTbl[2].lay[5] = width;
  return s;
}

const char* StateName(TSettingsState state) {
  switch (state) {
    case TSettingsState::Read: return "read";
    case TSettingsState::Missing: return "missing";
    case TSettingsState::Unreadable: return "unreadable";
    case TSettingsState::Foreign: return "foreign";
  }
  return "?";
}

}  // namespace

TEST(settings_checked_test, verdict_tells_missing_from_unreadable) {
  struct Row {
    const char* what;
    bool folder;   // a folder in the file's place
    bool written;  // the file holds table 2's width 77
    int heldFor;   // attempts of reading that find the file held; -1 all of them
    TSettingsState state;
    FileErrorKind kind;
  };
  const Row rows[] = {
      {"no file", false, false, 0, TSettingsState::Missing, FileErrorKind::NotFound},
      {"a file", false, true, 0, TSettingsState::Read, FileErrorKind::None},
      {"held for two attempts", false, true, 2, TSettingsState::Read, FileErrorKind::None},
      {"held throughout", false, true, -1, TSettingsState::Unreadable,
       FileErrorKind::SharingViolation},
      {"a folder", true, false, 0, TSettingsState::Unreadable, FileErrorKind::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder folder;
    const std::u16string file = folder.File("k805.dat");
    if (row.written) {
      ASSERT_TRUE(SettingsSaved(file, WithWidth(77)));
    }
    if (row.folder) fs::create_directory(folder / "k805.dat");
    const HeldFor held(rtl::FileOperation::Read, row.heldFor, FileErrorKind::SharingViolation);
    HeldFileGuard guard(held.Hook());
    TSettings s = WithWidth(5);
    const TSettingsRead read = ReadSettingsFile(file, s);
    EXPECT_EQ(read.state, row.state) << StateName(read.state);
    if (row.kind != FileErrorKind::None || row.state != TSettingsState::Unreadable) {
      EXPECT_EQ(read.error.kind, row.kind) << read.error.message;
    }
    if (read.state == TSettingsState::Unreadable) {
      EXPECT_TRUE(read.error.Failed());
      EXPECT_NE(read.error.message.find("k805.dat"), std::string::npos) << read.error.message;
    }
    // What is not read gives the defaults.
    EXPECT_EQ(s.LayTbl[2].lay[5], read.state == TSettingsState::Read ? 77 : -1);
    EXPECT_EQ(s.Fmx, read.state == TSettingsState::Read ? 123 : 50);
  }
}

// The one reader's options: must the file exist, and is a file that plainly is not a settings file
// refused. Whatever the verdict, what was not applied gives the defaults.
TEST(settings_checked_test, the_readers_options_decide_what_is_usable) {
  const std::string settings = [] {
    TempFolder folder;
    EXPECT_TRUE(SettingsSaved(folder.File("k805.dat"), WithWidth(77)));
    return ReadBytes(folder / "k805.dat");
  }();
  const std::string body = settings.substr(3);  // without the UTF-8 mark
  const std::string ansi = body;  // the saved lines are ASCII but for the comments, which are empty
  std::u16string utf16;
  for (char c : body) utf16.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  std::string utf16le = "\xFF\xFE";
  for (char16_t c : utf16) {
    utf16le.push_back(static_cast<char>(c & 0xFF));
    utf16le.push_back(static_cast<char>(c >> 8));
  }
  const std::string shortFile = "1\r\n2\r\n";  // two lines: the rest are defaults
  struct Row {
    const char* what;
    const char* bytes;  // nullptr: no file; "<folder>": a folder in its place
    std::string content;
    TSettingsReadOptions options;
    TSettingsState state;
    bool usable;
    int32_t width;  // table 2's width 5 after the read
  };
  const Row rows[] = {
      {"missing, first start", nullptr, "", {}, TSettingsState::Missing, true, -1},
      {"missing, must exist", nullptr, "", {.mustExist = true}, TSettingsState::Missing, false, -1},
      {"a folder", "<folder>", "", {}, TSettingsState::Unreadable, false, -1},
      {"utf-8 with the mark", "", settings, {.refuseForeign = true}, TSettingsState::Read, true, 77},
      {"ansi", "", ansi, {.refuseForeign = true}, TSettingsState::Read, true, 77},
      {"utf-16le", "", utf16le, {.refuseForeign = true}, TSettingsState::Read, true, 77},
      {"short", "", shortFile, {.refuseForeign = true}, TSettingsState::Read, true, -1},
      {"long: lines after the last kept", "", settings + "extra\r\nmore\r\n",
       {.refuseForeign = true}, TSettingsState::Read, true, 77},
      {"plainly not settings, refused", "", "Dear Sir,\r\nthe drawings follow.\r\n",
       {.refuseForeign = true}, TSettingsState::Foreign, false, -1},
      {"plainly not settings, applied", "", "Dear Sir,\r\nthe drawings follow.\r\n", {},
       TSettingsState::Read, true, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder folder;
    const std::u16string file = folder.File("k805.dat");
    if (row.bytes != nullptr && std::string(row.bytes) == "<folder>") {
      fs::create_directory(folder / "k805.dat");
    } else if (row.bytes != nullptr) {
      WriteBytes(folder / "k805.dat", row.content);
    }
    TSettings s = WithWidth(5);
    const TSettingsRead read = ReadSettingsFile(file, s, row.options);
    EXPECT_EQ(read.state, row.state) << StateName(read.state);
    EXPECT_EQ(read.Usable(), row.usable);
    EXPECT_EQ(s.LayTbl[2].lay[5], row.width);
    if (row.state == TSettingsState::Foreign) {
      EXPECT_EQ(read.badLine, 1);
    }
  }
}

TEST(settings_checked_test, save_keeps_the_previous_file_as_backup) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  ASSERT_TRUE(SettingsSaved(file, WithWidth(11)));
  EXPECT_FALSE(fs::exists(folder / "k805.dat.bak")) << "there was no previous file";
  const std::string first = ReadBytes(folder / "k805.dat");

  rtl::FileError error{FileErrorKind::Other, "stale"};
  ASSERT_TRUE(SaveDatFile(file, WithWidth(22), error)) << error.message;
  EXPECT_FALSE(error.Failed());
  EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), first);
  const std::string second = ReadBytes(folder / "k805.dat");
  EXPECT_NE(second, first);

  // Whatever the previous file held, as long as it could be read: here random bytes.
  std::string garbage(3000, '\0');
  std::mt19937 random(7);
  for (char& b : garbage) b = static_cast<char>(random() & 0xFF);
  WriteBytes(folder / "k805.dat", garbage);
  ASSERT_TRUE(SettingsSaved(file, WithWidth(33)));
  EXPECT_TRUE(ReadBytes(folder / "k805.dat.bak") == garbage);
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"k805.dat", "k805.dat.bak"}));
  TSettings back;
  EXPECT_EQ(ReadSettingsFile(file, back).state, TSettingsState::Read);
  EXPECT_EQ(back.LayTbl[2].lay[5], 33);
}

// A previous file that cannot be read is no backup: the good copy stays. And the save itself does
// not depend on the copy.
TEST(settings_checked_test, an_unreadable_previous_file_never_replaces_the_backup) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  WriteBytes(folder / "k805.dat.bak", "the good copy");
  WriteBytes(folder / "k805.dat", "held by another program");
  {
    const HeldFor held(rtl::FileOperation::Read, -1, FileErrorKind::SharingViolation);
    HeldFileGuard guard(held.Hook());
    rtl::FileError error;
    EXPECT_TRUE(SaveDatFile(file, WithWidth(44), error)) << error.message;
  }
  EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), "the good copy");
  TSettings back;
  ReadSettingsFile(file, back);
  EXPECT_EQ(back.LayTbl[2].lay[5], 44);
}

TEST(settings_checked_test, a_backup_that_cannot_be_written_does_not_stop_the_save) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  ASSERT_TRUE(SettingsSaved(file, WithWidth(11)));
  WriteBytes(folder / "k805.dat.bak", "kept on purpose");
  fs::permissions(folder / "k805.dat.bak", fs::perms::owner_read, fs::perm_options::replace);
  rtl::FileError error;
  EXPECT_TRUE(SaveDatFile(file, WithWidth(22), error)) << error.message;
  fs::permissions(folder / "k805.dat.bak", fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace);
  EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), "kept on purpose");
  TSettings back;
  ReadSettingsFile(file, back);
  EXPECT_EQ(back.LayTbl[2].lay[5], 22);
}

// Only the second replacement (the settings file itself) fails: the copy is made, the file stays.
TEST(settings_checked_test, a_failed_save_keeps_both_files) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  ASSERT_TRUE(SettingsSaved(file, WithWidth(11)));
  const std::string first = ReadBytes(folder / "k805.dat");
  // A save creates the copy first and the settings file second, and the hook fails only the second
  // creation. The test rests on that order: if it were reversed, the failure would strike the copy
  // instead.
  int creates = 0;
  HookGuard hook(
      [&](rtl::WriteStep step, int) { return step == rtl::WriteStep::Create && ++creates == 2; });
  rtl::FileError error;
  EXPECT_FALSE(SaveDatFile(file, WithWidth(22), error));
  EXPECT_EQ(error.kind, FileErrorKind::Other);
  EXPECT_NE(error.message.find("k805.dat"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), first);
  EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), first);
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"k805.dat", "k805.dat.bak"}));
}

TEST(settings_checked_test, save_reports_a_read_only_settings_file) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  ASSERT_TRUE(SettingsSaved(file, WithWidth(11)));
  const std::string first = ReadBytes(folder / "k805.dat");
  fs::permissions(folder / "k805.dat", fs::perms::owner_read, fs::perm_options::replace);
  rtl::FileError error;
  EXPECT_FALSE(SaveDatFile(file, WithWidth(22), error));
  EXPECT_EQ(error.kind, FileErrorKind::ReadOnly);
  EXPECT_NE(error.message.find("read-only"), std::string::npos) << error.message;
  // Write permission is given back before the folder goes out of scope, since Windows does not
  // delete a file marked read-only.
  fs::permissions(folder / "k805.dat", fs::perms::owner_read | fs::perms::owner_write,
                  fs::perm_options::replace);
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), first);
}

// Every file the window writes, and every shorter one, is a settings file; so are comments, a
// folder and check boxes of any text, and lines beyond the 5148th.
TEST(settings_checked_test, what_the_window_writes_looks_like_a_settings_file) {
  TSettings s;
  s.Fmx = -32000;
  s.Fmy = 2147483647;
  s.ImportFolder = u"C:\\\u56F3\u9762\\";
  s.LayN = 20;
  s.LayTbl[7].Comment = u"\u2460 abc 123";
  s.LayTbl[20].lay[255] = 30000;
  const Lines full = SettingsLines(s);
  // The lengths cut the file at its seams: within the first eight lines, just before and after the
  // comment of table 1 (8, 9), after its first and last width (10, 265), after the comment of
  // table 2 (266), and one line short of the whole.
  for (const size_t length :
       {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{8}, size_t{9}, size_t{10},
        size_t{265}, size_t{266}, size_t{5147}, size_t{5148}}) {
    const Lines lines(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    // Starting from -1 shows that success sets the number to 0 and does not merely leave it alone.
    int32_t badLine = -1;
    EXPECT_TRUE(LooksLikeSettingsFile(lines, &badLine)) << length << " lines";
    EXPECT_EQ(badLine, 0);
  }
  Lines odd = full;
  odd[2] = u"not a number";                      // the folder
  for (size_t k = 3; k < 7; ++k) odd[k] = u"x";  // the check boxes
  odd[CommentLine(1) - 1] = u"12 abc";
  odd[CommentLine(20) - 1] = u"";
  odd.push_back(u"whatever follows");
  EXPECT_TRUE(LooksLikeSettingsFile(odd));
}

TEST(settings_checked_test, a_number_line_that_is_no_integer_is_no_settings_file) {
  const Lines full = SettingsLines(TSettings{});
  struct Row {
    size_t line;
    std::u16string text;
  };
  const Row rows[] = {
      {1, u"abc"},
      {1, u""},
      {2, u"5.5"},
      {8, u"x"},
      {8, u"3 "},
      {WidthLine(1, 0), u"wide"},
      {WidthLine(1, 255), u""},
      {WidthLine(20, 255), u"1e3"},
  };
  for (const Row& row : rows) {
    Lines lines = full;
    lines[row.line - 1] = row.text;
    int32_t badLine = 0;
    EXPECT_FALSE(LooksLikeSettingsFile(lines, &badLine)) << row.line;
    EXPECT_EQ(badLine, static_cast<int32_t>(row.line));
    // The same file cut short just after the bad line.
    lines.resize(row.line);
    EXPECT_FALSE(LooksLikeSettingsFile(lines)) << row.line;
  }
}

TEST(settings_checked_test, random_text_is_no_settings_file) {
  std::mt19937 random(805);
  for (int round = 0; round < 200; ++round) {
    // The length starts at 1 because an empty file counts as a settings file cut short. A lone
    // digit would count as one too, so the result rests on the fixed seed, which gives the same
    // 200 texts in every run.
    std::string bytes(1 + random() % 3000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    const Lines lines = rtl::SplitLines(rtl::DecodeText(bytes, encoding));
    EXPECT_FALSE(LooksLikeSettingsFile(lines)) << "round " << round;
  }
}
