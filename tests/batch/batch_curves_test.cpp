// k805-batch and curve groups: the window's choice as the settings file keeps it (line 5157),
// --keep-curves and --no-keep-curves in its place, and what --dry-run says of the groups.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Drawings.h"
#include "support/TempFolder.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs k805-batch in folder with the arguments, in English (LC_ALL=C), capturing both streams.
Result Batch(const TempFolder& folder, const std::string& arguments) {
  const std::string out = (folder / ".out").string();
  const std::string err = (folder / ".err").string();
  const std::string shell = "cd '" + folder.Path().string() + "' && LC_ALL=C '" K805_BATCH_EXE "' " +
                            arguments + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(shell.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = ReadBytes(out);
  result.err = ReadBytes(err);
  return result;
}

std::string Data(const std::string& name) {
  return ReadBytes(std::filesystem::path(K805_SOURCE_DIR) / "tests/batch/data" / name);
}

// PackageTestSettings with line 5157 (after a kept size and no preview place) as given.
std::string SettingsWithCurveLine(const std::string& line5157) {
  return PackageTestSettings() + "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + line5157 + "\r\n";
}

const std::string Input = "hatch-and-fitting.txt";

}  // namespace

TEST(batch_curves_test, the_settings_choice_applies_unless_an_option_says_otherwise) {
  struct Row {
    std::string settings;
    std::string options;
    std::string expected;
  };
  const std::string lines = "hatch-and-fitting-as-lines.txt";
  const std::string kept = "hatch-and-fitting-kept.txt";
  const Row rows[] = {
      {PackageTestSettings(), "", lines},  // a file of 5148 lines: off
      {SettingsWithCurveLine("1"), "", kept},
      {SettingsWithCurveLine("0"), "", lines},
      {SettingsWithCurveLine("yes"), "", lines},
      {SettingsWithCurveLine("1"), "--no-keep-curves", lines},
      {SettingsWithCurveLine("0"), "--keep-curves", kept},
      {PackageTestSettings(), "--keep-curves --keep-curves", kept},
  };
  for (const Row& row : rows) {
    TempFolder folder;
    WriteBytes(folder / "k805.dat", row.settings);
    WriteBytes(folder / "JWC_TEMP.TXT", Data(Input));
    const Result r = Batch(folder, "--settings k805.dat --table 1 --kinds none " + row.options +
                                       " JWC_TEMP.TXT");
    EXPECT_EQ(r.status, 0) << row.options << ": " << r.err;
    EXPECT_TRUE(ReadBytes(folder / "JWC_TEMP.TXT") == Data(row.expected))
        << row.options << " with " << row.settings.size() << " bytes of settings";
    EXPECT_EQ(ReadBytes(folder / "k805.dat"), row.settings) << "the settings are only read";
  }
}

TEST(batch_curves_test, both_options_at_once_are_bad_arguments) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", Data(Input));
  const Result r = Batch(folder, "--keep-curves --no-keep-curves JWC_TEMP.TXT");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--keep-curves and --no-keep-curves cannot both be given"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), Data(Input));
}

// The curve-group lines stand before the total; off, they name the option that keeps the groups.
TEST(batch_curves_test, dry_run_says_how_the_curve_groups_come_back) {
  struct Row {
    std::string options;
    std::string curveLines;
  };
  const Row rows[] = {
      {"", "k805-batch: 2 curve groups would come back as separate lines (--keep-curves keeps them "
           "whole)\n"},
      {"--keep-curves", "k805-batch: 2 curve groups would come back whole\n"},
      {"--table 2", ""},  // a table that changes nothing leaves the file, and its groups, alone
  };
  for (const Row& row : rows) {
    TempFolder folder;
    WriteBytes(folder / "k805.dat", PackageTestSettings());
    WriteBytes(folder / "JWC_TEMP.TXT", Data(Input));
    const Result r = Batch(folder, "--settings k805.dat --table 1 --kinds none --dry-run " +
                                       row.options + " JWC_TEMP.TXT");
    EXPECT_EQ(r.status, 0) << row.options << ": " << r.err;
    const size_t total = r.out.find("k805-batch: table ");
    ASSERT_NE(total, std::string::npos) << r.out;
    const size_t curves = r.out.find("k805-batch: ");
    EXPECT_EQ(r.out.substr(curves, total - curves), row.curveLines) << row.options;
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), Data(Input));
  }
}
