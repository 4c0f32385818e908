// Files: existence, deletion, whole reads and the atomic replacement with its failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/FileSystem.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;
using rtl::WriteStep;

// Content of three write blocks, the last one a single byte.
std::string ThreeBlocks() {
  // Two full blocks and one byte more need three write calls. The letters a, b and c mark the
  // first byte of each block, so a block that is lost, repeated or written out of order shows up
  // when the content is compared.
  std::string bytes(2 * rtl::WriteBlockSize + 1, 'x');
  bytes[0] = 'a';
  bytes[rtl::WriteBlockSize] = 'b';
  bytes.back() = 'c';
  return bytes;
}

// GoogleTest builds a new fixture for each test, so no test sees the folder content or the error
// of another.
class replace_test : public testing::Test {
 protected:
  TempFolder folder_;
  // Initialised from folder_, so it must stay declared after it: members are built in the order of
  // their declaration.
  const std::u16string target_ = folder_.File("JWC_TEMP.TXT");
  // The length is given because the text holds a NUL: four bytes, the NUL and "old" make 8.
  // Without it the string would end after "hq\r\n" and the comparisons would miss a loss behind
  // the NUL.
  const std::string old_ = std::string("hq\r\n\0old", 8);
  rtl::FileError error_;
};

TEST_F(replace_test, replaces_an_existing_file_and_leaves_nothing_else) {
  WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
  ASSERT_TRUE(rtl::ReplaceFileAtomically(target_, "hd\r\n", error_)) << error_.message;
  EXPECT_EQ(ReadBytes(folder_ / "JWC_TEMP.TXT"), "hd\r\n");
  // Any temporary file left over would appear here as a second name.
  EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(replace_test, creates_a_missing_file_and_writes_every_block) {
  const std::string bytes = ThreeBlocks();
  ASSERT_TRUE(rtl::ReplaceFileAtomically(target_, bytes, error_)) << error_.message;
  EXPECT_TRUE(ReadBytes(folder_ / "JWC_TEMP.TXT") == bytes);
  // The target now exists with three blocks. Empty content must still replace it and leave a file
  // of zero bytes, not skip the write or remove the file.
  ASSERT_TRUE(rtl::ReplaceFileAtomically(target_, "", error_)) << error_.message;
  EXPECT_EQ(ReadBytes(folder_ / "JWC_TEMP.TXT"), "");
  EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
}

// The steps in the order they run, write calls counted from 0 in each replacement.
TEST_F(replace_test, asks_the_hook_before_every_step) {
  std::vector<std::pair<WriteStep, int>> steps;
  // Returning false lets the step go ahead, so this hook only records. It holds a reference to
  // steps, which is declared first and so outlives the guard.
  HookGuard guard([&](WriteStep step, int index) {
    steps.emplace_back(step, index);
    return false;
  });
  const std::vector<std::pair<WriteStep, int>> expected = {
      {WriteStep::Create, 0}, {WriteStep::Write, 0}, {WriteStep::Write, 1}, {WriteStep::Write, 2},
      {WriteStep::Flush, 0},  {WriteStep::Close, 0}, {WriteStep::Rename, 0}};
  // The second run meets an existing target and must go through the same steps; it also shows that
  // the write index starts again at 0.
  for (int run = 0; run < 2; ++run) {
    steps.clear();
    ASSERT_TRUE(rtl::ReplaceFileAtomically(target_, ThreeBlocks(), error_)) << error_.message;
    EXPECT_EQ(steps, expected) << "run " << run;
  }
}

// Whichever step fails, the old file stays byte for byte and no temporary file is left.
TEST_F(replace_test, a_failure_at_any_step_keeps_the_old_file) {
  // The same seven steps as in the order test above; a step added to the writer belongs in both
  // lists.
  const std::pair<WriteStep, int> faults[] = {
      {WriteStep::Create, 0}, {WriteStep::Write, 0}, {WriteStep::Write, 1}, {WriteStep::Write, 2},
      {WriteStep::Flush, 0},  {WriteStep::Close, 0}, {WriteStep::Rename, 0}};
  for (const auto& [faultStep, faultIndex] : faults) {
    // Written anew in each round, so that every fault starts from the old content even if the
    // round before damaged it.
    WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
    // Copied into the lambda: clang 14 cannot capture structured bindings.
    HookGuard guard([failing = faultStep, at = faultIndex](WriteStep step, int index) {
      // With the fault {Write, 1}, for example, Create and Write 0 pass and the second block
      // fails, when the temporary file already holds the first one.
      return step == failing && index == at;
    });
    // Each round expects the same message, so one left from the round before would hide a failure
    // that reports nothing.
    error_ = {};
    EXPECT_FALSE(rtl::ReplaceFileAtomically(target_, ThreeBlocks(), error_));
    const std::string where = "step " + std::to_string(static_cast<int>(faultStep)) + " index " +
                              std::to_string(faultIndex);
    EXPECT_EQ(error_.message, "cannot write " + rtl::PathToNative(target_) + ": injected fault") << where;
    EXPECT_TRUE(ReadBytes(folder_ / "JWC_TEMP.TXT") == old_) << where;
    EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::string>{"JWC_TEMP.TXT"}) << where;
  }
}

