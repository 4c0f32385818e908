// The kinds of file failures a program can act on: real failures of the system, the read-only
// attribute that the writer checks itself, and the test of a folder for writing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/TextFile.h"
#include "support/HeldFiles.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using rtl::FileError;
using rtl::FileErrorKind;

// Takes the write permission away (on Windows: sets the read-only attribute) from a file or a
// folder for the test's lifetime; the folder can be removed afterwards on every system.
class ReadOnlyFile {
 public:
  ReadOnlyFile(fs::path file, fs::perms perms) : file_(std::move(file)) {
    fs::permissions(file_, perms, fs::perm_options::replace);
  }
  ~ReadOnlyFile() {
    std::error_code ignored;
    fs::permissions(file_, fs::perms::owner_all, fs::perm_options::replace, ignored);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

 private:
  fs::path file_;
};

}  // namespace

TEST(file_error_test, real_failures_carry_their_kind) {
  TempFolder folder;
  fs::create_directory(folder / "sub");
  HeldFileGuard guard;  // only to see that none of these waits
  std::string bytes;
  FileError error;

  EXPECT_FALSE(rtl::ReadFileBytes(folder.File("missing.txt"), bytes, error));
  EXPECT_EQ(error.kind, FileErrorKind::NotFound) << error.message;
  EXPECT_FALSE(rtl::ReplaceFileAtomically(folder.File("missing/JWC_TEMP.TXT"), "hd\r\n", error));
  EXPECT_EQ(error.kind, FileErrorKind::NotFound) << error.message;
  // A folder in the file's place: the system says "access denied" on Windows, but no waiting
  // would change that.
  EXPECT_FALSE(rtl::ReadFileBytes(folder.File("sub"), bytes, error));
  EXPECT_NE(error.kind, FileErrorKind::None);
  EXPECT_FALSE(rtl::ReplaceFileAtomically(folder.File("sub"), "hd\r\n", error));
  EXPECT_EQ(error.kind, FileErrorKind::Other) << error.message;
  EXPECT_TRUE(guard.WaitsSoFar().empty());
  // A success leaves no kind behind from an earlier failure.
  EXPECT_TRUE(rtl::ReplaceFileAtomically(folder.File("new.txt"), "hd\r\n", error));
  EXPECT_EQ(error.kind, FileErrorKind::None);
  EXPECT_EQ(error.message, "");
}

TEST(file_error_test, injected_write_faults_are_of_kind_other) {
  TempFolder folder;
  HookGuard hook([](rtl::WriteStep step, int) { return step == rtl::WriteStep::Flush; });
  FileError error;
  EXPECT_FALSE(rtl::ReplaceFileAtomically(folder.File("JWC_TEMP.TXT"), "hd\r\n", error));
  EXPECT_EQ(error.kind, FileErrorKind::Other);
  EXPECT_EQ(error.message,
            "cannot write " + rtl::PathToNative(folder.File("JWC_TEMP.TXT")) + ": injected fault");
}

#ifndef _WIN32
// Only a user without root's rights meets a denied access on POSIX.
TEST(file_error_test, a_folder_without_write_permission_denies_access) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  TempFolder folder;
  fs::create_directory(folder / "locked");
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec,
                  fs::perm_options::replace);
  FileError error;
  EXPECT_FALSE(rtl::ReplaceFileAtomically(folder.File("locked/k805.dat"), "x", error));
  EXPECT_EQ(error.kind, FileErrorKind::AccessDenied) << error.message;
  EXPECT_FALSE(rtl::FolderWritable(folder.File("locked"), error));
  EXPECT_EQ(error.kind, FileErrorKind::AccessDenied) << error.message;
  fs::permissions(folder / "locked", fs::perms::owner_all, fs::perm_options::replace);
}
#endif

// The attribute belongs to files only; on POSIX a file counts as read-only when no one may write
// it (root may, and so the system would replace it).
TEST(file_error_test, read_only_attribute_is_the_files_own) {
  TempFolder folder;
  struct Row {
    const char* name;
    fs::perms perms;
    bool readOnly;
  };
  const Row rows[] = {
      {"r--r--r--", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
      {"---------", fs::perms::none, true},
      {"rw-r--r--", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, false},
      {"-w-------", fs::perms::owner_write, false},
  };
  for (const Row& row : rows) {
    WriteBytes(folder / "k805.dat", "50\r\n");
    const ReadOnlyFile file(folder / "k805.dat", row.perms);
    EXPECT_EQ(rtl::HasReadOnlyAttribute(folder.File("k805.dat")), row.readOnly) << row.name;
  }
  fs::create_directory(folder / "sub");
  {
    const ReadOnlyFile readOnlyFolder(folder / "sub",
                                      fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(rtl::HasReadOnlyAttribute(folder.File("sub")));
  }
  EXPECT_FALSE(rtl::HasReadOnlyAttribute(folder.File("missing.dat")));
  EXPECT_FALSE(rtl::HasReadOnlyAttribute(u""));
}

// The writer checks the attribute itself: the system may replace such a file anyway.
TEST(file_error_test, a_read_only_file_is_never_replaced) {
  TempFolder folder;
  const std::string old = "50\r\n60\r\n";
  WriteBytes(folder / "k805.dat", old);
  const ReadOnlyFile readOnly(folder / "k805.dat", fs::perms::owner_read | fs::perms::group_read);
  const std::u16string file = folder.File("k805.dat");
  const std::string expected =
      "cannot write " + rtl::PathToNative(file) + ": the file is read-only";
  HeldFileGuard guard([](rtl::FileOperation operation) {
    if (operation == rtl::FileOperation::Replace) {
      ADD_FAILURE() << "a read-only file is no held file: no attempt is made";
    }
    return FileErrorKind::None;
  });

  FileError error;
  EXPECT_FALSE(rtl::ReplaceFileAtomically(file, "hd\r\n", error));
  EXPECT_EQ(error.kind, FileErrorKind::ReadOnly);
  EXPECT_EQ(error.message, expected);
  FileError saved;
  EXPECT_FALSE(rtl::SaveLines(file, {u"1"}, /*utf8=*/true, saved));
  EXPECT_EQ(saved.kind, FileErrorKind::ReadOnly);
  EXPECT_EQ(saved.message, expected);

  EXPECT_TRUE(guard.WaitsSoFar().empty());
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), old);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"k805.dat"});
  // Reading it is no problem.
  std::string bytes;
  EXPECT_TRUE(rtl::ReadFileBytes(file, bytes, error)) << error.message;
  EXPECT_EQ(bytes, old);
}

