// The number and comma-list helpers on arbitrary input, checked against their definitions.
//
// Input: byte 0 picks the high index of the comma split (-8..247) and whether the text is read as
// UTF-16 pairs or one unit per byte; bytes 1-8 are a double, bytes 9-12 an integer; the rest is
// the text.
//
// Properties: TextToInt(IntToText(n)) == n; for a finite x, TextToFloat(FloatToText(x)) is x
// correctly rounded to 15 significant digits (an exact tie away from zero); TextToInt and TextToFloat agree with a plain reading
// of their grammars (valid text gives its value, anything else 0); SplitCommaText stores nothing
// past the high index and leaves the entries after the last field found as they were.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "helpers/MyFunc.h"

namespace {

std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

void CheckIntRoundTrip(int32_t n) {
  if (TextToInt(IntToText(n)) != n) fuzz::Fail("TextToInt(IntToText(n)) != n for " + std::to_string(n));
}

// True when x lies exactly halfway between two numbers of 15 significant digits: written out in
// full (no double has more than 767 significant digits), its 16th digit is a 5 and every later one
// a 0.
bool IsExactTieAt16Digits(double x) {
  constexpr int AllDigits = 800;
  char buffer[AllDigits + 16];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific,
                    AllDigits);
  const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
  const std::string_view after = text.substr(17, text.find('e') - 17);
  return text[16] == '5' && after.find_first_not_of('0') == std::string_view::npos;
}

// x correctly rounded to 15 digits, an exact tie away from zero (std::to_chars rounds it to even):
// for a tie the next double away from zero gives the digits.
double Rounded15(double x) {
  if (IsExactTieAt16Digits(x)) x = std::nextafter(x, std::copysign(1.0, x) * INFINITY);
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  double r = 0;
  std::from_chars(buffer, written.ptr, r);
  return r;
}

void CheckFloatRoundTrip(double x) {
  if (!std::isfinite(x)) return;
  const double back = TextToFloat(FloatToText(x));
  if (back != Rounded15(x)) {
    fuzz::Fail("TextToFloat(FloatToText(x)) is not x to 15 digits: " + Narrow(FloatToText(x)));
  }
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The integer grammar read plainly: blanks, a sign, hexadecimal after a prefix (at most eight
// digits, a 32-bit pattern) or decimal in range, nothing after.
std::optional<int32_t> ReadInteger(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  const std::u16string_view rest = s.substr(i);
  size_t prefix = 0;
  if (!rest.empty() && (rest[0] == u'$' || rest[0] == u'x' || rest[0] == u'X')) prefix = 1;
  if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X')) prefix = 2;
  if (prefix > 0) {
    const std::u16string_view digits = rest.substr(prefix);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char16_t c : digits) {
      if (HexValue(c) < 0) return std::nullopt;
      v = v * 16 + static_cast<uint32_t>(HexValue(c));
    }
    return static_cast<int32_t>(negative ? 0u - v : v);
  }
  if (rest.empty()) return std::nullopt;
  int64_t v = 0;
  for (char16_t c : rest) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + (c - u'0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

// The decimal grammar read plainly; the value by from_chars. nullopt: outside the grammar.
// A valid text whose value from_chars cannot represent gives NaN: its reading is not checked.
std::optional<double> ReadDecimal(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  const size_t start = i;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  const bool negative = i > start && s[start] == u'-';
  const size_t mantissa = i;
  size_t digits = 0;
  bool dot = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == u'.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  const std::string text = Narrow(s.substr(mantissa));
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nan("");
  return negative ? -v : v;
}

void CheckReaders(std::u16string_view s) {
  const std::optional<int32_t> n = ReadInteger(s);
  if (TextToInt(s) != n.value_or(0)) fuzz::Fail("TextToInt disagrees on \"" + Narrow(s) + "\"");
  const std::optional<double> d = ReadDecimal(s);
  if (d && std::isnan(*d)) return;
  const double got = TextToFloat(s);
  if (got != d.value_or(0.0)) fuzz::Fail("TextToFloat disagrees on \"" + Narrow(s) + "\"");
}

void CheckSplit(std::u16string_view s, int32_t highIndex) {
  constexpr size_t Guard = 4;
  const std::u16string untouched = u"\xFFFF-untouched";
  const size_t room = highIndex < 0 ? 0 : static_cast<size_t>(highIndex) + 1;
  std::vector<std::u16string> fields(room + Guard, untouched);
  const int32_t count = SplitCommaText(s, fields, highIndex);
  if (count < -1) fuzz::Fail("SplitCommaText returned a count below -1");
  if (fields.size() != room + Guard) fuzz::Fail("SplitCommaText resized the array");
  for (size_t k = room; k < fields.size(); ++k) {
    if (fields[k] != untouched) fuzz::Fail("SplitCommaText wrote past the high index");
  }
  for (size_t k = count < 0 ? room : static_cast<size_t>(count); k < room; ++k) {
    if (fields[k] != untouched) fuzz::Fail("SplitCommaText wrote after the last field");
  }
}

std::u16string TextOf(const uint8_t* data, size_t size, bool pairs) {
  std::u16string s;
  if (!pairs) {
    for (size_t i = 0; i < size; ++i) s.push_back(static_cast<char16_t>(data[i]));
    return s;
  }
  for (size_t i = 0; i + 1 < size; i += 2) {
    s.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t Header = 13;
  if (size < Header) return 0;
  double x = 0;
  std::memcpy(&x, data + 1, sizeof x);
  int32_t n = 0;
  std::memcpy(&n, data + 9, sizeof n);
  const std::u16string s = TextOf(data + Header, size - Header, (data[0] & 0x80) != 0);

  CheckIntRoundTrip(n);
  CheckIntRoundTrip(TextToInt(s));
  CheckFloatRoundTrip(x);
  CheckFloatRoundTrip(TextToFloat(s));
  CheckReaders(s);
  CheckSplit(s, static_cast<int32_t>(data[0] & 0x7F) * 2 - 8);
  return 0;
}
