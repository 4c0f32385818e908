// The batch command as a user runs it: arguments, exit status, messages and the files on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/Drawings.h"
#include "support/WidthDifferences.h"
#include "exchange/JwwGaibu.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command line in folder, capturing both streams, with the messages' language pinned
// by LC_ALL: English unless the caller asks for another locale.
Result RunIn(const TempFolder& folder, const std::string& commandLine,
             const std::string& locale = "C") {
  const std::string out = (folder / ".out").string();
  const std::string err = (folder / ".err").string();
  const std::string shell = "cd " + Quote(folder.Path().string()) + " && export LC_ALL=" +
                            Quote(locale) + " && " + commandLine + " >" + Quote(out) + " 2>" +
                            Quote(err);
  const int raw = std::system(shell.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = ReadBytes(out);
  result.err = ReadBytes(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

std::string Batch() { return Quote(K805_BATCH_EXE); }

// A settings file (UTF-8 with mark) selecting table `selected`, with table 3's cell for layer
// group 1, layer 2 set to 25 and table 7's to 70.
std::string SettingsFile(int selected, const std::string& checkBoxes = "0\r\n0\r\n0\r\n0\r\n") {
  std::string text = "\xEF\xBB\xBF" "50\r\n50\r\n\r\n" + checkBoxes + std::to_string(selected) + "\r\n";
  for (int t = 1; t <= 20; ++t) {
    text += "\r\n";
    for (int i = 0; i < 256; ++i) {
      int width = -1;
      if (i == 1 * 16 + 2 && t == 3) width = 25;
      if (i == 1 * 16 + 2 && t == 7) width = 70;
      if (i == 0 && t == 7) width = 7;
      text += std::to_string(width) + "\r\n";
    }
  }
  return text;
}

const std::string& TypicalInput = TypicalDrawing;
const std::string TypicalOutput = "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw25\r\n0 0 100 0\r\n";

std::string RandomBytes(unsigned seed, size_t length) {
  std::mt19937 random(seed);
  std::string bytes(length, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// UTF-8 text as UTF-16 little-endian, for the letters after a UTF-16 mark.
std::string Utf16Le(const std::string& utf8) {
  std::string bytes;
  for (const char16_t c : rtl::DecodeUtf8(utf8)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::string SourceFile(const std::string& name) {
  return ReadBytes(std::filesystem::path(K805_SOURCE_DIR) / name);
}

// Elements on the cells that SettingsFile's tables 3 and 7 set (group 1 layer 2, group 0 layer 0),
// some already of the width a table gives them, and on a cell that no table sets (group A
// layer F); a point, a dimension and a solid of colour 10 take part only with their check boxes.
const std::string CountedInput =
    "lg1\r\nly2\r\nlw5\r\n0 0 10 0\r\n0 0 20 0\r\nlw25\r\nci 0 0 5\r\npt 1 1\r\n"
    "lg0\r\nly0\r\nlw7\r\n0 0 30 0\r\nmsg\r\n0 0 40 0\r\ncs 0 0 1 0 \"40\r\n"
    "lc10 255\r\nsl 0 0 5 5\r\nlc1\r\nlgA\r\nlyF\r\nlw1\r\n0 0 50 0\r\n";

// The numbers of "k805-batch: table 3: 5,678 of 12,345 elements changed width", with `verb`
// instead of "changed"; -1 for both when the line is not there.
std::pair<int64_t, int64_t> ChangedOf(const std::string& out, const std::string& verb) {
  const std::regex line("table [0-9]+: ([0-9,]+) of ([0-9,]+) elements? " + verb + " width");
  std::smatch match;
  if (!std::regex_search(out, match, line)) return {-1, -1};
  const auto number = [](std::string text) {
    std::erase(text, ',');
    return std::stoll(text);
  };
  return {number(match[1].str()), number(match[2].str())};
}

int64_t WidthsThatDifferBetween(const std::filesystem::path& before,
                                const std::filesystem::path& after) {
  TJGdata original;
  TJGdata converted;
  original.OpenTempFile(rtl::DecodeUtf8(before.string()));
  converted.OpenTempFile(rtl::DecodeUtf8(after.string()));
  return WidthsThatDiffer(original, converted);
}

}  // namespace

TEST(batch_test, typical_run_byte_for_byte_with_files_beside_the_program) {
  TempFolder folder;
  std::filesystem::copy_file(K805_BATCH_EXE, folder / "k805-batch");
  WriteBytes(folder / "JWC_TEMP.TXT", TypicalInput);
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  const Result r = RunIn(folder, "./k805-batch");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), TypicalOutput);
  EXPECT_NE(r.out.find("table 3"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(folder / "k805.dat"), SettingsFile(3)) << "the settings file is never written";
}

TEST(batch_test, table_option_overrides_the_selected_table) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", TypicalInput);
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  for (const std::string& option : {std::string("--table 7"), std::string("--table=7")}) {
    WriteBytes(folder / "in.txt", TypicalInput);
    const Result r = RunIn(folder, Batch() + " " + option + " --settings k805.dat in.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(folder / "in.txt"), "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw70\r\n0 0 100 0\r\n");
  }
}

TEST(batch_test, output_option_leaves_the_input_untouched) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", TypicalInput);
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  const Result r = RunIn(folder, Batch() + " --settings k805.dat --output out.txt in.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(folder / "in.txt"), TypicalInput);
  EXPECT_EQ(ReadBytes(folder / "out.txt"), TypicalOutput);
}

TEST(batch_test, kinds_option_takes_the_place_of_the_check_boxes) {
  TempFolder folder;
  // A point on group 0 layer 0; table 7 sets that cell to 7. The settings' check boxes say "点".
  // A line on group 1 layer 2, which table 7 sets to 70, is converted whatever the kinds are.
  const std::string input = "lw1\r\npt 5 5\r\nlg1\r\nly2\r\nlw5\r\n0 0 1 0\r\n";
  WriteBytes(folder / "k805.dat", SettingsFile(7, "1\r\n0\r\n0\r\n0\r\n"));
  struct Row {
    std::string option;
    std::string width;
  };
  for (const Row& row : {Row{"", "lw7"}, Row{"--kinds none", "lw1"}, Row{"--kinds points", "lw7"},
                         Row{"--kinds solids,any-colour", "lw1"},
                         Row{"--kinds dimensions,points", "lw7"}}) {
    WriteBytes(folder / "in.txt", input);
    const Result r = RunIn(folder, Batch() + " --settings k805.dat " + row.option + " in.txt");
    ASSERT_EQ(r.status, 0) << row.option << r.err;
    EXPECT_NE(ReadBytes(folder / "in.txt").find("\r\n" + row.width + "\r\n"), std::string::npos)
        << row.option << ": " << ReadBytes(folder / "in.txt");
  }
}

TEST(batch_test, bad_arguments_exit_2_and_touch_nothing) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", TypicalInput);
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  struct Row {
    std::string arguments;
    std::string message;
  };
  const Row rows[] = {
      {"--table 0 in.txt", "table number must be 1 to 20"},
      {"--table 21 in.txt", "table number must be 1 to 20"},
      {"--table abc in.txt", "table number must be 1 to 20"},
      {"--table", "needs a value"},
      {"--kinds lines in.txt", "unknown element kind \"lines\""},
      {"--kinds points,lines in.txt", "unknown element kind \"lines\" ("},
      {"--kinds points, in.txt", "unknown element kind \"\""},
      {"--frobnicate in.txt", "unknown option --frobnicate"},
      {"in.txt other.txt", "more than one exchange file"},
      {"missing.txt", "missing.txt"},
      {"--settings nothing.dat in.txt", "nothing.dat"},
      {"--settings . in.txt", "settings file"},
  };
  for (const Row& row : rows) {
    const Result r = RunIn(folder, Batch() + " --output out.txt " + row.arguments);
    EXPECT_EQ(r.status, 2) << row.arguments;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.arguments << ": " << r.err;
    EXPECT_EQ(ReadBytes(folder / "in.txt"), TypicalInput);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt")) << row.arguments;
  }
}

TEST(batch_test, unreadable_exchange_file_exits_2) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "JWC_TEMP.TXT");
  const Result r = RunIn(folder, Batch() + " JWC_TEMP.TXT");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("JWC_TEMP.TXT"), std::string::npos) << r.err;
}

TEST(batch_test, failed_write_exits_1_and_keeps_the_old_file) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", TypicalInput);
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  std::filesystem::create_directories(folder / "busy" / "inside");
  for (const std::string& output : {std::string("no-such-folder/out.txt"), std::string("busy")}) {
    const Result r =
        RunIn(folder, Batch() + " --settings k805.dat --output " + output + " in.txt");
    EXPECT_EQ(r.status, 1) << output;
    EXPECT_NE(r.err.find(output), std::string::npos) << r.err;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "busy" / "inside"));
  EXPECT_EQ(ReadBytes(folder / "in.txt"), TypicalInput);
}

