// The layer-name rules: what a line of the rules file gives, how the rules fill a table from a
// named drawing, and the file's encodings and its save.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "converter/NameRules.h"
#include "converter/NameRulesFile.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"
#include "support/TempFolder.h"

namespace {

// Converting to UTF-8 lets gtest stream the text into traces and print a failed comparison as
// readable Japanese; a std::u16string cannot be streamed to its messages directly.
std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// A line and the rule it gives: its group part and layer part as the rules compare them (folded),
// and its width.
struct RuleCase {
  std::u16string line;
  std::u16string group;
  std::u16string layer;
  int32_t width;
};

// A bare number is the width itself, while a number with "mm" is taken times 100: 0.13mm gives 13
// and 300mm gives 30000. The rows include both ends of the accepted range, -1 and 30000. An empty
// group means that the line had no slash, so the rule is not tied to a group.
const RuleCase RuleCases[] = {
    {u"壁 = 50", u"", u"壁", 50},
    {u"壁=50", u"", u"壁", 50},
    {u"  通り芯 = 0.13mm  ", u"", u"通り芯", 13},
    {u"通り芯 = 0.13 MM", u"", u"通り芯", 13},
    {u"建具 ＝ ０．２５ｍｍ", u"", u"建具", 25},  // as an input method types it
    {u"外構/壁 = 35", u"外構", u"壁", 35},
    {u"外構 ／ 壁 = 35", u"外構", u"壁", 35},
    {u"Ａ－１ Wall = 18", u"", u"a-1 wall", 18},  // full-width and capitals folded
    {u"ＧＬ = -1", u"", u"gl", -1},
    {u"寸法 = 30000", u"", u"寸法", 30000},
    {u"寸法 = 300mm", u"", u"寸法", 30000},
    {u"寸法 = 0", u"", u"寸法", 0},
};

// The sharp sign may be full-width and may follow blanks. The last row holds a full-width space, a
// half-width space and a tab, and still counts as a blank line.
const std::u16string CommentLines[] = {u"# 壁 = 50", u"  ＃ コメント", u"", u"　 \t"};

struct ProblemCase {
  std::u16string line;
  TNameRuleProblem problem;
};

// The width rows sit just outside the range: -2 is one below the lowest, 30001 one above the
// highest, and 301mm would be 30100. In "壁 = 50 = 60" the line divides at its first equals sign,
// so the width part "50 = 60" is no number. Full-width blanks, slashes and equals signs lead to
// the same problems as the half-width ones.
const ProblemCase ProblemCases[] = {
    {u"壁 50", TNameRuleProblem::NoEquals},
    {u"壁 = 30001", TNameRuleProblem::BadWidth},
    {u"壁 = -2", TNameRuleProblem::BadWidth},
    {u"壁 = 0.5", TNameRuleProblem::BadWidth},  // no "mm": not a width, never 5
    {u"壁 = 301mm", TNameRuleProblem::BadWidth},
    {u"壁 = 太い", TNameRuleProblem::BadWidth},
    {u"壁 = 50 = 60", TNameRuleProblem::BadWidth},
    {u"壁 =", TNameRuleProblem::NoWidth},
    {u" = 50", TNameRuleProblem::EmptyName},
    {u"　＝50", TNameRuleProblem::EmptyName},
    {u"/壁 = 50", TNameRuleProblem::EmptyGroup},
    {u" ／ 壁 = 50", TNameRuleProblem::EmptyGroup},
    {u"外構/ = 50", TNameRuleProblem::EmptyLayer},
};

// Each line after a comment line, so that its number is 2.
TNameRules Second(const std::u16string& line) { return ReadNameRules(u"# first line\r\n" + line + u"\r\n"); }

TEST(name_rules_test, each_line_reads_as_a_rule_a_comment_or_a_named_problem) {
  for (const RuleCase& c : RuleCases) {
    SCOPED_TRACE(Utf8(c.line));
    const TNameRules rules = Second(c.line);
    EXPECT_TRUE(rules.Errors.empty());
    ASSERT_EQ(rules.Rules.size(), 1u);
    EXPECT_EQ(Utf8(rules.Rules[0].Group), Utf8(c.group));
    EXPECT_EQ(Utf8(rules.Rules[0].Layer), Utf8(c.layer));
    EXPECT_EQ(rules.Rules[0].Width, c.width);
    EXPECT_EQ(rules.Rules[0].Line, 2);
  }
  // A comment or blank line must be silent: neither a rule nor an error.
  for (const std::u16string& line : CommentLines) {
    SCOPED_TRACE(Utf8(line));
    const TNameRules rules = Second(line);
    EXPECT_TRUE(rules.Rules.empty());
    EXPECT_TRUE(rules.Errors.empty());
  }
  for (const ProblemCase& c : ProblemCases) {
    SCOPED_TRACE(Utf8(c.line));
    const TNameRules rules = Second(c.line);
    // A line with a problem gives its error and no half-read rule.
    EXPECT_TRUE(rules.Rules.empty());
    ASSERT_EQ(rules.Errors.size(), 1u);
    EXPECT_EQ(rules.Errors[0].Problem, c.problem);
    EXPECT_EQ(rules.Errors[0].Line, 2);
  }
}

TEST(name_rules_test, bad_lines_are_named_and_the_other_lines_still_count) {
  const TNameRules rules = ReadNameRules(u"壁 = 50\n柱 50\n\n通り芯 = 0.13mm\n建具 = 9999999\n");
  ASSERT_EQ(rules.Rules.size(), 2u);
  EXPECT_EQ(rules.Rules[0].Line, 1);
  // Text keeps the line as it was written, unlike Group and Layer, which are folded for comparing.
  EXPECT_EQ(Utf8(rules.Rules[1].Text), "通り芯 = 0.13mm");
  EXPECT_EQ(rules.Rules[1].Line, 4);
  ASSERT_EQ(rules.Errors.size(), 2u);
  EXPECT_EQ(Utf8(NameRuleErrorText(rules.Errors[0])),
            "2 行目「柱 50」: 「=」がありません（「名前 = 線幅」と書きます）");
  EXPECT_EQ(rules.Errors[1].Line, 5);
  EXPECT_EQ(rules.Errors[1].Problem, TNameRuleProblem::BadWidth);
}

TEST(name_rules_test, both_line_ends_number_the_lines_alike) {
  // The third text mixes LF with CR LF and has no break at its end; the bad line must still be
  // number 3, so CR LF counts as one break and the last line is read without one.
  for (const std::u16string& text : {std::u16string(u"# a\r\n\r\n壁 50\r\n"),
                                     std::u16string(u"# a\n\n壁 50\n"), std::u16string(u"# a\n\r\n壁 50")}) {
    const TNameRules rules = ReadNameRules(text);
    ASSERT_EQ(rules.Errors.size(), 1u);
    EXPECT_EQ(rules.Errors[0].Line, 3);
  }
}

// A drawing with names: group 0 "平面図" names layer 1 "壁（RC）", layer 2 "通り芯", layer 3
// "ＡＬＣ壁"; group 1 "外構" names layer 1 "壁" and layer 4 "植栽"; group 2 has no name and names
// layer 5 "  壁  " (blanks around it) and layer 6 a name longer than the grid shows, ending
// "…建具"; group 3 layer 0 has an empty name.
const std::u16string NamedDrawing =
    u"lg0 2\nlgn平面図\nly1 1\nlyn壁（RC）\nly2 1\nlyn通り芯\nly3 1\nlynＡＬＣ壁\n"
    u"lg1 2\nlgn外構\nly1 1\nlyn壁\nly4 1\nlyn植栽\n"
    u"lg2 2\nly5 1\nlyn\"  壁  \nly6 1\nlyn" + std::u16string(70, u'長') + u"建具\n"
    u"lg3 2\nly0 1\nlyn\n"
    u"lg0\nly1\n0 0 1 0\n";

// JG is gone once this returns, so the tests rely on the names staying usable without the drawing
// they came from.
TDrawingNames NamesOf(const std::u16string& drawing) {
  TJGdata JG;
  TJGdataProbe{JG}.Read(drawing);
  return TDrawingNames(JG);
}

// A table index holds sixteen layers per group, so group 2 layer 6 is 2 * 16 + 6 = 38.
constexpr size_t Cell(size_t group, size_t layer) { return group * 16 + layer; }

struct MatchCase {
  const char* name;
  std::u16string rules;
  std::vector<std::pair<size_t, int32_t>> widths;  // the cells that the rules fill
  // Rules whose name fits no layer. A rule that fits only cells already filled by an earlier rule
  // is not among them.
  size_t unmatched = 0;
};

// In "the first matching rule wins", the group rule takes cell 17 with 35, and the plain rule then
// fills only cells 1, 3 and 37 with 50. With the order reversed, the group rule finds cell 17
// taken and fills nothing, yet unmatched stays 0 because its name does fit a layer. In the last
// row "= 5" is an error rather than a rule, so it is not counted as unmatched either.
const MatchCase MatchCases[] = {
    {"a name matches every layer that contains it, in every group",
     u"壁 = 50\n",
     {{Cell(0, 1), 50}, {Cell(0, 3), 50}, {Cell(1, 1), 50}, {Cell(2, 5), 50}}, 0},
    {"a group rule matches only in groups whose name contains its group part",
     u"外構/壁 = 35\n", {{Cell(1, 1), 35}}, 0},
    {"a group rule never matches a group without a name", u"平/壁 = 35\n", {{Cell(0, 1), 35}, {Cell(0, 3), 35}}, 0},
    {"the first matching rule wins", u"外構/壁 = 35\n壁 = 50\n",
     {{Cell(0, 1), 50}, {Cell(0, 3), 50}, {Cell(1, 1), 35}, {Cell(2, 5), 50}}, 0},
    {"a later rule does not undo an earlier one", u"壁 = 50\n外構/壁 = 35\n",
     {{Cell(0, 1), 50}, {Cell(0, 3), 50}, {Cell(1, 1), 50}, {Cell(2, 5), 50}}, 0},
    {"full-width and upper-case letters match their half-width lower case", u"alc = 18\nrc) = 70\n",
     {{Cell(0, 3), 18}, {Cell(0, 1), 70}}, 0},
    {"the whole name counts, not the part the grid shows", u"建具 = 25\n", {{Cell(2, 6), 25}}, 0},
    {"rules that match no layer are counted", u"柱 = 40\n通り芯 = 0.13mm\n手摺 = 20\n",
     {{Cell(0, 2), 13}}, 2},
    {"a layer without a name takes no rule", u"= 5\n植栽 = 9\n", {{Cell(1, 4), 9}}, 0},
};

TEST(name_rules_test, rules_fill_the_cells_of_the_named_layers_and_keep_the_rest) {
  const TDrawingNames names = NamesOf(NamedDrawing);
  TLayerTable table;
  table.Comment = u"表";
  // Each cell starts with its own index as its width, so a cell that is wrongly filled, cleared or
  // shifted shows in the comparison. No expected width equals the index of its cell.
  for (size_t i = 0; i < table.lay.size(); ++i) table.lay[i] = static_cast<int32_t>(i);
  for (const MatchCase& c : MatchCases) {
    SCOPED_TRACE(c.name);
    const TNameRules rules = ReadNameRules(c.rules);
    const TNameRulesFill fill = ApplyNameRules(rules, names, table);
    // The same start table serves each case, so ApplyNameRules must hand back its result in
    // fill.Table and leave the table given to it alone.
    TLayerTable expected = table;
    for (const auto& [cell, width] : c.widths) expected.lay[cell] = width;
    EXPECT_EQ(fill.Table, expected);
    EXPECT_EQ(fill.Filled, c.widths.size());
    EXPECT_EQ(fill.Unmatched.size(), c.unmatched);
    for (const auto& [cell, width] : c.widths) {
      // The assertion ends the test on an empty optional, before the next line dereferences it.
      ASSERT_TRUE(fill.RuleOf[cell].has_value());
      // RuleOf holds an index into rules.Rules, not a line number of the file.
      EXPECT_EQ(rules.Rules[*fill.RuleOf[cell]].Width, width);
    }
  }
}

TEST(name_rules_test, a_drawing_without_names_fills_nothing) {
  // The group and layer lines alone, without "lgn" or "lyn", give a drawing with elements but no
  // names.
  const TDrawingNames names = NamesOf(u"lg1\nly2\nlw5\n0 0 100 0\n");
  EXPECT_FALSE(names.AnyLayer());
  TLayerTable table;
  const TNameRulesFill fill = ApplyNameRules(ReadNameRules(u"壁 = 50\n"), names, table);
  EXPECT_EQ(fill.Table, table);
  EXPECT_EQ(fill.Filled, 0u);
  // With no names to fit, the one rule is reported as unmatched.
  EXPECT_EQ(fill.Unmatched.size(), 1u);
  EXPECT_TRUE(NamesOf(NamedDrawing).AnyLayer());
}

// The file's bytes: UTF-8 with the mark or valid throughout, else the code page; both line ends.
TEST(name_rules_test, the_file_is_read_as_utf8_or_as_code_page_932) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // All four rows hold the same two rules. In code page 932 the second byte of 構 is 0x5C, the
  // ASCII backslash, so the bytes have to be decoded before a line is searched for its separators.
  const Case cases[] = {
      {"UTF-8 with the mark, CR LF", "\xEF\xBB\xBF" "壁 = 50\r\n外構/壁 = 35\r\n"},
      {"UTF-8 without the mark, LF", "壁 = 50\n外構/壁 = 35\n"},
      {"code page 932, CR LF", "\x95\xC7 = 50\r\n\x8A\x4F\x8D\x5C/\x95\xC7 = 35\r\n"},
      {"code page 932, LF, no break at the end", "\x95\xC7 = 50\n\x8A\x4F\x8D\x5C/\x95\xC7 = 35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TNameRules rules = ReadNameRules(DecodeNameRules(c.bytes));
    ASSERT_EQ(rules.Rules.size(), 2u);
    EXPECT_TRUE(rules.Errors.empty());
    EXPECT_EQ(Utf8(rules.Rules[0].Layer), "壁");
    EXPECT_EQ(Utf8(rules.Rules[1].Group), "外構");
    EXPECT_EQ(rules.Rules[1].Width, 35);
  }
  // Code page 932 bytes that happen to hold one valid UTF-8 sequence are still code page 932.
  EXPECT_EQ(Utf8(DecodeNameRules("\x95\xC7\xC3\xA9 = 5")), "壁ﾃｩ = 5");
}

TEST(name_rules_test, the_save_writes_utf8_with_the_mark_and_crlf_and_keeps_the_old_file) {
  TempFolder folder;
  const std::u16string file = folder.File("k805-names.txt");
  // The old file is in code page 932 with a bare LF, so the check of the .bak file shows that its
  // bytes are kept as they were, not converted.
  WriteBytes(folder / "k805-names.txt", "\x95\xC7 = 50\n");
  rtl::FileError error;
  // The text mixes CR LF, a bare LF and a last line without a break; the file must come out with
  // CR LF after each line, the last included.
  ASSERT_TRUE(SaveNameRulesFile(file, u"壁 = 35\r\n# 柱\n通り芯 = 13", error)) << error.message;
  EXPECT_EQ(ReadBytes(folder / "k805-names.txt"),
            "\xEF\xBB\xBF" "壁 = 35\r\n# 柱\r\n通り芯 = 13\r\n");
  EXPECT_EQ(ReadBytes(folder / "k805-names.txt.bak"), "\x95\xC7 = 50\n");
  // Reading back gives the text without the mark but with its CR LF line ends.
  const TNameRulesText read = LoadNameRulesFile(file);
  EXPECT_EQ(read.State, TNameRulesState::Read);
  EXPECT_EQ(Utf8(read.Text), "壁 = 35\r\n# 柱\r\n通り芯 = 13\r\n");
}

TEST(name_rules_test, a_missing_file_is_missing_and_the_example_is_all_comments) {
  TempFolder folder;
  const TNameRulesText read = LoadNameRulesFile(folder.File("k805-names.txt"));
  EXPECT_EQ(read.State, TNameRulesState::Missing);
  const TNameRules example = ReadNameRules(NameRulesExample);
  EXPECT_TRUE(example.Rules.empty());
  EXPECT_TRUE(example.Errors.empty());
  // Its example lines are rules once their "# " is taken away.
  std::u16string uncommented;
  // Finding each line in the example first ties this check to the real text: an edit of the
  // example that drops or rewords one of them fails here.
  for (const std::u16string line : {u"# 壁 = 50", u"# 外構/壁 = 35"}) {
    EXPECT_NE(NameRulesExample.find(line), std::u16string::npos) << Utf8(line);
    // Skips the two characters "# ", leaving for instance "壁 = 50".
    uncommented += line.substr(2) + u"\n";
  }
  EXPECT_EQ(ReadNameRules(uncommented).Rules.size(), 2u);
}

TEST(name_rules_test, a_folder_in_the_files_place_is_unreadable_and_is_not_replaced) {
  TempFolder folder;
  // A folder under the file's name exists but cannot be read as a file, which sets Unreadable
  // apart from Missing.
  std::filesystem::create_directory(folder / "k805-names.txt");
  EXPECT_EQ(LoadNameRulesFile(folder.File("k805-names.txt")).State, TNameRulesState::Unreadable);
  rtl::FileError error;
  EXPECT_FALSE(SaveNameRulesFile(folder.File("k805-names.txt"), u"壁 = 5\r\n", error));
  EXPECT_TRUE(error.Failed());
  // The failed save must leave the folder in its place, neither removed nor exchanged for a file.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "k805-names.txt"));
}

}  // namespace