TEST(file_error_test, folder_writable_tries_a_file_and_leaves_nothing) {
  TempFolder folder;
  FileError why{FileErrorKind::Other, "stale"};
  EXPECT_TRUE(rtl::FolderWritable(folder.File(""), why));  // with the separator at the end
  EXPECT_EQ(why.kind, FileErrorKind::None);
  EXPECT_EQ(why.message, "");
  fs::create_directory(folder / "sub");
  FileError again;
  EXPECT_TRUE(rtl::FolderWritable(folder.File("sub"), again));
  EXPECT_TRUE(NamesIn(folder / "sub").empty());
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"sub"});
}

TEST(file_error_test, folder_writable_says_why_not) {
  TempFolder folder;
  WriteBytes(folder / "file.txt", "x");
  struct Row {
    std::u16string folder;
    FileErrorKind kind;
  };
  const Row rows[] = {
      {folder.File("missing"), FileErrorKind::NotFound},
      {folder.File("missing/deeper"), FileErrorKind::NotFound},
      {folder.File("file.txt"), FileErrorKind::NotFound},
      {u"", FileErrorKind::NotFound},
  };
  for (const Row& row : rows) {
    FileError why;
    EXPECT_FALSE(rtl::FolderWritable(row.folder, why)) << rtl::PathToNative(row.folder);
    EXPECT_NE(why.kind, FileErrorKind::None);
    EXPECT_EQ(
        why.message.rfind("cannot write in folder " + rtl::PathToNative(row.folder) + ": ", 0), 0u)
        << why.message;
#ifndef _WIN32
    EXPECT_EQ(why.kind, row.kind) << why.message;
#endif
    FileError again;
    EXPECT_FALSE(rtl::FolderWritable(row.folder, again));
  }
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"file.txt"});
}

// The failure names the file as the caller gave it and keeps the system's own code, so that a
// program can act on either without reading the sentence.
TEST(file_error_test, a_failure_carries_the_path_and_the_systems_code) {
  TempFolder folder;
  const std::u16string missing = folder.File("missing.txt");
  std::string bytes;
  FileError error;
  ASSERT_FALSE(rtl::ReadFileBytes(missing, bytes, error));
  EXPECT_EQ(error.path, missing);
#ifdef _WIN32
  EXPECT_EQ(error.systemCode, uint32_t{ERROR_FILE_NOT_FOUND});
#else
  EXPECT_EQ(error.systemCode, uint32_t{ENOENT});
#endif
  FileError saved;
  ASSERT_FALSE(rtl::SaveLines(folder.File("no/k805.dat"), {u"1"}, /*utf8=*/true, saved));
  EXPECT_EQ(saved.path, folder.File("no/k805.dat"));
  EXPECT_NE(saved.systemCode, 0u);
}

// Memory that runs out inside a file operation is a failure of that operation, said in words;
// any other result of the body passes through unchanged.
TEST(file_error_test, memory_running_out_becomes_a_failure_of_the_file) {
  const std::u16string file = u"k805.dat";
  const std::string name = rtl::PathToNative(file);
  struct Row {
    rtl::FileOperation operation;
    std::function<bool()> body;
    bool result;
    std::string message;
  };
  const std::vector<Row> rows = {
      {rtl::FileOperation::Read, [] { return true; }, true, ""},
      {rtl::FileOperation::Read, [] { return false; }, false, ""},
      {rtl::FileOperation::Read, []() -> bool { throw std::bad_alloc(); }, false,
       "cannot read " + name + ": out of memory"},
      {rtl::FileOperation::Replace, []() -> bool { throw std::bad_alloc(); }, false,
       "cannot write " + name + ": out of memory"},
      {rtl::FileOperation::Read, []() -> bool { throw std::length_error("too long"); }, false,
       "cannot read " + name + ": out of memory"},
  };
  for (const Row& row : rows) {
    FileError error;
    EXPECT_EQ(rtl::CatchOutOfMemory(row.operation, file, error, row.body), row.result);
    EXPECT_EQ(error.message, row.message);
    EXPECT_EQ(error.kind, row.message.empty() ? FileErrorKind::None : FileErrorKind::Other);
  }
}
