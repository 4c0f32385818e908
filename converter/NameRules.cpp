/*
 * Turns the text of a rule file into folded name parts and widths, then runs them over a drawing's
 * layer names to fill a copy of a width table. ReadNameRules sorts the lines into rules and
 * errors, and ApplyNameRules takes those rules together with a TDrawingNames built from the
 * drawing. Both sides of a comparison go through FoldedName, the rule's parts while reading and
 * the drawing's names while applying, so a change to the folding reaches both. Nothing is kept
 * between calls, and the caller's table is left as it was.
 */
#include "converter/NameRules.h"

#include <algorithm>

#include "converter/LayerNames.h"
#include "converter/WidthText.h"
#include "helpers/MyFunc.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr size_t ShownLineLimit = 32;  // a bad line is named by its first characters

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first of the ASCII sign or its full-width form, which an input method gives as readily.
size_t FindSign(std::u16string_view text, char16_t sign) {
  // Both forms run in the same order, so one offset serves every sign: "=" is 0x3D, and 0x3D -
  // 0x21 + 0xFF01 gives 0xFF1D, the full-width "＝".
  const char16_t wide = static_cast<char16_t>(sign - 0x21 + 0xFF01);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == sign || text[i] == wide) return i;
  }
  return std::u16string_view::npos;
}

bool IsComment(std::u16string_view line) {
  return line.empty() || line.front() == u'#' || line.front() == u'＃';
}

// The rule of one line that is not a comment, or the reason it is none.
std::optional<TNameRuleProblem> ReadRule(std::u16string_view line, TNameRule& rule) {
  // Only the first "=" splits the line; a second one stays in the width text.
  const size_t equals = FindSign(line, u'=');
  if (equals == std::u16string_view::npos) return TNameRuleProblem::NoEquals;
  const std::u16string_view name = Trimmed(line.substr(0, equals));
  const std::u16string_view width = Trimmed(line.substr(equals + 1));
  if (name.empty()) return TNameRuleProblem::EmptyName;
  std::u16string_view layer = name;
  // The first "/" splits the name, so in "a/b/c" the group is "a" and the layer "b/c".
  if (const size_t slash = FindSign(name, u'/'); slash != std::u16string_view::npos) {
    const std::u16string_view group = Trimmed(name.substr(0, slash));
    layer = Trimmed(name.substr(slash + 1));
    if (group.empty()) return TNameRuleProblem::EmptyGroup;
    // An empty part has to be refused here: a search for an empty string succeeds in every name,
    // so such a rule would fill every named layer.
    if (layer.empty()) return TNameRuleProblem::EmptyLayer;
    rule.Group = FoldedName(group);
  }
  if (width.empty()) return TNameRuleProblem::NoWidth;
  const std::optional<int32_t> value = ParseWidthText(width);
  if (!value) return TNameRuleProblem::BadWidth;
  rule.Layer = FoldedName(layer);
  rule.Width = *value;
  return std::nullopt;
}

bool Contains(const std::u16string& name, const std::u16string& part) {
  return name.find(part) != std::u16string::npos;
}

}  // namespace

std::u16string FoldedName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) {
    // This step comes before the lower-casing, which knows only ASCII: "Ａ" (0xFF21) becomes "A"
    // (0x41) here and "a" below. Each character is replaced one for one, so a non-empty name never
    // folds to an empty one.
    if (c >= u'\uFF01' && c <= u'\uFF5E') c = static_cast<char16_t>(c - 0xFF01 + 0x21);
    if (c == u'\u3000') c = u' ';
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

TNameRules ReadNameRules(std::u16string_view text) {
  TNameRules rules;
  const std::vector<std::u16string> lines = rtl::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view line = Trimmed(lines[i]);
    if (IsComment(line)) continue;
    TNameRule rule;
    rule.Line = static_cast<int32_t>(i + 1);
    // A copy, because line is a view into lines, which is gone once the function returns.
    rule.Text = std::u16string(line);
    if (const std::optional<TNameRuleProblem> problem = ReadRule(line, rule)) {
      rules.Errors.push_back({rule.Line, *problem, rule.Text});
    } else {
      rules.Rules.push_back(std::move(rule));
    }
  }
  return rules;
}

std::u16string NameRuleProblemText(TNameRuleProblem problem) {
  switch (problem) {
    case TNameRuleProblem::NoEquals: return u"「=」がありません（「名前 = 線幅」と書きます）";
    case TNameRuleProblem::EmptyName: return u"「=」の前にレイヤ名がありません";
    case TNameRuleProblem::EmptyGroup: return u"「/」の前にレイヤグループ名がありません";
    case TNameRuleProblem::EmptyLayer: return u"「/」の後にレイヤ名がありません";
    case TNameRuleProblem::NoWidth: return u"「=」の後に線幅がありません";
    case TNameRuleProblem::BadWidth:
      return u"線幅は -1〜30000 の整数か、0〜300 mm（例: 0.35mm）で書きます";
  }
  return {};
}

std::u16string NameRuleErrorText(const TNameRuleError& error) {
  std::u16string text = IntToText(error.Line);
  text += u" 行目「";
  text += ShortenedName(error.Text, ShownLineLimit);
  text += u"」: ";
  text += NameRuleProblemText(error.Problem);
  return text;
}

TDrawingNames::TDrawingNames(const TJGdata& JG) {
  // The drawing's lists may be shorter than the arrays; an index past their end gives an empty
  // name.
  const auto whole = [](const std::vector<std::u16string>& names, size_t index) {
    return index < names.size() ? WholeLayerName(names[index]) : std::u16string();
  };
  for (size_t g = 0; g < Groups.size(); ++g) Groups[g] = whole(JG.LGrpName, g);
  for (size_t c = 0; c < Layers.size(); ++c) Layers[c] = whole(JG.LayName, c);
}

bool TDrawingNames::AnyLayer() const {
  return std::any_of(Layers.begin(), Layers.end(),
                     [](const std::u16string& name) { return !name.empty(); });
}

TNameRulesFill ApplyNameRules(const TNameRules& rules, const TDrawingNames& names,
                              const TLayerTable& table) {
  TNameRulesFill fill;
  fill.Table = table;
  std::vector<bool> matched(rules.Rules.size(), false);
  std::array<std::u16string, JwwLayerCount> groups;
  for (size_t g = 0; g < groups.size(); ++g) groups[g] = FoldedName(names.Groups[g]);
  for (size_t cell = 0; cell < names.Layers.size(); ++cell) {
    // A nameless layer keeps its width even when its group's name would match a rule.
    if (names.Layers[cell].empty()) continue;
    const std::u16string layer = FoldedName(names.Layers[cell]);
    // With 16 layers to a group, cell 18 is layer 2 of group 1.
    const std::u16string& group = groups[cell / JwwLayerCount];
    for (size_t r = 0; r < rules.Rules.size(); ++r) {
      const TNameRule& rule = rules.Rules[r];
      if (!Contains(layer, rule.Layer) || (!rule.Group.empty() && !Contains(group, rule.Group))) {
        continue;
      }
      // Marked before the check for an earlier rule, so a rule that matches only layers already
      // filled is not listed in Unmatched. That is also why the loop runs on after the first
      // match.
      matched[r] = true;
      if (fill.RuleOf[cell]) continue;  // an earlier rule won
      fill.RuleOf[cell] = r;
      fill.Table.lay[cell] = rule.Width;
      ++fill.Filled;
    }
  }
  for (size_t r = 0; r < matched.size(); ++r) {
    if (!matched[r]) fill.Unmatched.push_back(r);
  }
  return fill;
}