TEST(batch_test, file_size_limit_is_a_write_failure_not_a_signal) {
  TempFolder folder;
  std::string input;
  for (int i = 0; i < 2000; ++i) input += "lw" + std::to_string(i % 7) + "\r\n0 0 " + std::to_string(i + 1) + " 0\r\n";
  WriteBytes(folder / "in.txt", input);
  WriteBytes(folder / "k805.dat", SettingsFile(7));  // table 7 sets group 0 layer 0 to 7
  // ulimit -f counts blocks of 512 bytes: the result (about 24 kB) does not fit in 4 kB.
  const Result r = RunIn(folder, "ulimit -f 8 && " + Batch() + " --settings k805.dat in.txt");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("in.txt"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(folder / "in.txt"), input);
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2u) << "a temporary file was left behind";
}

TEST(batch_test, help_explains_every_option) {
  TempFolder folder;
  const Result r = RunIn(folder, Batch() + " --help");
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--table", "--settings", "--kinds", "--output", "--svg", "--dry-run",
                           "--allow-block-loss",
                           "EXCHANGE_FILE", "points", "dimensions", "solids", "any-colour", "none",
                           "Exit status"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

// A file that is not the host's is refused and left as it was, whatever mark it starts with.
TEST(batch_test, files_that_are_not_the_hosts_exit_2_and_stay_byte_for_byte) {
  const std::string english =
      "Dear Mr Tanaka,\r\n\r\nthe drawings follow next week.\r\n\r\nJohn Smith\r\n";
  const std::string japanese =
      "\xE7\x94\xB0\xE4\xB8\xAD\xE6\xA7\x98\r\n\xE5\x9B\xB3\xE9\x9D\xA2\xE3\x81\xAF"
      "\xE6\x9D\xA5\xE9\x80\xB1\xE3\x81\x8A\xE9\x80\x81\xE3\x82\x8A\xE3\x81\x97\xE3\x81"
      "\xBE\xE3\x81\x99\xE3\x80\x82\r\n";  // 田中様 図面は来週お送りします。
  struct Content {
    const char* what;
    std::string plain;  // as it stands, and after a UTF-8 mark
    std::string utf16;  // after a UTF-16 mark
  };
  const Content contents[] = {
      {"random bytes", RandomBytes(805, 20000), RandomBytes(806, 20000)},
      {"an English letter", english, Utf16Le(english)},
      {"a Japanese letter", japanese, Utf16Le(japanese)},
      {"an empty file", "", ""},
  };
  TempFolder folder;
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  for (const Content& content : contents) {
    for (const std::string& bytes :
         {content.plain, "\xEF\xBB\xBF" + content.plain, "\xFF\xFE" + content.utf16}) {
      const std::string what =
          std::string(content.what) + " after " + testing::PrintToString(bytes.substr(0, 3));
      WriteBytes(folder / "JWC_TEMP.TXT", bytes);
      const Result r = RunIn(folder, Batch() + " --settings k805.dat JWC_TEMP.TXT");
      EXPECT_EQ(r.status, 2) << what << ": " << r.out << r.err;
      EXPECT_NE(
          r.err.find(
              "JWC_TEMP.TXT is not a Jw_cad exchange file: no line of it is one the host writes"),
          std::string::npos)
          << what << ": " << r.err;
      EXPECT_TRUE(ReadBytes(folder / "JWC_TEMP.TXT") == bytes) << what;
      EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"JWC_TEMP.TXT", "k805.dat"}))
          << what;
    }
  }
}

