// The grid's context-menu items of the layer-name rules: filling the shown table from the
// drawing's names, and the dialog that edits the rules file beside the program.
#include <string>

#include "converter/NameRules.h"
#include "converter/NameRulesFile.h"
#include "form/MainForm.h"
#include "form/MainFormCells.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr size_t ListedErrors = 5;  // the dialog names the first bad lines, then how many more

const std::u16string DialogCaption = u"レイヤ名の規則（k805-names.txt）";
const std::u16string DialogNote =
    u"1行に1つ「名前 = 線幅」（例: 壁 = 50、通り芯 = 0.13mm、外構/壁 = 35）。名前を含むレイヤ名の"
    u"レイヤにその線幅が入ります。上の行が先。「#」で始まる行は読みません。";

std::u16string Count(size_t n) { return IntToText(static_cast<int32_t>(n)); }

// "G1 L3 壁 ← 2 行目「壁 = 50」" for every filled cell, then the rules that matched nothing and the
// lines that are no rules.
std::u16string FillHint(const TNameRules& rules, const TNameRulesFill& fill,
                        const TDrawingNames& names) {
  std::u16string hint = u"レイヤ名の規則で埋めたセル:";
  for (size_t cell = 0; cell < fill.RuleOf.size(); ++cell) {
    if (!fill.RuleOf[cell]) continue;
    const TNameRule& rule = rules.Rules[*fill.RuleOf[cell]];
    hint += u"\r\n" + CellName(TLayerCell::At(cell)) + u" " + names.Layers[cell] + u" ← " +
            IntToText(rule.Line) + u" 行目「" + rule.Text + u"」";
  }
  if (fill.Filled == 0) hint += u" なし";
  if (!fill.Unmatched.empty()) hint += u"\r\nどのレイヤにも合わなかった規則:";
  for (size_t r : fill.Unmatched) {
    hint += u"\r\n" + IntToText(rules.Rules[r].Line) + u" 行目「" + rules.Rules[r].Text + u"」";
  }
  if (!rules.Errors.empty()) hint += u"\r\n規則になっていない行（使っていません）:";
  for (const TNameRuleError& error : rules.Errors) hint += u"\r\n" + NameRuleErrorText(error);
  return hint;
}

// "レイヤ名の規則で 2 セルを埋めました（合うレイヤのない規則: 1）", and the first line that is no rule.
std::u16string FillNote(const TNameRules& rules, const TNameRulesFill& fill) {
  std::u16string note = u"レイヤ名の規則で " + Count(fill.Filled) + u" セルを埋めました（合うレイヤの"
                        u"ない規則: " + Count(fill.Unmatched.size()) + u"）";
  if (!rules.Errors.empty()) {
    note += u"｜ 規則でない行 " + Count(rules.Errors.size()) + u"（" +
            IntToText(rules.Errors.front().Line) + u" 行目ほか）";
  }
  return note;
}

// What the dialog says of bad lines: the first few, one a line, and how many more there are.
TTextRefusal BadLines(const TNameRules& rules) {
  TTextRefusal refusal;
  refusal.Line = rules.Errors.front().Line;
  for (size_t k = 0; k < rules.Errors.size() && k < ListedErrors; ++k) {
    if (k > 0) refusal.Message += u"\r\n";
    refusal.Message += NameRuleErrorText(rules.Errors[k]);
  }
  if (rules.Errors.size() > ListedErrors) {
    refusal.Message += u"\r\nほかに " + Count(rules.Errors.size() - ListedErrors) + u" 行";
  }
  return refusal;
}

// The file's lines as the multi-line box shows them, each ended by CR LF.
std::u16string BoxText(const std::u16string& text) {
  std::u16string box;
  for (const std::u16string& line : rtl::SplitLines(text)) box += line + u"\r\n";
  return box;
}

}  // namespace

std::u16string TForm1::NameRulesFile() const { return ExePath + NameRulesFileName; }

void TForm1::NameRulesFillClick() {
  if (!EditorOpen()) return;
  BeginAction();
  const TNameRulesText read = LoadNameRulesFile(NameRulesFile());
  const TDrawingNames names(*JG);
  if (read.State == TNameRulesState::Missing) {
    Note(NameRulesFileName + u" がありません。右クリックの「レイヤ名の規則を編集」で作れます");
  } else if (read.State == TNameRulesState::Unreadable) {
    Note(NameRulesFileName + u" を読めません: " + Reason(read.Error));
  } else if (!names.AnyLayer()) {
    Note(u"この図面にはレイヤ名がありません（Jw_cad のバッチファイルに REM #gn が要ります）");
  } else {
    const TNameRules rules = ReadNameRules(read.Text);
    const TNameRulesFill fill = ApplyNameRules(rules, names, Tables.Table());
    Tables.ReplaceWidths(fill.Table);
    ShowShownTable();
    Note(FillNote(rules, fill));
    noteHint_ = FillHint(rules, fill, names);
  }
  ShowUsage();
}

// A file that is there but cannot be read is not opened: its lines would be lost on OK.
void TForm1::NameRulesEditClick() {
  if (!EditorOpen()) return;
  BeginAction();
  const std::u16string file = NameRulesFile();
  const TNameRulesText read = LoadNameRulesFile(file);
  if (read.State == TNameRulesState::Unreadable) {
    window_.ShowWarning(u"レイヤ名の規則のファイルを読み込めませんでした。\r\n" + file +
                        u"\r\n理由: " + Reason(read.Error));
    ShowUsage();
    return;
  }
  std::u16string text = read.State == TNameRulesState::Read ? BoxText(read.Text) : NameRulesExample;
  const auto check = [&file](const std::u16string& edited) -> std::optional<TTextRefusal> {
    const TNameRules rules = ReadNameRules(edited);
    if (!rules.Errors.empty()) return BadLines(rules);
    rtl::FileError error;
    if (SaveNameRulesFile(file, edited, error)) return std::nullopt;
    return TTextRefusal{u"保存できませんでした: " + Reason(error), 0};
  };
  if (window_.ExecuteTextDialog(DialogCaption, DialogNote, text, check)) {
    const std::u16string kept =
        read.State == TNameRulesState::Read ? u"（前のファイルは " + NameRulesFileName + u".bak）" : u"";
    Note(NameRulesFileName + u" を保存しました" + kept);
  }
  ShowUsage();
}