// The rename itself fails after every earlier step succeeded: the hook injects nothing but takes
// the temporary file away just before it, so the system call finds nothing to move.
TEST_F(replace_test, a_rename_that_the_system_refuses_keeps_the_old_file) {
  WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
  int removed = 0;
  HookGuard guard([&](WriteStep step, int) {
    if (step != WriteStep::Rename) return false;
    for (const std::string& name : NamesIn(folder_.Path())) {
      // Whatever is not the target must be the temporary file, so the test need not know how the
      // writer names it. The count of 1 checked below proves that it lay in the target's own
      // folder.
      if (name != "JWC_TEMP.TXT" && fs::remove(folder_ / name)) ++removed;
    }
    return false;
  });
  EXPECT_FALSE(rtl::ReplaceFileAtomically(target_, ThreeBlocks(), error_));
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(error_.message.starts_with("cannot write " + rtl::PathToNative(target_) + ": ")) << error_.message;
  // The reason has to come from the system; the seam's own text would mean that the real rename
  // was never reached.
  EXPECT_EQ(error_.message.find("injected"), std::string::npos) << error_.message;
  EXPECT_TRUE(ReadBytes(folder_ / "JWC_TEMP.TXT") == old_);
  EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(replace_test, a_failure_without_an_old_file_leaves_no_file) {
  // Rename is the last step, so the temporary file is complete by then and still has to be
  // removed.
  HookGuard guard([](WriteStep step, int) { return step == WriteStep::Rename; });
  EXPECT_FALSE(rtl::ReplaceFileAtomically(target_, "hd\r\n", error_));
  EXPECT_TRUE(NamesIn(folder_.Path()).empty());
}

// A folder in the target's place is never replaced, be it full or empty.
TEST_F(replace_test, refuses_a_folder_as_target) {
  fs::create_directory(folder_ / "full");
  WriteBytes(folder_ / "full" / "inner.txt", "inner");
  fs::create_directory(folder_ / "empty");
  for (const char* name : {"full", "empty"}) {
    error_ = {};
    EXPECT_FALSE(rtl::ReplaceFileAtomically(folder_.File(name), "hd\r\n", error_)) << name;
    // rfind with position 0 can match only at the start, so this tests for a prefix; the system's
    // reason after it differs between platforms.
    EXPECT_EQ(error_.message.rfind("cannot write " + rtl::PathToNative(folder_.File(name)) + ": ", 0), 0u)
        << error_.message;
    EXPECT_TRUE(fs::is_directory(folder_ / name)) << name;
  }
  EXPECT_EQ(ReadBytes(folder_ / "full" / "inner.txt"), "inner");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(NamesIn(folder_.Path()), (std::set<std::string>{"empty", "full"}));
#ifndef _WIN32
  // error_ still comes from the last round of the loop, so "empty" must remain the last name
  // there.
  EXPECT_EQ(error_.message, "cannot write " + (folder_ / "empty").string() + ": Is a directory");
#endif
}

TEST_F(replace_test, fails_in_a_missing_folder_and_names_the_file) {
  const std::u16string target = folder_.File("missing/JWC_TEMP.TXT");
  EXPECT_FALSE(rtl::ReplaceFileAtomically(target, "hd\r\n", error_));
  EXPECT_EQ(error_.message.rfind("cannot write " + rtl::PathToNative(target) + ": ", 0), 0u) << error_.message;
#ifndef _WIN32
  EXPECT_EQ(error_.message, "cannot write " + rtl::PathToNative(target) + ": No such file or directory");
#endif
  // The writer must not create the missing parent folder either.
  EXPECT_TRUE(NamesIn(folder_.Path()).empty());
}

#ifndef _WIN32
// With a file-size limit the first write stops short at the limit and the next one fails with
// EFBIG: the short write must be continued, and the failure reported, not taken for success.
TEST_F(replace_test, a_write_beyond_the_file_size_limit_fails) {
  WriteBytes(folder_ / "JWC_TEMP.TXT", old_);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Once it is ignored, the write returns EFBIG instead.
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
  // without special rights.
  limited.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool written = rtl::ReplaceFileAtomically(target_, std::string(3000, 'x'), error_);
  // The limit holds for the whole process, so it is lifted before any check can write output. The
  // signal follows second, so that no write meets the limit with the default action back in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(written);
  EXPECT_EQ(error_.message, "cannot write " + rtl::PathToNative(target_) + ": File too large");
  EXPECT_TRUE(ReadBytes(folder_ / "JWC_TEMP.TXT") == old_);
  EXPECT_EQ(NamesIn(folder_.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
}
#endif

TEST(file_system_test, file_exists_only_for_files) {
  TempFolder folder;
  WriteBytes(folder / "file.txt", "x");
  fs::create_directory(folder / "sub");
  EXPECT_TRUE(rtl::FileExists(folder.File("file.txt")));
  EXPECT_FALSE(rtl::FileExists(folder.File("sub")));
  EXPECT_FALSE(rtl::FileExists(folder.File("missing.txt")));
  EXPECT_FALSE(rtl::FileExists(u""));
  // A system call that takes a C string would stop at the NUL and find file.txt; the name as a
  // whole must count as missing.
  EXPECT_FALSE(rtl::FileExists(folder.File("file.txt") + std::u16string(1, u'\0')));

  EXPECT_TRUE(rtl::FolderExists(folder.File("sub")));
  EXPECT_FALSE(rtl::FolderExists(folder.File("file.txt")));
  EXPECT_FALSE(rtl::FolderExists(folder.File("missing")));
  EXPECT_FALSE(rtl::FolderExists(u""));
}

#ifndef _WIN32
TEST(file_system_test, file_exists_follows_links) {
  TempFolder folder;
  WriteBytes(folder / "file.txt", "x");
  fs::create_directory(folder / "sub");
  fs::create_symlink(folder / "file.txt", folder / "to-file");
  fs::create_symlink(folder / "sub", folder / "to-sub");
  // "gone" is never created, so this link leads nowhere.
  fs::create_symlink(folder / "gone", folder / "dangling");
  EXPECT_TRUE(rtl::FileExists(folder.File("to-file")));
  EXPECT_FALSE(rtl::FileExists(folder.File("to-sub")));
  EXPECT_FALSE(rtl::FileExists(folder.File("dangling")));
  EXPECT_TRUE(rtl::FolderExists(folder.File("to-sub")));
}
#endif

TEST(file_system_test, delete_file_removes_files_only) {
  TempFolder folder;
  WriteBytes(folder / "file.txt", "x");
  fs::create_directory(folder / "sub");
  EXPECT_TRUE(rtl::DeleteFileAt(folder.File("file.txt")));
  EXPECT_FALSE(fs::exists(folder / "file.txt"));
  EXPECT_FALSE(rtl::DeleteFileAt(folder.File("file.txt")));  // already gone
  // The folder is empty, so a plain remove() on POSIX would delete it.
  EXPECT_FALSE(rtl::DeleteFileAt(folder.File("sub")));
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
  EXPECT_FALSE(rtl::DeleteFileAt(u""));
}

TEST(file_system_test, read_gives_every_byte) {
  TempFolder folder;
  // A byte order mark, a NUL, a line end and a byte that is invalid in UTF-8, 7 in all: a read
  // that converts text or stops at NUL would change them.
  const std::string bytes = std::string("\xEF\xBB\xBF\0\r\n\xFF", 7) + std::string(100000, 'z');
  WriteBytes(folder / "data.bin", bytes);
  WriteBytes(folder / "empty.bin", "");
  std::string read = "stale";
  rtl::FileError error;
  ASSERT_TRUE(rtl::ReadFileBytes(folder.File("data.bin"), read, error)) << error.message;
  EXPECT_TRUE(read == bytes);
  // The buffer still holds the 100007 bytes of the first read, so an empty file must clear it.
  ASSERT_TRUE(rtl::ReadFileBytes(folder.File("empty.bin"), read, error)) << error.message;
  EXPECT_EQ(read, "");
}

TEST(file_system_test, read_failures_name_the_file_and_the_reason) {
  TempFolder folder;
  fs::create_directory(folder / "sub");
  std::string bytes;
  rtl::FileError error;
  const std::u16string missing = folder.File("missing.txt");
  EXPECT_FALSE(rtl::ReadFileBytes(missing, bytes, error));
  EXPECT_EQ(error.message.rfind("cannot read " + rtl::PathToNative(missing) + ": ", 0), 0u) << error.message;
  EXPECT_FALSE(rtl::ReadFileBytes(folder.File("sub"), bytes, error));
  EXPECT_EQ(error.message.rfind("cannot read " + rtl::PathToNative(folder.File("sub")) + ": ", 0), 0u);
#ifndef _WIN32
  // Read again because error now describes the folder.
  EXPECT_FALSE(rtl::ReadFileBytes(missing, bytes, error));
  EXPECT_EQ(error.message,
            "cannot read " + (folder / "missing.txt").string() + ": No such file or directory");
  EXPECT_FALSE(rtl::ReadFileBytes(folder.File("sub"), bytes, error));
  EXPECT_EQ(error.message, "cannot read " + (folder / "sub").string() + ": Is a directory");
#endif
}

TEST(file_system_test, executable_full_name_is_this_test_program) {
  const std::u16string name = rtl::ExecutableFullName();
  EXPECT_TRUE(rtl::FileExists(name));
  // Depends on the name of the test binary or its folder: renaming the target breaks this check.
  EXPECT_NE(name.find(u"test_rtl"), std::u16string::npos);
  EXPECT_EQ(fs::path(name).is_absolute(), true);
}

TEST(file_system_test, path_delimiter_is_the_platforms) {
#ifdef _WIN32
  EXPECT_EQ(rtl::PathDelim, u'\\');
#else
  EXPECT_EQ(rtl::PathDelim, u'/');
  // The katakana is U+30EC, in UTF-8 the three bytes E3 83 AC.
  EXPECT_EQ(rtl::PathToNative(u"/tmp/レ"), "/tmp/\xE3\x83\xAC");
#endif
}

}  // namespace