// The host's drawings convert as they always did: the release package's drawing with the package
// test's settings, and the demo with its own settings (golden files written before the check).
// The demo holds a block insertion, which goes with the user's word.
TEST(batch_test, the_demo_and_the_package_drawing_convert_as_before) {
  const std::string settings = PackageTestSettings();
  struct Row {
    std::string drawing;
    std::string settings;
    std::string options;
    std::string expected;
  };
  const Row rows[] = {
      {"tests/package/data/JWC_TEMP.TXT", settings, "--table 1",
       "tests/package/data/expected-table1.txt"},
      {"tests/package/data/JWC_TEMP.TXT", settings, "--table 3",
       "tests/package/data/expected-table3.txt"},
      {"tests/package/data/JWC_TEMP.TXT", settings, "--table 3 --kinds points",
       "tests/package/data/expected-table3-points.txt"},
      {"demo/JWC_TEMP.TXT", SourceFile("demo/k805.dat"), "--allow-block-loss",
       "tests/batch/data/demo-table1.txt"},
      {"demo/JWC_TEMP.TXT", SourceFile("demo/k805.dat"),
       "--table 2 --kinds points,dimensions,solids,any-colour --allow-block-loss",
       "tests/batch/data/demo-table2-every-kind.txt"},
  };
  for (const Row& row : rows) {
    TempFolder folder;
    WriteBytes(folder / "JWC_TEMP.TXT", SourceFile(row.drawing));
    WriteBytes(folder / "k805.dat", row.settings);
    const Result r =
        RunIn(folder, Batch() + " --settings k805.dat " + row.options + " JWC_TEMP.TXT");
    EXPECT_EQ(r.status, 0) << row.drawing << " " << row.options << ": " << r.err;
    EXPECT_TRUE(ReadBytes(folder / "JWC_TEMP.TXT") == SourceFile(row.expected))
        << row.drawing << " " << row.options;
  }
}

