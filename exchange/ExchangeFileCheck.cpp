// The strict check of the exchange file (see ExchangeFileCheck.h). Each rule names a keyword, the
// field counts the reader takes with it and what each field holds; a line counts when its keyword,
// its count and every field fit one rule. Where the reader takes "at least" a count and passes over
// the fields beyond, those must still be numbers here. The attribute lines that carry their number
// in the keyword ("lc3") must stand as the host writes them, since the reader asks no count there.
#include "exchange/ExchangeFileCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "exchange/FieldSplitter.h"
#include "exchange/JwwLimits.h"
#include "helpers/MyFunc.h"
#include "helpers/NumberFields.h"
#include "platform/rtl/TextFile.h"

namespace {

// What fields 1, 2, ... hold: 'R' a real number, 'I' an integer, 'T' text; the last letter stands
// for every field after it.
struct LineRule {
  std::u16string_view keyword;
  std::array<int32_t, 2> counts;  // the field counts, keyword included; 0 for none
  bool atLeast;                   // counts[0] is a least count, not an exact one
  std::u16string_view fields;
};

// Rules for the keywords that stand alone in their field; the attribute keywords that carry their
// number within the keyword ("lc3") follow below.
constexpr LineRule PlainRules[] = {
    {u"hq", {1, 0}, false, u""},
    {u"hd", {1, 0}, false, u""},
    {u"hk", {2, 0}, true, u"R"},
    {u"hs", {17, 0}, true, u"R"},
    {u"hzs", {3, 0}, true, u"R"},
    {u"hn", {5, 0}, true, u"R"},
    {u"hcw", {11, 0}, true, u"R"},
    {u"hch", {11, 0}, true, u"R"},
    {u"hcd", {11, 0}, true, u"R"},
    {u"hcc", {11, 0}, true, u"I"},
    {u"hrgb", {9, 0}, true, u"I"},
    {u"ci", {4, 0}, false, u"R"},     // a circle
    {u"ci", {8, 0}, true, u"R"},      // an arc
    {u"pt", {3, 0}, false, u"R"},     // a point
    {u"pt", {6, 0}, true, u"RRRRI"},  // a mark
    {u"BL", {4, 0}, true, u"RRT"},
    {u"sl", {5, 7}, false, u"R"},  // a solid of two or three corners
    {u"sl", {9, 0}, true, u"R"},   // of four
    {u"sc", {9, 0}, true, u"RRRRRRRI"},
    {u"se", {9, 0}, true, u"RRRRRRRI"},
    {u"so", {9, 0}, true, u"R"},
    {u"sg", {9, 0}, true, u"R"},
};

// The rule of the ten text keywords (JwwTextKeywords): position, size, angle, then the text.
constexpr LineRule TextRule = {u"", {6, 0}, true, u"RRRRT"};

bool CountFits(const LineRule& rule, int32_t count) {
  if (rule.atLeast) return count >= rule.counts[0];
  return std::find(rule.counts.begin(), rule.counts.end(), count) != rule.counts.end();
}

bool FieldFits(char16_t holds, std::u16string_view field) {
  if (holds == u'R') return IsRealText(field);
  if (holds == u'I') return IsIntegerText(field);
  return true;
}

// Fields first..Count()-1 hold what fields says, from its first letter on.
bool FieldsFit(const TFieldSplitter& f, int32_t first, std::u16string_view fields) {
  for (int32_t k = first; k < f.Count(); ++k) {
    const size_t letter = std::min(static_cast<size_t>(k - first), fields.size() - 1);
    if (!FieldFits(fields[letter], f.Field(k))) return false;
  }
  return true;
}

bool FitsPlainRule(const TFieldSplitter& f) {
  if (TextKind(f.Field(0)) >= 0) {
    return CountFits(TextRule, f.Count()) && FieldsFit(f, 1, TextRule.fields);
  }
  for (const LineRule& rule : PlainRules) {
    if (f.Field(0) != rule.keyword || !CountFits(rule, f.Count())) continue;
    return rule.fields.empty() || FieldsFit(f, 1, rule.fields);
  }
  return false;
}

// A number written as part of the keyword: decimal digits with an optional minus sign.
bool IsSuffixNumber(std::u16string_view s) {
  const std::u16string_view digits = s.starts_with(u'-') ? s.substr(1) : s;
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDecimalDigit) &&
         IsIntegerText(s);
}

