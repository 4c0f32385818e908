// Both writers with a fault injected at every step that a replacement takes, one step at a time:
// creating the temporary file, each write of a file of several blocks, the flush, the close and
// the rename. Whatever fails, the target holds its complete old content (or stays absent) and no
// temporary file is left; without a fault it holds the complete new content.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "converter/SettingsFile.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/FileSystem.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;
using rtl::WriteStep;
using Step = std::pair<WriteStep, int>;
// One writer: writes its content to the file named, true when it says it succeeded.
using Writer = std::function<bool(const std::u16string& file, rtl::FileError& error)>;

const char* StepName(WriteStep step) {
  switch (step) {
    case WriteStep::Create:
      return "create";
    case WriteStep::Write:
      return "write";
    case WriteStep::Flush:
      return "flush";
    case WriteStep::Close:
      return "close";
    case WriteStep::Rename:
      return "rename";
  }
  return "?";
}

std::string Describe(const Step& step) {
  return std::string(StepName(step.first)) + " " + std::to_string(step.second);
}

// The steps a successful write takes, in order, and the bytes it leaves.
struct CleanWrite {
  std::vector<Step> steps;
  std::string bytes;
};

CleanWrite WriteWithoutFault(const Writer& write, const std::string& name) {
  TempFolder folder;
  CleanWrite clean;
  HookGuard guard([&](WriteStep step, int index) {
    clean.steps.emplace_back(step, index);
    return false;
  });
  rtl::FileError error;
  EXPECT_TRUE(write(folder.File(name), error)) << error.message;
  clean.bytes = ReadBytes(folder / name);
  return clean;
}

// The names in the folder besides the copy of the old file that the writer keeps as backup (if it
// keeps one); a copy that is there must hold the old file's bytes.
std::set<std::string> NamesBesideTheBackup(const TempFolder& folder, const std::string& backup,
                                           const std::string& old) {
  std::set<std::string> names = NamesIn(folder.Path());
  if (!backup.empty() && names.erase(backup) == 1) {
    EXPECT_TRUE(ReadBytes(folder / backup) == old) << backup << " is no copy of the old file";
  }
  return names;
}

// Fails every step of a clean write in turn, over an old file and over no file at all. backup is
// the name of the copy of the old file that the writer keeps, or empty when it keeps none.
void ExpectEveryFaultKeepsTheOldState(const Writer& write, const std::string& name,
                                      size_t minimumWrites, const std::string& backup = "") {
  const CleanWrite clean = WriteWithoutFault(write, name);
  size_t writes = 0;
  for (const Step& step : clean.steps) writes += step.first == WriteStep::Write;
  ASSERT_GE(writes, minimumWrites) << "the content does not need that many write blocks";
  ASSERT_EQ(clean.steps.back().first, WriteStep::Rename);

  const std::string old = "lg1\r\nly2\r\n0 0 100 0\r\n";
  for (const bool oldFileThere : {true, false}) {
    for (const Step& faulty : clean.steps) {
      const std::string where =
          Describe(faulty) + (oldFileThere ? ", over an old file" : ", no old file");
      TempFolder folder;
      if (oldFileThere) WriteBytes(folder / name, old);
      rtl::FileError error;
      {
        HookGuard guard([&](WriteStep step, int index) { return Step{step, index} == faulty; });
        EXPECT_FALSE(write(folder.File(name), error)) << where;
      }
      EXPECT_NE(error.message.find(name), std::string::npos) << where << ": " << error.message;
      if (oldFileThere) {
        EXPECT_EQ(NamesBesideTheBackup(folder, backup, old), std::set<std::string>{name}) << where;
        EXPECT_TRUE(ReadBytes(folder / name) == old) << where;
      } else {
        EXPECT_TRUE(NamesIn(folder.Path()).empty()) << where;
      }
      // The same writer again, now without a fault, replaces whatever the failure left.
      ASSERT_TRUE(write(folder.File(name), error)) << where << ": " << error.message;
      EXPECT_TRUE(ReadBytes(folder / name) == clean.bytes) << where;
      EXPECT_EQ(NamesBesideTheBackup(folder, backup, old), std::set<std::string>{name}) << where;
      if (!backup.empty()) {
        EXPECT_EQ(fs::exists(folder / backup), oldFileThere)
            << where << ": the copy of the old file";
      }
    }
  }
}

// A queue of about 1.3 MB: two write blocks.
void QueueLargeDrawing(TJGdata& d) {
  d.SendMem(u"hd");
  for (int32_t k = 0; k < 75000; ++k) {
    d.SendMem(u"lw" + IntToText(k % 7));
    d.SendMem(u"0 0 " + IntToText(k) + u" 1");
  }
}

}  // namespace

TEST(every_step_fault_test, exchange_file_in_either_encoding) {
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "utf-8" : "ansi");
    TJGdata d;
    d.MojiCode = utf8;
    QueueLargeDrawing(d);
    const Writer write = [&d](const std::u16string& file, rtl::FileError& error) {
      return d.SaveTempFile(file, error);
    };
    ExpectEveryFaultKeepsTheOldState(write, "JWC_TEMP.TXT", 2);
  }
}

// The settings file is small unless its comments are long; long comments make it several blocks.
TEST(every_step_fault_test, settings_file_of_one_block_and_of_several) {
  for (const size_t commentLength : {size_t{0}, size_t{20000}}) {
    SCOPED_TRACE("comments of " + std::to_string(commentLength) + " characters");
    TSettings settings;
    settings.LayN = 4;
    settings.ImportFolder = u"C:\\jww\\";
    for (int t = 1; t <= 20; ++t) {
      settings.LayTbl[t].Comment = std::u16string(commentLength, u'\u7DDA');  // 線
      settings.LayTbl[t].lay[static_cast<size_t>(t)] = 25 * t;
    }
    const Writer write = [&settings](const std::u16string& file, rtl::FileError& error) {
      return SaveDatFile(file, settings, error);
    };
    ExpectEveryFaultKeepsTheOldState(write, "k805.dat", commentLength == 0 ? 1 : 2, "k805.dat.bak");
  }
}

// A fault on a later step than the content needs changes nothing: the write succeeds.
TEST(every_step_fault_test, a_fault_on_a_step_never_taken_does_not_fail_the_write) {
  TempFolder folder;
  TJGdata d;
  d.SendMem(u"hd");
  HookGuard guard([](WriteStep step, int index) { return step == WriteStep::Write && index >= 1; });
  rtl::FileError error;
  EXPECT_TRUE(d.SaveTempFile(folder.File("JWC_TEMP.TXT"), error)) << error.message;
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), "hd\r\n");
}