// A settings file that is plainly none would give tables of zeros; shorter ones still count.
TEST(batch_test, a_settings_file_that_is_plainly_none_exits_2) {
  TempFolder folder;
  std::filesystem::copy_file(K805_BATCH_EXE, folder / "k805-batch");
  struct Row {
    const char* what;
    std::string settings;
    int status;
  };
  const Row rows[] = {
      {"random bytes", RandomBytes(30, 100000), 2},
      {"random text", "Widths\r\nfor the second floor\r\n", 2},
      {"a bad width",
       "\xEF\xBB\xBF"
       "50\r\n50\r\n\r\n0\r\n0\r\n0\r\n0\r\n3\r\n\r\n25 mm\r\n",
       2},
      {"as the window writes it", SettingsFile(3), 0},
      {"its header only", "50\r\n50\r\nC:\\jww\r\n0\r\n0\r\n0\r\n0\r\n3\r\n", 0},
      {"empty", "", 0},
      {"a mark alone", "\xEF\xBB\xBF", 0},
  };
  for (const Row& row : rows) {
    for (const bool named : {true, false}) {
      const std::string what = std::string(row.what) + (named ? ", named" : ", beside the program");
      WriteBytes(folder / "JWC_TEMP.TXT", TypicalInput);
      WriteBytes(folder / "k805.dat", row.settings);
      const Result r =
          RunIn(folder, named ? Batch() + " --settings k805.dat JWC_TEMP.TXT" : "./k805-batch");
      EXPECT_EQ(r.status, row.status) << what << ": " << r.err;
      EXPECT_TRUE(ReadBytes(folder / "k805.dat") == row.settings) << what;
      if (row.status == 2) {
        EXPECT_NE(r.err.find("k805.dat is not a k805 settings file: line "), std::string::npos)
            << what << ": " << r.err;
        EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), TypicalInput) << what;
      }
    }
  }
}

// A dry run names each cell with elements, their widths and the table's width for them, and the
// total that OK would change; it writes no file, not even with --output.
TEST(batch_test, dry_run_prints_the_counts_and_leaves_every_file_byte_for_byte) {
  TempFolder folder;
  std::filesystem::copy_file(K805_BATCH_EXE, folder / "k805-batch");
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  struct Row {
    std::string options;
    std::string out;
  };
  const Row rows[] = {
      {"",
       "group 0 layer 0: 1 element (width 7: 1) -> unchanged\n"
       "group 1 layer 2: 3 elements (width 5: 2; width 25: 1) -> 25\n"
       "group A layer F: 1 element (width 1: 1) -> unchanged\n"
       "k805-batch: table 3: 2 of 5 elements would change width; nothing was written\n"},
      {"--table 7 --kinds points,dimensions,solids,any-colour --output out.txt",
       "group 0 layer 0: 3 elements (width 7: 3) -> 7\n"
       "group 1 layer 2: 4 elements (width 5: 2; width 25: 2) -> 70\n"
       "group A layer F: 1 element (width 1: 1) -> unchanged\n"
       "k805-batch: table 7: 4 of 8 elements would change width; nothing was written\n"},
      {"--table=7 --kinds solids",
       "group 0 layer 0: 1 element (width 7: 1) -> 7\n"
       "group 1 layer 2: 3 elements (width 5: 2; width 25: 1) -> 70\n"
       "group A layer F: 1 element (width 1: 1) -> unchanged\n"
       "k805-batch: table 7: 3 of 5 elements would change width; nothing was written\n"},
  };
  for (const Row& row : rows) {
    WriteBytes(folder / "JWC_TEMP.TXT", CountedInput);
    const Result r = RunIn(folder, "./k805-batch --dry-run " + row.options);
    EXPECT_EQ(r.status, 0) << row.options << ": " << r.err;
    EXPECT_EQ(r.err, "") << row.options;
    EXPECT_EQ(r.out, row.out) << row.options;
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), CountedInput) << row.options;
    EXPECT_EQ(ReadBytes(folder / "k805.dat"), SettingsFile(3)) << row.options;
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::set<std::string>{"JWC_TEMP.TXT", "k805-batch", "k805.dat"}))
        << row.options;
  }
}

