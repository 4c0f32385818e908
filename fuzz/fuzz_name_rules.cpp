// Arbitrary bytes as the layer-name rules file: decoded, read, applied to a named drawing, saved
// as the editor saves it and read again.
//
// Properties: every rule's width lies in -1..30000 and no rule's layer part is empty; each line
// is a rule, a named problem or a comment, in the order of the file; a filled table holds only
// the rules' widths and the table's own; the saved file reads as the same rules.
#include <cstdint>
#include <string>

#include "converter/NameRules.h"
#include "converter/NameRulesFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FileSystem.h"

namespace {

// Groups 0..15 named 「外構0」..., layers 「壁 A」, 「ＧＬ」 and a long name, for the rules to match.
const TDrawingNames& Names() {
  static const TDrawingNames names = [] {
    TDrawingNames n;
    for (size_t g = 0; g < n.Groups.size(); ++g) {
      n.Groups[g] = u"外構" + std::u16string(1, static_cast<char16_t>(u'0' + g % 10));
    }
    for (size_t c = 0; c < n.Layers.size(); c += 3) n.Layers[c] = u"壁 A";
    for (size_t c = 1; c < n.Layers.size(); c += 3) n.Layers[c] = u"ＧＬ";
    n.Layers[2] = std::u16string(100, u'長') + u"建具";
    return n;
  }();
  return names;
}

void Check(const TNameRules& rules) {
  int32_t line = 0;
  for (const TNameRule& rule : rules.Rules) {
    if (rule.Width < KeepWidth || rule.Width > MaxWidth) fuzz::Fail("a rule's width is out of range");
    if (rule.Layer.empty()) fuzz::Fail("a rule without a layer part");
    if (rule.Line <= line) fuzz::Fail("the rules are not in the file's order");
    line = rule.Line;
  }
}

// A half of a surrogate pair alone (a UTF-16 file can hold one) is saved as U+FFFD.
bool HasLoneSurrogate(const std::u16string& text) {
  for (size_t k = 0; k < text.size(); ++k) {
    if (rtl::IsHighSurrogate(text[k])) {
      if (k + 1 < text.size() && rtl::IsLowSurrogate(text[k + 1])) {
        ++k;
        continue;
      }
      return true;
    }
    if (rtl::IsLowSurrogate(text[k])) return true;
  }
  return false;
}

bool SameRules(const TNameRules& a, const TNameRules& b) {
  if (a.Rules.size() != b.Rules.size() || a.Errors.size() != b.Errors.size()) return false;
  for (size_t k = 0; k < a.Rules.size(); ++k) {
    const TNameRule& x = a.Rules[k];
    const TNameRule& y = b.Rules[k];
    if (x.Line != y.Line || x.Group != y.Group || x.Layer != y.Layer || x.Width != y.Width) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string file = fuzz::ScratchFile("k805-names.txt");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = DecodeNameRules(bytes);
  const TNameRules rules = ReadNameRules(text);
  Check(rules);

  TLayerTable table;
  table.lay.fill(7);
  const TNameRulesFill fill = ApplyNameRules(rules, Names(), table);
  for (size_t cell = 0; cell < table.lay.size(); ++cell) {
    const int32_t expected = fill.RuleOf[cell] ? rules.Rules[*fill.RuleOf[cell]].Width : 7;
    if (fill.Table.lay[cell] != expected) fuzz::Fail("a cell holds neither its rule's width nor its own");
  }

  rtl::FileError error;
  if (!SaveNameRulesFile(file, text, error)) fuzz::Fail("SaveNameRulesFile: " + error.message);
  const TNameRulesText again = LoadNameRulesFile(file);
  if (again.State != TNameRulesState::Read) fuzz::Fail("the saved file cannot be read");
  if (!HasLoneSurrogate(text) && !SameRules(rules, ReadNameRules(again.Text))) {
    fuzz::Fail("the saved file reads as other rules");
  }
  return 0;
}
