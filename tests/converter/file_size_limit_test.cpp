// Both writers against a real file-size limit (ulimit -f), above all the settings save, which no
// native program makes: the write must fail and say so, the old file must stay byte for byte, and
// no temporary file may remain. Each save runs in a child process, since the limit and the
// ignored SIGXFSZ belong to the whole process.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "converter/SettingsFile.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "support/TempFolder.h"

namespace {

// What the child reports by its exit status.
constexpr int SavedAnyway = 10;
constexpr int FailedAndSaidWhy = 11;
constexpr int FailedWithAnotherReason = 12;
constexpr int LimitNotSet = 13;

// Runs save in a child whose files may not grow beyond limitBytes, with SIGXFSZ ignored as the
// batch command ignores it; returns the child's raw wait status.
int SaveUnderLimit(rlim_t limitBytes, const std::function<bool(rtl::FileError& error)>& save) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limitBytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(LimitNotSet);
    rtl::FileError error;
    if (save(error)) _exit(SavedAnyway);
    _exit(error.message.find("File too large") != std::string::npos ? FailedAndSaidWhy
                                                            : FailedWithAnotherReason);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return status;
}

void ExpectFailedAndSaidWhy(int status) {
  ASSERT_FALSE(WIFSIGNALED(status)) << "the save died of signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), FailedAndSaidWhy);
}

size_t FilesIn(const TempFolder& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++n;
  return n;
}

}  // namespace

// The default settings file is about 20 kB; limits below it, down to nothing, all fail cleanly.
TEST(file_size_limit_test, settings_save_beyond_the_limit_keeps_the_old_file) {
  for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{16384}}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    TempFolder folder;
    const std::u16string file = folder.File("k805.dat");
    const std::string old =
        "\xEF\xBB\xBF"
        "70\r\n80\r\n";  // shorter than the limit
    WriteBytes(folder / "k805.dat", old);
    TSettings settings;
    settings.LayTbl[2].lay[3] = 300;
    const int status = SaveUnderLimit(
        limit, [&](rtl::FileError& error) { return SaveDatFile(file, settings, error); });
    ExpectFailedAndSaidWhy(status);
    EXPECT_EQ(ReadBytes(folder / "k805.dat"), old);
    // The copy of the old file fits under the larger limits; where it is, it is the old file.
    const bool copied = std::filesystem::exists(folder / "k805.dat.bak");
    if (copied) {
      EXPECT_EQ(ReadBytes(folder / "k805.dat.bak"), old);
    }
    EXPECT_EQ(FilesIn(folder), copied ? 2u : 1u) << "a temporary file was left behind";
  }
}

TEST(file_size_limit_test, settings_save_within_the_limit_succeeds) {
  TempFolder folder;
  const std::u16string file = folder.File("k805.dat");
  TSettings settings;
  settings.LayTbl[2].lay[3] = 300;
  const int status = SaveUnderLimit(
      1 << 20, [&](rtl::FileError& error) { return SaveDatFile(file, settings, error); });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), SavedAnyway);
  TSettings back;
  ReadSettingsFile(file, back);
  EXPECT_EQ(back.LayTbl[2].lay[3], 300);
}

// The exchange file's writer under the same limit: a result of several write blocks.
TEST(file_size_limit_test, exchange_file_beyond_the_limit_keeps_the_old_file) {
  TempFolder folder;
  const std::string old = "lg1\r\n0 0 100 0\r\n";
  WriteBytes(folder / "JWC_TEMP.TXT", old);
  TJGdata d;
  for (int32_t k = 0; k < 200000; ++k) d.SendMem(u"0 0 " + IntToText(k) + u" 1");
  const int status = SaveUnderLimit(1500000, [&](rtl::FileError& error) {
    return d.SaveTempFile(folder.File("JWC_TEMP.TXT"), error);
  });
  ExpectFailedAndSaidWhy(status);
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), old);
  EXPECT_EQ(FilesIn(folder), 1u) << "a temporary file was left behind";
}

#endif  // _WIN32