// The drawing's names follow the digits they name (in the console's encoding, UTF-8 here); a
// group or layer without a name is printed as in a drawing without names.
TEST(batch_test, dry_run_names_the_layers_as_the_drawing_does) {
  TempFolder folder;
  std::filesystem::copy_file(K805_BATCH_EXE, folder / "k805-batch");
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  WriteBytes(folder / "JWC_TEMP.TXT",
             "\xEF\xBB\xBFlg1 2\r\nlgn\"  平面図 \r\nly2 1\r\nlyn壁\r\nly3\r\nlw5\r\n0 0 1 0\r\n"
             "ly2\r\n0 0 2 0\r\nlgA\r\nlyF\r\nlyn寸法\r\n0 0 3 0\r\nlg0\r\nly0\r\n0 0 4 0\r\n");
  const Result r = RunIn(folder, "./k805-batch --dry-run");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "group 0 layer 0: 1 element (width 5: 1) -> unchanged\n"
            "group 1 (平面図) layer 2 (壁): 1 element (width 5: 1) -> 25\n"
            "group 1 (平面図) layer 3: 1 element (width 5: 1) -> unchanged\n"
            "group A layer F (寸法): 1 element (width 5: 1) -> unchanged\n"
            "k805-batch: table 3: 1 of 4 elements would change width; nothing was written\n");
}

// What a run refuses, a dry run refuses too, with the same message and exit status.
TEST(batch_test, dry_run_refuses_what_a_run_refuses) {
  TempFolder folder;
  WriteBytes(folder / "letter.txt", "Dear Mr Tanaka,\r\n\r\nthe drawings follow next week.\r\n");
  WriteBytes(folder / "in.txt", CountedInput);
  WriteBytes(folder / "bad.dat", "Widths\r\nfor the second floor\r\n");
  struct Row {
    std::string arguments;
    std::string message;
  };
  const Row rows[] = {
      {"missing.txt", "missing.txt"},
      {"letter.txt", "letter.txt is not a Jw_cad exchange file"},
      {"--settings bad.dat in.txt", "bad.dat is not a k805 settings file"},
      {"--table 21 in.txt", "table number must be 1 to 20"},
  };
  for (const Row& row : rows) {
    const Result r = RunIn(folder, Batch() + " --dry-run " + row.arguments);
    EXPECT_EQ(r.status, 2) << row.arguments;
    EXPECT_EQ(r.out, "") << row.arguments;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << row.arguments << ": " << r.err;
  }
  EXPECT_EQ(ReadBytes(folder / "in.txt"), CountedInput);
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"bad.dat", "in.txt", "letter.txt"}));
}

// The count a run reports is the number of elements whose width differs between the file before
// and after (both read back), and the number its dry run foretold.
TEST(batch_test, a_run_reports_the_elements_whose_width_it_changed) {
  struct Row {
    std::string drawing;
    std::string settings;
    std::string options;
  };
  const Row rows[] = {
      {CountedInput, SettingsFile(3), ""},
      {CountedInput, SettingsFile(3), "--table 7 --kinds points,dimensions,solids,any-colour"},
      {CountedInput, SettingsFile(3), "--table 7 --kinds none"},
      {SourceFile("demo/JWC_TEMP.TXT"), SourceFile("demo/k805.dat"), "--allow-block-loss"},
      {SourceFile("demo/JWC_TEMP.TXT"), SourceFile("demo/k805.dat"),
       "--table 2 --kinds points,dimensions,solids,any-colour --allow-block-loss"},
  };
  bool someAlreadyOfTheirWidth = false;
  for (const Row& row : rows) {
    TempFolder folder;
    WriteBytes(folder / "in.txt", row.drawing);
    WriteBytes(folder / "k805.dat", row.settings);
    const std::string options = " --settings k805.dat " + row.options + " ";
    const Result dry = RunIn(folder, Batch() + options + "--dry-run in.txt");
    const Result run = RunIn(folder, Batch() + options + "--output out.txt in.txt");
    ASSERT_EQ(run.status, 0) << row.options << ": " << run.err;
    const auto [changed, taking] = ChangedOf(run.out, "changed");
    EXPECT_EQ(changed, WidthsThatDifferBetween(folder / "in.txt", folder / "out.txt"))
        << row.options << ": " << run.out;
    EXPECT_EQ(ChangedOf(dry.out, "would change"), std::make_pair(changed, taking))
        << row.options << ": " << dry.out;
    EXPECT_NE(run.out.find("; wrote out.txt"), std::string::npos) << run.out;
    if (changed < taking) someAlreadyOfTheirWidth = true;
  }
  EXPECT_TRUE(someAlreadyOfTheirWidth) << "no row has elements that keep their width";
}

