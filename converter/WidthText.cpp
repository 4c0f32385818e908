#include "converter/WidthText.h"

#include "converter/WidthTables.h"
#include "helpers/MyFunc.h"

namespace {

constexpr size_t ShownTextLimit = 16;  // longer texts are cut short in the status line
constexpr int64_t MaxMillimetres = MaxWidth / 100;

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u3000' || ch == u'\u00A0'; }

// Each character of a width text in its one ASCII form: full-width digits and letters, the minus
// look-alikes, full-width points and commas; "㎜" becomes "mm", m and M both "m". Anything else
// stays as it is and makes the text no width.
std::u16string Folded(std::u16string_view text) {
  std::u16string out;
  for (char16_t ch : text) {
    if (ch >= u'\uFF10' && ch <= u'\uFF19') {
      out += static_cast<char16_t>(u'0' + (ch - u'\uFF10'));
    } else if (ch == u'\uFF0D' || ch == u'\u30FC' || ch == u'\u2212') {
      out += u'-';
    } else if (ch == u'\uFF0E') {
      out += u'.';
    } else if (ch == u'\uFF0C') {
      out += u',';
    } else if (ch == u'M' || ch == u'\uFF4D' || ch == u'\uFF2D') {
      out += u'm';
    } else if (ch == u'\u339C') {
      out += u"mm";
    } else {
      out += IsBlank(ch) ? u' ' : ch;
    }
  }
  return out;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// A folded number: an optional minus, digits, at most one separator ("." or ",") and digits after
// it; at least one digit in all.
struct Number {
  bool negative = false;
  std::u16string_view whole;     // the digits before the separator
  char16_t separator = 0;        // 0 when there is none
  std::u16string_view fraction;  // the digits after it
};

std::optional<Number> ReadNumber(std::u16string_view text) {
  Number n;
  n.negative = !text.empty() && text.front() == u'-';
  if (n.negative) text.remove_prefix(1);
  size_t k = 0;
  while (k < text.size() && IsDigit(text[k])) ++k;
  n.whole = text.substr(0, k);
  if (k < text.size() && (text[k] == u'.' || text[k] == u',')) {
    n.separator = text[k];
    const size_t start = ++k;
    while (k < text.size() && IsDigit(text[k])) ++k;
    n.fraction = text.substr(start, k - start);
  }
  if (k != text.size() || (n.whole.empty() && n.fraction.empty())) return std::nullopt;
  return n;
}

// The digits' value, or limit + 1 when it is above limit (so that no number of digits overflows).
int64_t DigitsValue(std::u16string_view digits, int64_t limit) {
  int64_t value = 0;
  for (char16_t ch : digits) {
    value = value * 10 + (ch - u'0');
    if (value > limit) return limit + 1;
  }
  return value;
}

// The text without "mm" at its end, and whether it had one.
std::u16string_view WithoutMillimetres(std::u16string_view text, bool& millimetres) {
  millimetres = text.size() >= 2 && text.substr(text.size() - 2) == u"mm";
  if (millimetres) text = TrimBlanks(text.substr(0, text.size() - 2));
  return text;
}

// n millimetres in 1/100 mm, when that is a whole number from 0 to 30000.
std::optional<int32_t> Hundredths(const Number& n) {
  if (n.separator == u',') return std::nullopt;
  const int64_t whole = DigitsValue(n.whole, MaxMillimetres);
  int64_t hundredths = 0;
  for (size_t k = 0; k < n.fraction.size(); ++k) {
    const int64_t digit = n.fraction[k] - u'0';
    if (k == 0) hundredths += digit * 10;
    if (k == 1) hundredths += digit;
    if (k >= 2 && digit != 0) return std::nullopt;  // finer than 1/100 mm
  }
  int64_t value = whole * 100 + hundredths;
  if (n.negative) value = -value;
  if (value < 0 || value > MaxWidth) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<int32_t> WholeWidth(const Number& n) {
  if (n.separator != 0) return std::nullopt;
  int64_t value = DigitsValue(n.whole, MaxWidth);
  if (n.negative) value = -value;
  if (value < KeepWidth || value > MaxWidth) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::u16string Shown(std::u16string_view text) {
  std::u16string shown(text.substr(0, ShownTextLimit));
  if (text.size() > ShownTextLimit) shown += u'…';
  return u"「" + shown + u"」";
}

// What to type instead of a number with a separator: the same number in millimetres, or without
// the thousands separators. Nothing when neither gives a width.
std::u16string Instead(const Number& n, std::u16string_view folded) {
  if (n.separator == u',') {
    const bool thousands = n.fraction.size() == 3 && !n.whole.empty();
    Number joined = n;
    const std::u16string digits = std::u16string(n.whole) + std::u16string(n.fraction);
    joined.whole = digits;
    joined.separator = 0;
    joined.fraction = {};
    const std::optional<int32_t> width = WholeWidth(joined);
    if (!thousands || !width) return {};
    std::u16string text = u"（桁区切りなしで ";
    text += IntToText(*width);
    text += u"）";
    return text;
  }
  const std::optional<int32_t> width = Hundredths(n);
  if (!width) return {};
  // Built by appending: GCC 12 warns falsely about literal + temporary string here.
  std::u16string text = u"（";
  text += folded;
  text += u" mm なら ";
  text += IntToText(*width);
  text += u"）";
  return text;
}

}  // namespace

std::optional<int32_t> ParseWidthText(std::u16string_view text) {
  const std::u16string folded = Folded(text);
  bool millimetres = false;
  const std::u16string_view number = WithoutMillimetres(TrimBlanks(folded), millimetres);
  if (number.empty()) return millimetres ? std::nullopt : std::optional<int32_t>(KeepWidth);
  const std::optional<Number> n = ReadNumber(number);
  if (!n) return std::nullopt;
  return millimetres ? Hundredths(*n) : WholeWidth(*n);
}

// One reason for each way a text that reads as a number is refused; the plain one for the rest.
std::u16string RefusedWidthMessage(std::u16string_view text) {
  const std::u16string folded = Folded(text);
  bool millimetres = false;
  const std::u16string_view number = WithoutMillimetres(TrimBlanks(folded), millimetres);
  const std::optional<Number> n = ReadNumber(number);
  if (n && millimetres) {
    return Shown(text) + u"は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です";
  }
  if (n && n->separator != 0) {
    return Shown(text) + u"は使えません。線幅は 1/100 mm の整数です" + Instead(*n, number);
  }
  return Shown(text) + u"は幅として使えません（-1〜30000の整数）";
}
