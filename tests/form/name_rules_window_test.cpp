// The context menu's layer-name rules in the window's handlers: the fill of the shown table as
// one undo step, what the status line and its tooltip say, and the dialog that edits the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "converter/NameRulesFile.h"

namespace {

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// 「壁」 on two cells of two groups (group 1 layer 3 in 「1階」, group 2 layer 5 in 「外構」),
// 「通り芯」 on group 1 layer 0; group 3 layer 3 has no name. Table 1 is all 7.
const std::string NamedDrawing =
    "\xEF\xBB\xBFlg1 2\r\nlgn1階\r\nly3 1\r\nlyn壁\r\nly0 1\r\nlyn通り芯\r\n"
    "lg2 2\r\nlgn外構\r\nly5 1\r\nlyn壁\r\n"
    "lg1\r\nly3\r\nlw13\r\n0 0 1 0\r\nlg2\r\nly5\r\n0 0 2 0\r\nlg3\r\nly3\r\n0 0 3 0\r\n";

struct RulesRun : SevensRun {
  explicit RulesRun(const std::string& drawing = NamedDrawing) : SevensRun(drawing) {}
  std::string Status() const { return Utf8(run->window.statuses.back()); }
  void WriteRules(const std::string& bytes) const { WriteBytes(folder / "k805-names.txt", bytes); }
  std::string Rules() const { return ReadBytes(folder / "k805-names.txt"); }
};

TEST(name_rules_window_test, the_rules_fill_both_walls_and_one_undo_takes_both_back) {
  RulesRun r;
  r.WriteRules("壁 = 50\r\n外構/柱 = 35\r\n通り芯 = 0.13mm\r\n");
  r.window().Select(1, 1, 1, 1);  // the fill does not depend on the selection
  r.form().NameRulesFillClick();
  EXPECT_EQ(DataCells(r.window()), SevensWith({{0x13, 50}, {0x25, 50}, {0x10, 13}}));
  EXPECT_EQ(r.Status(), "レイヤ名の規則で 3 セルを埋めました（合うレイヤのない規則: 1）");
  EXPECT_EQ(Utf8(r.form().LabelMHint()),
            "レイヤ名の規則で埋めたセル:\r\n"
            "G1 L0 通り芯 ← 3 行目「通り芯 = 0.13mm」\r\n"
            "G1 L3 壁 ← 1 行目「壁 = 50」\r\n"
            "G2 L5 壁 ← 1 行目「壁 = 50」\r\n"
            "どのレイヤにも合わなかった規則:\r\n"
            "2 行目「外構/柱 = 35」");
  r.window().Command(gui::GridCommand::Undo);
  EXPECT_EQ(DataCells(r.window()), SevensWith({}));
  EXPECT_FALSE(r.form().Tables.CanUndo());
  // After the next action the tooltip is the summary of what OK does again.
  EXPECT_EQ(Utf8(r.form().LabelMHint()).find("レイヤ名の規則"), std::string::npos);
  r.window().Command(gui::GridCommand::Redo);
  EXPECT_EQ(DataCells(r.window()), SevensWith({{0x13, 50}, {0x25, 50}, {0x10, 13}}));
}

TEST(name_rules_window_test, bad_lines_are_said_and_the_good_rules_still_fill) {
  RulesRun r;
  r.WriteRules("壁 50\n外構/壁 = 35\n");
  r.form().NameRulesFillClick();
  EXPECT_EQ(DataCells(r.window()), SevensWith({{0x25, 35}}));
  EXPECT_EQ(r.Status(),
            "レイヤ名の規則で 1 セルを埋めました（合うレイヤのない規則: 0）｜ 規則でない行 1（1 行目ほか）");
  EXPECT_NE(Utf8(r.form().LabelMHint()).find("1 行目「壁 50」: 「=」がありません"), std::string::npos);
}

TEST(name_rules_window_test, without_a_file_or_without_names_nothing_changes_and_the_status_says_why) {
  {
    RulesRun r;
    r.form().NameRulesFillClick();
    EXPECT_EQ(r.Status(), "k805-names.txt がありません。右クリックの「レイヤ名の規則を編集」で作れます");
    EXPECT_EQ(DataCells(r.window()), SevensWith({}));
    EXPECT_FALSE(r.form().Tables.CanUndo());
  }
  {
    RulesRun r("lg1\r\nly3\r\n0 0 1 0\r\n");
    r.WriteRules("壁 = 50\r\n");
    r.form().NameRulesFillClick();
    EXPECT_EQ(r.Status(), "この図面にはレイヤ名がありません（Jw_cad のバッチファイルに REM #gn が要ります）");
    EXPECT_EQ(DataCells(r.window()), SevensWith({}));
    EXPECT_FALSE(r.form().Tables.CanUndo());
  }
}

TEST(name_rules_window_test, the_dialog_refuses_bad_lines_and_saves_a_good_file_with_its_backup) {
  RulesRun r;
  r.WriteRules("\x95\xC7 = 50\n");  // code page 932, LF
  r.window().dialogTexts = {u"壁 = 50\r\n柱 35\r\n/壁 = 5\r\n", u"壁 = 50\r\n柱 = 35\r\n"};
  r.form().NameRulesEditClick();
  ASSERT_EQ(r.window().dialogShown.size(), 1u);
  EXPECT_EQ(Utf8(r.window().dialogShown[0]), "壁 = 50\r\n");
  ASSERT_EQ(r.window().dialogRefusals.size(), 1u);
  EXPECT_EQ(r.window().dialogRefusals[0].Line, 2);
  EXPECT_EQ(Utf8(r.window().dialogRefusals[0].Message),
            "2 行目「柱 35」: 「=」がありません（「名前 = 線幅」と書きます）\r\n"
            "3 行目「/壁 = 5」: 「/」の前にレイヤグループ名がありません");
  EXPECT_EQ(r.Rules(), "\xEF\xBB\xBF壁 = 50\r\n柱 = 35\r\n");
  EXPECT_EQ(ReadBytes(r.folder / "k805-names.txt.bak"), "\x95\xC7 = 50\n");
  EXPECT_EQ(r.Status(), "k805-names.txt を保存しました（前のファイルは k805-names.txt.bak）");
  // The saved rules are the ones the fill uses.
  r.form().NameRulesFillClick();
  EXPECT_EQ(DataCells(r.window()), SevensWith({{0x13, 50}, {0x25, 50}}));
}

TEST(name_rules_window_test, cancel_leaves_the_file_and_a_missing_file_opens_as_the_example) {
  {
    RulesRun r;
    r.WriteRules("壁 = 50\r\n");
    r.window().dialogTexts = {u"柱 35\r\n"};  // refused, then the dialog is cancelled
    r.form().NameRulesEditClick();
    EXPECT_EQ(r.Rules(), "壁 = 50\r\n");
    EXPECT_FALSE(std::filesystem::exists(r.folder / "k805-names.txt.bak"));
  }
  {
    RulesRun r;
    r.form().NameRulesEditClick();
    ASSERT_EQ(r.window().dialogShown.size(), 1u);
    EXPECT_EQ(r.window().dialogShown[0], NameRulesExample);
    EXPECT_FALSE(std::filesystem::exists(r.folder / "k805-names.txt"));
  }
}

TEST(name_rules_window_test, a_file_that_cannot_be_read_is_not_opened_for_editing) {
  RulesRun r;
  std::filesystem::create_directory(r.folder / "k805-names.txt");
  r.form().NameRulesEditClick();
  EXPECT_TRUE(r.window().dialogShown.empty());
  ASSERT_EQ(r.window().warnings.size(), 1u);
  EXPECT_EQ(Utf8(r.window().warnings[0]).rfind("レイヤ名の規則のファイルを読み込めませんでした。", 0), 0u);
}

}  // namespace