// A table that changes no width leaves the file exactly as the host wrote it: writing it back
// would turn the curve group into lines, drop the block insertion and fill in the blank dimension
// value. With --output, the output gets the input's bytes; naming the input itself is as without.
TEST(batch_test, a_table_that_changes_no_width_leaves_the_file_as_it_was) {
  // Group 1 layer 2 (tables 3 and 7 set it) and group 0 layer 0 (table 7 sets it to 7).
  const std::string drawing =
      "lg1\r\nly2\r\nlw25\r\n0 0 10 0\r\npl\r\n0 0 1 1\r\n1 1 2 0\r\n#\r\nBL 0 0 door\r\n"
      "lg0\r\nly0\r\nlw7\r\nmsg\r\n0 0 40 0\r\ncs 0 0 1 0 \"\r\n";
  const std::string withoutWidths = "lg1\r\nly2\r\n0 0 10 0\r\nBL 0 0 door\r\n";
  struct Row {
    const char* what;
    std::string input;
    std::string options;
    int table;
    bool widths = true;  // the file has "lw" lines
  };
  const Row rows[] = {
      {"a table of -1 only", drawing, "--table 1", 1},
      {"a table whose widths the elements have", drawing, "", 3},
      {"a table that changes only what does not take part",
       "lw5\r\npt 1 1\r\nlg1\r\nly2\r\nlw70\r\n0 0 1 0\r\n", "--table 7 --kinds none", 7},
      {"a file without lw lines", withoutWidths, "--table 7", 7, false},
  };
  for (const Row& row : rows) {
    for (const std::string output : {"", "out.txt", "in.txt"}) {
      const std::string what = std::string(row.what) + ", output " + output;
      TempFolder folder;
      WriteBytes(folder / "in.txt", row.input);
      WriteBytes(folder / "k805.dat", SettingsFile(3));
      const std::string options = " --settings k805.dat " + row.options + " ";
      const Result dry = RunIn(folder, Batch() + options + "--dry-run in.txt");
      if (row.widths) {
        EXPECT_EQ(ChangedOf(dry.out, "would change").first, 0) << what << ": " << dry.out;
      } else {
        EXPECT_TRUE(dry.out.ends_with(": nothing would change\n")) << what << ": " << dry.out;
      }
      const Result r = RunIn(
          folder, Batch() + options + (output.empty() ? "" : "--output " + output + " ") + "in.txt");
      EXPECT_EQ(r.status, 0) << what << ": " << r.err;
      EXPECT_EQ(r.err, "") << what;
      std::string message = "k805-batch: table " + std::to_string(row.table) +
                            ": nothing to change; in.txt left as it was";
      if (output == "out.txt") message += "; copied to out.txt";
      EXPECT_EQ(r.out, message + "\n") << what;
      EXPECT_TRUE(ReadBytes(folder / "in.txt") == row.input) << what;
      std::set<std::string> names{"in.txt", "k805.dat"};
      if (output == "out.txt") {
        names.insert("out.txt");
        EXPECT_TRUE(ReadBytes(folder / "out.txt") == row.input) << what;
      }
      EXPECT_EQ(NamesIn(folder.Path()), names) << what;
    }
  }
}

