#include "converter/WidthText.h"

#include <algorithm>

#include "converter/WidthTables.h"

namespace {

constexpr size_t ShownTextLimit = 16;  // longer texts are cut short in the status line

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u3000' || ch == u'\u00A0'; }

bool IsMinus(char16_t ch) {
  return ch == u'-' || ch == u'\uFF0D' || ch == u'\u30FC' || ch == u'\u2212';
}

// 0..9 for an ASCII or a full-width digit, -1 otherwise.
int32_t DigitValue(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'\uFF10' && ch <= u'\uFF19') return ch - u'\uFF10';
  return -1;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int32_t> ParseWidthText(std::u16string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return KeepWidth;
  const bool negative = IsMinus(text.front());
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char16_t ch : text) {
    const int32_t digit = DigitValue(ch);
    if (digit < 0) return std::nullopt;
    value = value * 10 + digit;
    if (value > MaxWidth) return std::nullopt;  // also keeps the sum far from overflowing
  }
  if (negative) value = -value;
  if (value < KeepWidth) return std::nullopt;
  return static_cast<int32_t>(value);
}

bool AcceptsWidthChar(std::u16string_view text, size_t selStart, size_t selEnd, char16_t ch) {
  if (DigitValue(ch) >= 0 || IsBlank(ch)) return true;
  if (!IsMinus(ch)) return false;
  selStart = std::min(selStart, text.size());
  selEnd = std::min(std::max(selStart, selEnd), text.size());
  const std::u16string_view before = text.substr(0, selStart);
  const std::u16string_view after = text.substr(selEnd);
  for (char16_t c : before) {
    if (!IsBlank(c)) return false;
  }
  for (char16_t c : after) {
    if (IsMinus(c)) return false;
  }
  return true;
}

std::u16string RefusedWidthMessage(std::u16string_view text) {
  std::u16string shown(text.substr(0, ShownTextLimit));
  if (text.size() > ShownTextLimit) shown += u'…';
  return u"「" + shown + u"」は幅として使えません（-1〜30000の整数）";
}
