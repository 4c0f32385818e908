// k805-batch --name-rules as a user runs it: the table filled from the drawing's layer names
// before the conversion, the dry run saying where each width came from, a drawing without names,
// and a rules file with a line that is no rule.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs k805-batch with arguments in folder, where the program is copied so that it finds no
// settings file beside it: every table then leaves every width as it is. In English (LC_ALL=C).
Result RunBatch(const TempFolder& folder, const std::string& arguments) {
  const std::filesystem::path program = folder / "k805-batch";
  if (!std::filesystem::exists(program)) std::filesystem::copy_file(K805_BATCH_EXE, program);
  const std::string line = "cd '" + folder.Path().string() + "' && LC_ALL=C ./k805-batch " + arguments +
                           " >.out 2>.err";
  const int raw = std::system(line.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = ReadBytes(folder / ".out");
  result.err = ReadBytes(folder / ".err");
  std::filesystem::remove(folder / ".out");
  std::filesystem::remove(folder / ".err");
  return result;
}

// 「壁」 on two cells of two groups: group 1 (「1階」) layer 3 and group 2 (「外構」) layer 5, one
// line of width 13 on each; group 3 layer 3 has no name.
const std::string NamedDrawing =
    "\xEF\xBB\xBFlg1 2\r\nlgn1階\r\nly3 1\r\nlyn壁\r\nlg2 2\r\nlgn外構\r\nly5 1\r\nlyn壁\r\n"
    "lg1\r\nly3\r\nlw13\r\n0 0 1 0\r\nlg2\r\nly5\r\n0 0 2 0\r\nlg3\r\nly3\r\n0 0 3 0\r\n";

const std::string Rules = "# walls\r\n外構/壁 = 35\r\n壁 = 0.5mm\r\n柱 = 40\r\n";

TEST(name_rules_batch_test, the_dry_run_says_which_width_came_from_which_rule) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", NamedDrawing);
  WriteBytes(folder / "k805-names.txt", Rules);
  const Result r = RunBatch(folder, "--dry-run --name-rules k805-names.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "k805-batch: name rules k805-names.txt: layers given a rule's width: 2; rules that "
            "matched no layer: 1\n"
            "group 1 (1階) layer 3 (壁): 1 element (width 13: 1) -> 50 (rule on line 3: 壁 = 0.5mm)\n"
            "group 2 (外構) layer 5 (壁): 1 element (width 13: 1) -> 35 (rule on line 2: 外構/壁 = 35)\n"
            "group 3 layer 3: 1 element (width 13: 1) -> unchanged (from the table)\n"
            "k805-batch: table 1: 2 of 3 elements would change width; nothing was written\n");
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), NamedDrawing);
}

TEST(name_rules_batch_test, a_run_converts_with_the_rules_widths_over_the_table) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", NamedDrawing);
  WriteBytes(folder / "k805-names.txt", Rules);
  const Result r = RunBatch(folder, "--name-rules=k805-names.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("table 1: 2 of 3 elements changed width"), std::string::npos) << r.out;
  const std::string written = ReadBytes(folder / "JWC_TEMP.TXT");
  EXPECT_EQ(written.rfind("\xEF\xBB\xBFhd\r\n", 0), 0u);  // in the input's encoding
  EXPECT_NE(written.find("lg1\r\nly3\r\nlc"), std::string::npos) << written;
  EXPECT_NE(written.find("lw50\r\n0 0 1 0\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("lw35\r\n0 0 2 0\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("lw13\r\n0 0 3 0\r\n"), std::string::npos) << written;
}

TEST(name_rules_batch_test, a_drawing_without_names_says_so_and_converts_by_the_table) {
  TempFolder folder;
  const std::string unnamed = "lg1\r\nly3\r\nlw13\r\n0 0 1 0\r\n";
  WriteBytes(folder / "JWC_TEMP.TXT", unnamed);
  WriteBytes(folder / "k805-names.txt", Rules);
  const Result r = RunBatch(folder, "--name-rules k805-names.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "k805-batch: the drawing has no layer names (the host writes them when the batch file "
            "has REM #gn); converting by table 1 alone\n");
  EXPECT_NE(r.out.find("nothing to change"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), unnamed);
}

TEST(name_rules_batch_test, bad_lines_are_named_and_nothing_is_touched) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", NamedDrawing);
  WriteBytes(folder / "k805-names.txt", "壁 = 50\n柱 35\n/壁 = 5\n建具 = 0.5\n");
  for (const char* options : {"--name-rules k805-names.txt", "--dry-run --name-rules k805-names.txt",
                              "--name-rules k805-names.txt --output out.txt"}) {
    SCOPED_TRACE(options);
    const Result r = RunBatch(folder, options);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "k805-batch: k805-names.txt: line 2 is not a rule (no \"=\" between a name and a "
              "width): 柱 35\n"
              "k805-batch: k805-names.txt: line 3 is not a rule (no layer group name before "
              "\"/\"): /壁 = 5\n"
              "k805-batch: k805-names.txt: line 4 is not a rule (a width is an integer from -1 to "
              "30000, or 0 to 300 mm such as 0.35mm): 建具 = 0.5\n"
              "k805-batch: k805-names.txt has lines that are not rules; nothing was converted\n");
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), NamedDrawing);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt"));
  }
}

TEST(name_rules_batch_test, a_rules_file_that_cannot_be_read_exits_2) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", NamedDrawing);
  const Result r = RunBatch(folder, "--name-rules missing.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("k805-batch: cannot read name rules file missing.txt: ", 0), 0u) << r.err;
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), NamedDrawing);
  const Result help = RunBatch(folder, "--help");
  EXPECT_NE(help.out.find("--name-rules FILE"), std::string::npos);
}

// The host writes the names of all sixteen layer groups (and lets the selection span them) only
// with "REM #g1" directly after "REM #h1"; its directives end at "REM #e".
TEST(name_rules_batch_test, the_shipped_batch_files_choose_every_layer_group) {
  for (const char* name : {"k805.bat", "k805-table1.bat", "k805-batch-custom.bat"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadBytes(std::filesystem::path(K805_SOURCE_DIR) / "dist" / name);
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    size_t h1 = lines.size(), g1 = lines.size(), e = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == "REM #h1") h1 = i;
      if (lines[i] == "REM #g1") g1 = i;
      if (lines[i] == "REM #e" && e == lines.size()) e = i;
    }
    ASSERT_LT(h1, lines.size());
    EXPECT_EQ(g1, h1 + 1);
    EXPECT_LT(g1, e);
  }
}

}  // namespace