// The same drawing with a table that changes one element is converted as always (its block
// insertion goes with the user's word).
TEST(batch_test, a_table_that_changes_one_width_still_converts_the_whole_selection) {
  TempFolder folder;
  const std::string input = "lg1\r\nly2\r\nlw5\r\n0 0 10 0\r\nBL 0 0 door\r\n";
  WriteBytes(folder / "in.txt", input);
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  const Result r =
      RunIn(folder, Batch() + " --settings k805.dat --allow-block-loss --output out.txt in.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(folder / "out.txt"), "hd\r\nlg1\r\nly2\r\nlc1\r\nlt1\r\nlw25\r\n0 0 10 0\r\n");
  EXPECT_EQ(ChangedOf(r.out, "changed"), (std::pair<int64_t, int64_t>{1, 1})) << r.out;
}

// The host deletes every selected original when it reads the converted file, and block insertions
// are never written back: a run that would delete them writes nothing unless told. A file without
// "lw" lines cannot change width at all (the host writes them only with REM #zw), blocks or not.
TEST(batch_test, blocks_are_deleted_only_when_allowed_and_a_file_without_widths_says_so) {
  const std::string blocks = "lg1\r\nly2\r\nlw5\r\n0 0 10 0\r\nBL 0 0 door\r\nBL 5 0 door\r\n";
  const std::string oneBlock = "lg1\r\nly2\r\nlw5\r\n0 0 10 0\r\nBL 0 0 door\r\n";
  const std::string noWidths = "lg1\r\nly2\r\n0 0 10 0\r\n";
  const std::string converted = "hd\r\nlg1\r\nly2\r\nlc1\r\nlt1\r\nlw25\r\n0 0 10 0\r\n";
  const std::string refused =
      "k805-batch: in.txt holds 2 block insertions, which the host deletes when it reads the "
      "converted file; nothing was written (--allow-block-loss converts anyway)\n";
  const std::string counted = "group 1 layer 2: 1 element (width 5: 1) -> 25\n"
                              "k805-batch: table 3: 1 of 1 element would change width; nothing "
                              "was written\n";
  const std::string noWidthsDry =
      "group 1 layer 2: 1 element (width 0: 1)\n"
      "k805-batch: the file has no width lines (its batch file needs REM #zw): nothing would "
      "change\n";
  const std::string left = "k805-batch: table 3: nothing to change; in.txt left as it was\n";
  struct Row {
    const char* what;
    std::string input;
    std::string options;
    int status;
    std::string out;
    std::string err;
    std::string after;  // the exchange file afterwards
  };
  const Row rows[] = {
      {"blocks, a table that changes a width", blocks, "", 1, "", refused, blocks},
      {"blocks, written elsewhere", blocks, "--output out.txt", 1, "", refused, blocks},
      {"blocks with a picture asked for", blocks, "--svg pic.svg", 1, "", refused, blocks},
      {"one block", oneBlock, "", 1, "",
       "k805-batch: in.txt holds 1 block insertion, which the host deletes when it reads the "
       "converted file; nothing was written (--allow-block-loss converts anyway)\n",
       oneBlock},
      {"blocks, allowed", blocks, "--allow-block-loss", 0,
       "k805-batch: table 3: 1 of 1 element changed width; wrote in.txt\n", "", converted},
      {"blocks, a table that changes nothing", blocks, "--table 1", 0,
       "k805-batch: table 1: nothing to change; in.txt left as it was\n", "", blocks},
      {"blocks, dry run", blocks, "--dry-run", 0, counted + refused, "", blocks},
      {"blocks, dry run, allowed", blocks, "--dry-run --allow-block-loss", 0, counted, "",
       blocks},
      {"no widths, dry run", noWidths, "--dry-run", 0, noWidthsDry, "", noWidths},
      {"no widths, run", noWidths, "", 0, left, "", noWidths},
      {"no widths and blocks, dry run", noWidths + "BL 0 0 door\r\n", "--dry-run", 0,
       noWidthsDry, "", noWidths + "BL 0 0 door\r\n"},
      {"no widths and blocks, run", noWidths + "BL 0 0 door\r\n", "", 0, left, "",
       noWidths + "BL 0 0 door\r\n"},
  };
  for (const Row& row : rows) {
    TempFolder folder;
    WriteBytes(folder / "in.txt", row.input);
    WriteBytes(folder / "k805.dat", SettingsFile(3));
    const Result r = RunIn(folder, Batch() + " --settings k805.dat " + row.options + " in.txt");
    EXPECT_EQ(r.status, row.status) << row.what << ": " << r.err;
    EXPECT_EQ(r.out, row.out) << row.what;
    EXPECT_EQ(r.err, row.err) << row.what;
    EXPECT_TRUE(ReadBytes(folder / "in.txt") == row.after) << row.what;
    if (row.status != 0) {
      EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"in.txt", "k805.dat"})) << row.what;
    }
  }
}

// The copy of a file left as it was fails as a conversion's write fails: exit 1, input kept.
TEST(batch_test, a_copy_that_cannot_be_written_exits_1) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", TypicalInput);
  std::filesystem::create_directories(folder / "busy" / "inside");
  for (const std::string& output : {std::string("no-such-folder/out.txt"), std::string("busy")}) {
    const Result r = RunIn(folder, Batch() + " --output " + output + " in.txt");
    EXPECT_EQ(r.status, 1) << output << ": " << r.out;
    EXPECT_NE(r.err.find(output), std::string::npos) << r.err;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "busy" / "inside"));
  EXPECT_EQ(ReadBytes(folder / "in.txt"), TypicalInput);
}

namespace {

// The numbers of a text in their order ("1,234" is one), for comparing what a script reads.
std::vector<std::string> NumbersIn(const std::string& text) {
  std::vector<std::string> numbers;
  const std::regex number("[0-9]+(,[0-9]{3})*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    numbers.push_back(it->str());
  }
  return numbers;
}

// Japanese text holds kana or full-width punctuation (U+3000 to U+30FF, UTF-8 E3 80 to E3 83);
// the English messages are ASCII.
bool HoldsJapanese(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xE3 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x83) {
      return true;
    }
  }
  return false;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

}  // namespace