// "12ln" after "hp": the numbered point 1..99 and the marker it carried ("-", "ln", "ci", "ch");
// "7ci" after "hhp": the number of the next element and its marker.
bool IsNumberAndMarker(std::u16string_view s, size_t maxDigits, bool dashMarker) {
  size_t digits = 0;
  while (digits < s.size() && IsDecimalDigit(s[digits])) ++digits;
  if (digits == 0 || digits > maxDigits) return false;
  const std::u16string_view marker = s.substr(digits);
  return marker.empty() || (dashMarker && marker == u"-") || marker == u"ln" || marker == u"ci" ||
         marker == u"ch";
}

// "lg1 2", "ly0": a layer group or layer digit 0..F, and its state.
bool FitsLayerRule(const TFieldSplitter& f, std::u16string_view f0) {
  const bool layer = f0.starts_with(u"lg") || f0.starts_with(u"ly");
  return layer && f0.size() == 3 && HexDigitValue(f0[2]) >= 0 && f.Count() <= 2 && FieldsFit(f, 1, u"I");
}

// The attribute keywords with their number inside, each with the fields the host puts after it.
bool FitsAttributeRule(const TFieldSplitter& f) {
  const std::u16string_view f0 = f.Field(0);
  const int32_t count = f.Count();
  if (f0.size() < 3) return false;
  const std::u16string_view head = f0.substr(0, 2), number = f0.substr(2);
  if (head == u"lg" || head == u"ly") return FitsLayerRule(f, f0);
  // "cc1": one digit 0..8.
  if (head == u"cc") {
    return count == 1 && number.size() == 1 && number[0] >= u'0' &&
           number[0] <= u'0' + JwwMaxMbs;
  }
  if (head == u"hp") {
    return count == 3 && IsNumberAndMarker(number, 2, true) && FieldsFit(f, 1, u"R");
  }
  if (f0.starts_with(u"hhp")) return count == 1 && IsNumberAndMarker(f0.substr(3), 9, false);
  if (!IsSuffixNumber(number)) return false;
  if (head == u"lt" || head == u"lw" || head == u"pn") return count == 1;
  // "lc10 255": the arbitrary colour carries its value.
  if (head == u"lc") return count == 1 || (count == 2 && number == u"10" && FieldsFit(f, 1, u"I"));
  // "cn0 w h d c": free size carries its width, height, spacing and colour.
  if (head == u"cn") {
    return count == 1 || (count == 5 && number == u"0" && FieldsFit(f, 1, u"RRRI"));
  }
  return false;
}

bool IsSegment(const TFieldSplitter& f) { return f.Count() == 4 && FieldsFit(f, 0, u"R"); }

bool Fits(const TFieldSplitter& f) {
  return FitsPlainRule(f) || FitsAttributeRule(f) || IsSegment(f);
}

}  // namespace

bool IsExchangeLine(std::u16string_view line) {
  TFieldSplitter fields;
  fields.Split(line);
  return Fits(fields);
}

bool LooksLikeExchangeFile(std::u16string_view text) {
  TFieldSplitter fields;
  rtl::LineCutter lines(text);
  std::u16string_view line;
  while (lines.Next(line)) {
    fields.Split(line);
    if (Fits(fields)) return true;
  }
  return false;
}

bool LooksLikeExchangeBytes(std::string_view bytes) {
  rtl::ByteLineCutter lines(bytes);
  return LooksLikeExchangeLines(lines);
}

bool LooksLikeExchangeLines(rtl::ByteLineCutter& lines) {
  TFieldSplitter fields;
  std::u16string_view line;
  while (lines.Next(line)) {
    fields.Split(line);
    if (Fits(fields)) return true;
  }
  return false;
}
