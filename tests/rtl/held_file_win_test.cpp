// Real held files on Windows (and under Wine): this test holds the file itself, with a handle that
// shares nothing, and reads or replaces it from the same process. The kind the system gives for the
// replacement differs (Windows: sharing violation, Wine: access denied); both are waited for.
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/rtl/FileSystem.h"
#include "support/HeldFiles.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

using rtl::FileError;
using rtl::FileErrorKind;
using Clock = std::chrono::steady_clock;

const std::string OldBytes = "lg1\r\n0 0 100 0\r\n";
const std::string NewBytes = "hd\r\nlg1\r\n0 0 100 0\r\n";

// The file opened as another program would hold it: for reading and writing, shared with no one.
class Holder {
 public:
  explicit Holder(const std::u16string& path)
      : handle_(CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()),
                            GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Holder() { Release(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

bool HeldKind(FileErrorKind kind) {
  return kind == FileErrorKind::SharingViolation || kind == FileErrorKind::AccessDenied;
}

}  // namespace

TEST(held_file_win_test, a_file_held_throughout_is_neither_read_nor_replaced) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
  const std::u16string file = folder.File("JWC_TEMP.TXT");
  Holder holder(file);
  ASSERT_TRUE(holder.Holds());
  {
    HeldFileGuard guard;  // no hook: only the waits are recorded, not slept
    std::string bytes = "stale";
    FileError error;
    EXPECT_FALSE(rtl::ReadFileBytes(file, bytes, error));
    EXPECT_EQ(error.kind, FileErrorKind::SharingViolation) << error.message;
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(guard.WaitsSoFar(), AllWaits());
  }
  {
    HeldFileGuard guard;
    FileError error;
    EXPECT_FALSE(rtl::ReplaceFileAtomically(file, NewBytes, error));
    EXPECT_TRUE(HeldKind(error.kind)) << error.message;
    EXPECT_EQ(guard.WaitsSoFar(), AllWaits());
  }
  holder.Release();
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), OldBytes);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
}

// The other program lets go after half a second: the waiting reader and writer then succeed.
TEST(held_file_win_test, a_file_let_go_while_waiting_is_read_and_replaced) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "read");
    TempFolder folder;
    WriteBytes(folder / "JWC_TEMP.TXT", OldBytes);
    const std::u16string file = folder.File("JWC_TEMP.TXT");
    Holder holder(file);
    ASSERT_TRUE(holder.Holds());
    const Clock::time_point start = Clock::now();
    std::thread other([&holder] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      holder.Release();
    });
    FileError error;
    std::string bytes;
    const bool done = replace ? rtl::ReplaceFileAtomically(file, NewBytes, error)
                              : rtl::ReadFileBytes(file, bytes, error);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    other.join();
    EXPECT_TRUE(done) << error.message;
    EXPECT_GE(took.count(), 450);
    EXPECT_LT(took.count(), 2500);
    EXPECT_EQ(replace ? ReadBytes(folder / "JWC_TEMP.TXT") : bytes, replace ? NewBytes : OldBytes);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"JWC_TEMP.TXT"});
  }
}

// Wine replaces a file with the read-only attribute when asked to: the writer refuses it first.
TEST(held_file_win_test, the_read_only_attribute_is_honoured) {
  TempFolder folder;
  WriteBytes(folder / "k805.dat", OldBytes);
  const std::u16string file = folder.File("k805.dat");
  const auto* name = reinterpret_cast<const wchar_t*>(file.c_str());
  ASSERT_TRUE(SetFileAttributesW(name, FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(rtl::HasReadOnlyAttribute(file));
  FileError error;
  EXPECT_FALSE(rtl::ReplaceFileAtomically(file, NewBytes, error));
  EXPECT_EQ(error.kind, FileErrorKind::ReadOnly);
  EXPECT_NE(error.message.find("read-only"), std::string::npos) << error.message;
  SetFileAttributesW(name, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), OldBytes);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"k805.dat"});
}

#endif  // _WIN32