// The batch command speaks the user's language, by LC_ALL, LC_MESSAGES or LANG; the exit code,
// the numbers and the files it names are the same in both, so a script reads either.
TEST(batch_test, every_path_speaks_the_users_language_with_the_same_codes_numbers_and_files) {
  TempFolder folder;
  WriteBytes(folder / "k805.dat", SettingsFile(3));
  WriteBytes(folder / "letter.txt", "Dear Mr Tanaka,\r\n\r\nthe drawings follow.\r\n");
  WriteBytes(folder / "letter.dat", "Widths\r\nfor the second floor\r\n");
  std::filesystem::create_directory(folder / "folder.txt");
  struct Row {
    const char* what;
    std::string arguments;
    int status;
    std::vector<std::string> named;    // in the messages of both languages
    std::string notNamed;              // in neither
  };
  const Row rows[] = {
      {"a bad option", "--frobnicate in.txt", 2, {"--frobnicate"}, ""},
      {"a bad table number", "--table 21 in.txt", 2, {"21"}, ""},
      {"an unreadable file", "folder.txt", 2, {"folder.txt"}, ""},
      {"a missing file", "missing.txt", 2, {"missing.txt"}, ""},
      {"a foreign file", "letter.txt", 2, {"letter.txt"}, ""},
      {"not a settings file", "--settings letter.dat in.txt", 2, {"letter.dat"}, ""},
      {"a bad kinds item", "--kinds points,foo,solids in.txt", 2, {"foo"}, "points,foo"},
      {"an output that cannot be written", "--output no-such-folder/out.txt in.txt", 1,
       {"no-such-folder/out.txt"}, ""},
      {"a dry run", "--dry-run --kinds points in.txt", 0, {"25", "2", "5"}, ""},
      {"a run", "--output out.txt in.txt", 0, {"out.txt", "2", "5"}, ""},
      {"a table that changes nothing", "--table 1 --output copy.txt in.txt", 0,
       {"in.txt", "copy.txt"}, ""},
  };
  struct Locale {
    std::string all, messages, lang;  // the first set and not empty decides
    bool japanese;
  };
  const Locale locales[] = {
      {"ja_JP.UTF-8", "", "", true},        {"", "ja_JP.UTF-8", "C", true},
      {"", "", "ja_JP.UTF-8", true},        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", false},
      {"", "en_US.UTF-8", "ja_JP.UTF-8", false}, {"", "", "", false},
  };
  for (const Row& row : rows) {
    std::vector<std::string> numbers[2];  // English, Japanese
    for (const auto& locale : locales) {
      const bool japanese = locale.japanese;
      const std::string what = std::string(row.what) + " with LC_ALL=" + locale.all +
                               " LC_MESSAGES=" + locale.messages + " LANG=" + locale.lang;
      WriteBytes(folder / "in.txt", CountedInput);
      std::filesystem::remove(folder / "out.txt");
      std::filesystem::remove(folder / "copy.txt");
      const Result r = RunIn(folder,
                             "export LC_MESSAGES=" + Quote(locale.messages) + " LANG=" +
                                 Quote(locale.lang) + " && " + Batch() + " --settings k805.dat " +
                                 row.arguments,
                             locale.all);
      const std::string said = r.out + r.err;
      EXPECT_EQ(r.status, row.status) << what << ": " << said;
      EXPECT_FALSE(said.empty()) << what;
      EXPECT_EQ(HoldsJapanese(said), japanese) << what << ": " << said;
      if (!japanese) {
        EXPECT_TRUE(IsAscii(said)) << what << ": " << said;
      }
      for (const std::string& name : row.named) {
        EXPECT_NE(said.find(name), std::string::npos) << what << ": " << name << " in " << said;
      }
      if (!row.notNamed.empty()) {
        EXPECT_EQ(said.find(row.notNamed), std::string::npos) << what << ": " << said;
      }
      if (row.status != 0) {
        EXPECT_EQ(ReadBytes(folder / "in.txt"), CountedInput) << what;
      }
      numbers[japanese ? 1 : 0] = NumbersIn(said);
    }
    EXPECT_EQ(numbers[0], numbers[1]) << row.what << ": the numbers differ between the languages";
  }
}

TEST(batch_test, help_is_in_the_users_language_and_names_every_option_in_both) {
  TempFolder folder;
  for (const std::string locale : {"C", "ja_JP.UTF-8"}) {
    const Result r = RunIn(folder, Batch() + " --help", locale);
    EXPECT_EQ(r.status, 0) << locale;
    EXPECT_EQ(HoldsJapanese(r.out), locale != "C") << r.out;
    for (const char* word : {"--table", "--settings", "--kinds", "--keep-curves",
                             "--no-keep-curves", "--output", "--svg", "--name-rules", "--dry-run",
                             "--allow-block-loss", "--help", "EXCHANGE_FILE", "points", "dimensions", "solids",
                             "any-colour", "none", "JWC_TEMP.TXT", "k805.dat"}) {
      EXPECT_NE(r.out.find(word), std::string::npos) << locale << ": " << word;
    }
  }
}
