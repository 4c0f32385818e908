// Widths by layer name: the rules a drafter writes once for every drawing, whatever layer numbers
// the drawing gives its walls or grid lines, and how they fill a width table from a drawing's
// names.
//
//   # the office's pen widths              a comment; so is a blank line
//   壁 = 50                                 every layer whose name contains 壁: 50
//   通り芯 = 0.13mm                          millimetres, as the grid takes them: 13
//   外構/壁 = 35                             layers named 壁 in groups whose name contains 外構
//
// A rule's name (and each part of a group/layer rule) matches a name that contains it, after both
// have full-width letters and digits made half-width and Latin letters made lower case; the first
// rule that matches a layer gives its width. A line that is no rule is kept with its number and
// the reason, and the other lines still count.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/WidthTables.h"
#include "exchange/JwwGaibu.h"

struct TNameRule {
  int32_t Line = 0;          // 1-based, as an editor counts the file's lines
  std::u16string Text;       // the line as written, blanks trimmed
  std::u16string Group;      // the group part, folded; empty: any group
  std::u16string Layer;      // the layer part, folded; never empty
  int32_t Width = KeepWidth;
};

// Why a line is no rule.
enum class TNameRuleProblem {
  NoEquals,    // no "=" between a name and a width
  EmptyName,   // nothing before "="
  EmptyGroup,  // nothing before "/"
  EmptyLayer,  // nothing between "/" and "="
  NoWidth,     // nothing after "="
  BadWidth,    // not a width: an integer -1 to 30000, or 0 to 300 mm
};

struct TNameRuleError {
  int32_t Line = 0;
  TNameRuleProblem Problem = TNameRuleProblem::NoEquals;
  std::u16string Text;  // the line as written, blanks trimmed
};

struct TNameRules {
  std::vector<TNameRule> Rules;     // in the file's order: the first that matches wins
  std::vector<TNameRuleError> Errors;
};

TNameRules ReadNameRules(std::u16string_view text);

// The reason in the window's words, and "3 行目「壁 50」: 「=」がありません" for a bad line.
std::u16string NameRuleProblemText(TNameRuleProblem problem);
std::u16string NameRuleErrorText(const TNameRuleError& error);

// A name as the rules compare it: full-width Latin letters, digits and signs half-width (the
// ideographic blank a blank), Latin letters lower case.
std::u16string FoldedName(std::u16string_view name);

// The whole names of a drawing's layer groups and layers, as the rules read them: control
// characters dropped and blanks trimmed, but never cut short as the grid shows them.
struct TDrawingNames {
  TDrawingNames() = default;  // a drawing without names
  explicit TDrawingNames(const TJGdata& JG);

  std::array<std::u16string, JwwLayerCount> Groups{};
  std::array<std::u16string, LayerTableCells> Layers{};  // cell = group * 16 + layer

  // True when some layer has a name: without one, no rule can match.
  bool AnyLayer() const;
};

// The table that the rules make of table: every cell whose layer name a rule matches takes the
// first such rule's width; every other cell keeps its own.
struct TNameRulesFill {
  TLayerTable Table;
  // For each cell, the index in rules.Rules of the rule that filled it; nullopt when none did.
  std::array<std::optional<size_t>, LayerTableCells> RuleOf{};
  size_t Filled = 0;                 // cells that a rule filled
  std::vector<size_t> Unmatched;     // indexes of the rules that matched no layer
};

TNameRulesFill ApplyNameRules(const TNameRules& rules, const TDrawingNames& names,
                              const TLayerTable& table);
