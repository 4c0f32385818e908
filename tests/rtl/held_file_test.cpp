// A file that another program holds: reading it and replacing it wait and try again for about two
// seconds; failures that waiting cannot mend fail at once. The held file is injected through the
// seam, the waits are recorded instead of slept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/rtl/FileSystem.h"
#include "support/HeldFiles.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;
using rtl::FileError;
using rtl::FileErrorKind;
using rtl::FileOperation;
using std::chrono::milliseconds;

const std::string OldBytes = "lg1\r\n0 0 100 0\r\n";
const std::string NewBytes = "hd\r\nlg1\r\n0 0 100 0\r\n";

// One operation on JWC_TEMP.TXT in folder, which holds OldBytes; true when it succeeded.
struct Operation {
  const char* name;
  FileOperation operation;
  std::function<bool(const TempFolder& folder, FileError& error)> run;
  std::string after;  // the file's bytes after a success
};

const Operation Operations[] = {
    {"read", FileOperation::Read,
     [](const TempFolder& folder, FileError& error) {
       std::string bytes;
       return rtl::ReadFileBytes(folder.File("JWC_TEMP.TXT"), bytes, error) && bytes == OldBytes;
     },
     OldBytes},
    {"replace", FileOperation::Replace,
     [](const TempFolder& folder, FileError& error) {
       return rtl::ReplaceFileAtomically(folder.File("JWC_TEMP.TXT"), NewBytes, error);
     },
     NewBytes},
};

const char* Verb(FileOperation operation) {
  return operation == FileOperation::Read ? "cannot read " : "cannot write ";
}

}  // namespace

// Windows reports a held file as a sharing violation, Wine's rename of a held file as "access
// denied": both are waited for.
TEST(held_file_test, a_file_held_for_two_attempts_is_taken_after_two_waits) {
  for (const Operation& op : Operations) {
    for (const FileErrorKind kind :
         {FileErrorKind::SharingViolation, FileErrorKind::AccessDenied}) {
      SCOPED_TRACE(std::string(op.name) + ", " + std::string(rtl::FileErrorKindName(kind)));
      TempFolder folder;
      WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
      const HeldFor held(op.operation, 2, kind);
      HeldFileGuard guard(held.Hook());
      FileError error;
      EXPECT_TRUE(op.run(folder, error)) << error.message;
      EXPECT_EQ(error.kind, FileErrorKind::None);
      EXPECT_EQ(held.Attempts(), 3);
      EXPECT_EQ(guard.WaitsSoFar(), (Waits{milliseconds(100), milliseconds(200)}));
      EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), op.after);
      EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
    }
  }
}

TEST(held_file_test, a_file_held_throughout_fails_after_about_two_seconds_and_stays_as_it_was) {
  for (const Operation& op : Operations) {
    SCOPED_TRACE(op.name);
    TempFolder folder;
    WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
    const HeldFor held(op.operation, -1, FileErrorKind::SharingViolation);
    HeldFileGuard guard(held.Hook());
    FileError error;
    EXPECT_FALSE(op.run(folder, error));
    EXPECT_EQ(error.kind, FileErrorKind::SharingViolation);
    EXPECT_EQ(error.message.rfind(
                  Verb(op.operation) + rtl::PathToNative(folder.File("JWC_TEMP.TXT")) + ": ", 0),
              0u)
        << error.message;
    EXPECT_EQ(guard.WaitsSoFar(), AllWaits());
    EXPECT_EQ(held.Attempts(), static_cast<int>(rtl::HeldFileWaits.size()) + 1);
    milliseconds waited{0};
    for (const milliseconds wait : guard.WaitsSoFar()) waited += wait;
    EXPECT_GE(waited, milliseconds(1500));
    EXPECT_LE(waited, milliseconds(2500));
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), OldBytes);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"JWC_TEMP.TXT"})
        << "temporary file left";
  }
}

// Only a held file passes with time. A missing file, a full disk or any other failure fails at
// the first attempt, and so does "access denied" where there is no file that anyone could hold.
TEST(held_file_test, failures_that_waiting_cannot_mend_fail_at_once) {
  struct Row {
    FileOperation operation;
    FileErrorKind kind;
    bool fileThere;
  };
  const Row rows[] = {
      {FileOperation::Read, FileErrorKind::NotFound, true},
      {FileOperation::Read, FileErrorKind::DiskFull, true},
      {FileOperation::Read, FileErrorKind::Other, true},
      {FileOperation::Read, FileErrorKind::AccessDenied, false},
      {FileOperation::Replace, FileErrorKind::DiskFull, true},
      {FileOperation::Replace, FileErrorKind::Other, true},
      {FileOperation::Replace, FileErrorKind::AccessDenied, false},
  };
  for (const Row& row : rows) {
    const Operation& op = Operations[row.operation == FileOperation::Read ? 0 : 1];
    SCOPED_TRACE(std::string(op.name) + ", " + std::string(rtl::FileErrorKindName(row.kind)) +
                 (row.fileThere ? ", file there" : ", no file"));
    TempFolder folder;
    if (row.fileThere) WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
    const HeldFor held(row.operation, -1, row.kind);
    HeldFileGuard guard(held.Hook());
    FileError error;
    EXPECT_FALSE(op.run(folder, error));
    EXPECT_EQ(error.kind, row.kind);
    EXPECT_EQ(held.Attempts(), 1);
    EXPECT_TRUE(guard.WaitsSoFar().empty());
    EXPECT_EQ(NamesIn(folder.Path()),
              row.fileThere ? std::set<std::string>{"JWC_TEMP.TXT"} : std::set<std::string>{});
  }
}

// A file that is made read-only while the writer waits for it is then refused as read-only.
TEST(held_file_test, access_denied_turns_into_read_only_when_the_attribute_appears) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
  int attempts = 0;
  HeldFileGuard guard([&](FileOperation operation) {
    if (operation != FileOperation::Replace) return FileErrorKind::None;
    if (++attempts == 2) {
      fs::permissions(folder / "JWC_TEMP.TXT",
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    return FileErrorKind::AccessDenied;
  });
  FileError error;
  EXPECT_FALSE(rtl::ReplaceFileAtomically(folder.File("JWC_TEMP.TXT"), NewBytes, error));
  EXPECT_EQ(error.kind, FileErrorKind::ReadOnly);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(guard.WaitsSoFar().size(), 1u);
  fs::permissions(folder / "JWC_TEMP.TXT", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), OldBytes);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
}

// A caller that wants words takes the failure's message.
TEST(held_file_test, the_messages_name_the_file_and_the_holding) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
  HeldFileGuard guard([](FileOperation) { return FileErrorKind::SharingViolation; });
  std::string bytes;
  rtl::FileError readError;
  rtl::FileError writeError;
  EXPECT_FALSE(rtl::ReadFileBytes(folder.File("JWC_TEMP.TXT"), bytes, readError));
  EXPECT_FALSE(rtl::ReplaceFileAtomically(folder.File("JWC_TEMP.TXT"), NewBytes, writeError));
  const std::string name = rtl::PathToNative(folder.File("JWC_TEMP.TXT"));
  EXPECT_EQ(readError.message, "cannot read " + name + ": injected fault (sharing violation)");
  EXPECT_EQ(writeError.message, "cannot write " + name + ": injected fault (sharing violation)");
}
