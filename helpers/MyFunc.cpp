// Truth values and texts: cutting and searching by 0-based positions in UTF-16 units.
// Every routine takes any arguments: a position outside the text gives the empty text or the
// whole text, never a read past its end.
#include "helpers/MyFunc.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/rtl/CaseMap.h"
#include "platform/rtl/Encoding.h"

namespace {

// Sizes of texts are reported as Integers; no text of the program comes near the limit.
int32_t ToInteger(size_t value) {
  return static_cast<int32_t>(std::min<size_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool TextToBool(std::u16string_view s) {
  // Prefixes of TRUE, "1" in half and full width, the circle mark, and the kanji for "true" and
  // "correct": the ways a Japanese user writes yes in a text field.
  static constexpr std::u16string_view TrueWords[] = {
      u"T", u"TR", u"TRU", u"TRUE", u"1", u"１", u"○", u"ON", u"真", u"正"};
  const std::u16string upper = UpperText(s);
  return std::find(std::begin(TrueWords), std::end(TrueWords), upper) != std::end(TrueWords);
}

std::u16string BoolToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextLength(std::u16string_view s) { return ToInteger(s.size()); }

std::u16string CharAt(std::u16string_view s, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= s.size()) return u"";
  return std::u16string(1, s[static_cast<size_t>(index)]);
}

std::u16string UpperText(std::u16string_view s) { return rtl::ToUpperCase(s); }

std::u16string LowerText(std::u16string_view s) { return rtl::ToLowerCase(s); }

int32_t FindText(std::u16string_view pattern, std::u16string_view s) {
  if (pattern.empty() || s.empty()) return -1;
  const size_t position = s.find(pattern);
  return position == std::u16string_view::npos ? -1 : ToInteger(position);
}

std::u16string_view TextFromView(std::u16string_view s, int32_t index) {
  if (index < 0) return s;
  if (static_cast<size_t>(index) >= s.size()) return {};
  return s.substr(static_cast<size_t>(index));
}

std::u16string_view TextMidView(std::u16string_view s, int32_t index, int32_t count) {
  // A negative start is moved to 0 without shortening the count (so -2, 3 gives three units).
  const size_t start = static_cast<size_t>(std::max(index, 0));
  if (count <= 0 || start >= s.size()) return {};
  return s.substr(start, static_cast<size_t>(count));
}

std::u16string TextFrom(std::u16string_view s, int32_t index) {
  return std::u16string(TextFromView(s, index));
}

std::u16string TextMid(std::u16string_view s, int32_t index, int32_t count) {
  return std::u16string(TextMidView(s, index, count));
}

std::u16string StripBlanks(std::u16string_view s) {
  std::u16string kept;
  kept.reserve(s.size());
  for (char16_t unit : s) {
    // U+3000 is the ideographic space that Japanese input methods type for a blank.
    if (unit > u' ' && unit != u'\u3000') kept.push_back(unit);
  }
  return kept;
}

// Compares the whole text with the bounds, as a string comparison does: "AB" lies
// between " " and "~" and counts as half-width, "~A" lies past "~" and does not.
bool IsHalfWidthChar(std::u16string_view s) {
  const bool inAscii = s >= u" " && s <= u"~";
  const bool inKana = s >= u"\uFF61" && s <= u"\uFF9F";
  return inAscii || inKana;
}

bool IsHalfWidthChar(char16_t c) {
  const bool printableAscii = c >= u' ' && c <= u'~';
  const bool halfWidthKana = c >= u'\uFF61' && c <= u'\uFF9F';
  return printableAscii || halfWidthKana;
}

int32_t SurrogateKind(std::u16string_view s) {
  if (s.empty()) return 0;
  if (rtl::IsHighSurrogate(s.front())) return 1;
  if (rtl::IsLowSurrogate(s.front())) return 2;
  return 0;
}

void TextToBuffer(char16_t* buffer, std::u16string_view s) {
  std::copy(s.begin(), s.end(), buffer);
  buffer[s.size()] = u'\0';
}
