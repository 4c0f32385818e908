// Numbers to text and back, in the one format that the host's exchange file and the settings file
// share: the decimal separator is always ".", whatever the regional settings say, because the
// exchange file's readers accept nothing else.
//
// The readers take the whole text or nothing: a text outside the grammar reads as 0, and callers
// rely on that (a blank grid cell is 0, and so is a number with a stray blank after it):
//   "  42" -> 42    "$FFFFFFFF" -> -1    "-$10" -> -16    "42 " -> 0    "4.5" -> 0
//   "1.5" -> 1.5    ".5" -> 0.5          "-2E3" -> -2000  "1,5" -> 0.0  "1e" -> 0.0  "INF" -> 0.0
// Digits are converted by std::from_chars / std::to_chars only: they are correctly rounded and do
// not depend on the C locale. The one difference: FloatToText rounds an exact tie at the 16th
// significant digit away from zero, where std::to_chars rounds it to even.
#include "helpers/MyFunc.h"
#include "helpers/TextCursor.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool TakeHexPrefix(TextCursor& cursor) {
  if (cursor.Take(u'$') || cursor.Take(u'x') || cursor.Take(u'X')) return true;
  const char16_t second = cursor.UnitAt(1);
  if (cursor.UnitAt(0) != u'0' || (second != u'x' && second != u'X')) return false;
  cursor.Skip(2);
  return true;
}

// One to eight hexadecimal digits up to the end, taken as a 32-bit pattern ($FFFFFFFF is -1).
int32_t ReadHexToEnd(TextCursor& cursor, bool negative) {
  constexpr int MaxHexDigits = 8;
  uint32_t pattern = 0;
  int digits = 0;
  for (; !cursor.AtEnd(); cursor.Skip(1), ++digits) {
    const int value = HexDigitValue(cursor.UnitAt(0));
    if (value < 0 || digits == MaxHexDigits) return 0;
    pattern = pattern * 16u + static_cast<uint32_t>(value);
  }
  if (digits == 0) return 0;
  // Negated in unsigned arithmetic: "-$80000000" must not overflow a signed int.
  return static_cast<int32_t>(negative ? 0u - pattern : pattern);
}

// Decimal digits up to the end; the value with its sign must fit a 32-bit signed int.
int32_t ReadDecimalToEnd(TextCursor& cursor, bool negative) {
  constexpr int64_t Limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  int digits = 0;
  for (; !cursor.AtEnd(); cursor.Skip(1), ++digits) {
    const char16_t unit = cursor.UnitAt(0);
    if (!IsDecimalDigit(unit)) return 0;
    magnitude = magnitude * 10 + (unit - u'0');
    if (magnitude > Limit) return 0;
  }
  if (digits == 0) return 0;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

// A text that passed the real-number grammar, in the ASCII form that std::from_chars reads.
struct DecimalText {
  std::string digits;             // mantissa and exponent without the leading sign
  bool negative = false;
  int64_t magnitudeOrder = 0;     // n with 10^(n-1) <= |value| < 10^n, saturated
};

constexpr int64_t ExponentCap = 1'000'000'000'000;

// Digits with at most one "." among them, at least one digit; appends them to text.digits.
bool ReadMantissa(TextCursor& cursor, DecimalText& text) {
  int64_t digits = 0;
  int64_t digitsBeforePoint = -1;
  int64_t firstSignificant = -1;
  for (; !cursor.AtEnd(); cursor.Skip(1)) {
    const char16_t unit = cursor.UnitAt(0);
    if (unit == u'.' && digitsBeforePoint < 0) {
      digitsBeforePoint = digits;
    } else if (IsDecimalDigit(unit)) {
      if (unit != u'0' && firstSignificant < 0) firstSignificant = digits;
      ++digits;
    } else {
      break;
    }
    text.digits.push_back(static_cast<char>(unit));
  }
  if (digitsBeforePoint < 0) digitsBeforePoint = digits;
  text.magnitudeOrder = firstSignificant < 0 ? 0 : digitsBeforePoint - firstSignificant;
  return digits > 0;
}

// "E" or "e", an optional sign and at least one digit; adds the exponent to magnitudeOrder.
bool ReadExponent(TextCursor& cursor, DecimalText& text) {
  if (!cursor.Take(u'E') && !cursor.Take(u'e')) return true;
  text.digits.push_back('e');
  const bool negative = cursor.TakeSign();
  if (negative) text.digits.push_back('-');
  int64_t exponent = 0;
  int digits = 0;
  for (; IsDecimalDigit(cursor.UnitAt(0)); cursor.Skip(1), ++digits) {
    const char16_t unit = cursor.UnitAt(0);
    exponent = std::min(ExponentCap, exponent * 10 + (unit - u'0'));
    text.digits.push_back(static_cast<char>(unit));
  }
  text.magnitudeOrder += negative ? -exponent : exponent;
  return digits > 0;
}

bool ParseDecimalText(std::u16string_view s, DecimalText& text) {
  TextCursor cursor(s);
  cursor.SkipBlanks();
  text.negative = cursor.TakeSign();
  text.digits.reserve(s.size());
  return ReadMantissa(cursor, text) && ReadExponent(cursor, text) && cursor.AtEnd();
}

// The powers of ten that a double holds exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxExactPower = 22;
constexpr uint64_t MaxExactWhole = uint64_t{1} << 53;  // every whole number up to it is a double

// The common case of a drawing's coordinates, read without from_chars: blanks, a sign, at most 19
// digits with a point between two of them, and nothing else. When the digits as a whole number
// fit the 53 bits of a double and the point is at most 22 places from the end, both the whole
// number and the power of ten are exact doubles, so their quotient is rounded once, correctly, and
// equals what from_chars reads. Anything else (an exponent, more digits, a point first or last)
// returns false and takes the general reading.
bool ReadPlainDecimal(std::u16string_view s, double& value) {
  constexpr size_t MaxDigits = 19;  // 10^19 - 1 still fits 64 bits
  size_t at = 0;
  while (at < s.size() && s[at] == u' ') ++at;
  const bool negative = at < s.size() && s[at] == u'-';
  if (at < s.size() && (s[at] == u'-' || s[at] == u'+')) ++at;
  uint64_t whole = 0;
  size_t digits = 0;
  size_t point = 0;  // digits before the point; 0 while there is none
  bool seenPoint = false;
  for (; at < s.size(); ++at) {
    const char16_t unit = s[at];
    if (IsDecimalDigit(unit)) {
      if (++digits > MaxDigits) return false;
      whole = whole * 10 + static_cast<uint64_t>(unit - u'0');
    } else if (unit == u'.' && !seenPoint && digits > 0) {
      seenPoint = true;
      point = digits;
    } else {
      return false;
    }
  }
  if (digits == 0 || (seenPoint && point == digits) || whole > MaxExactWhole) return false;
  const size_t places = seenPoint ? digits - point : 0;
  if (places > MaxExactPower) return false;
  const double magnitude = static_cast<double>(whole) / ExactPowersOfTen[places];
  value = negative ? -magnitude : magnitude;
  return true;
}

// from_chars leaves the value alone when it is out of range; which way decides what it reads as.
double OutOfRangeValue(const DecimalText& text) {
  // Too large for a double: the platform's reader refuses it, so it reads as garbage does.
  if (text.magnitudeOrder > 0) return 0.0;
  // Too small even for a subnormal: it rounds to zero, keeping its sign.
  return text.negative ? -0.0 : 0.0;
}

// The digits of x rounded to 15 significant ones (half away from zero), trailing zeros dropped,
// and E with x = 0.d1d2... * 10^E. Kept in a fixed array: FloatToText runs for every coordinate
// written.
struct RoundedDigits {
  char digits[16] = {};
  size_t count = 0;
  int exponent = 0;
  bool negative = false;
};

// The 16 significant digits of |x| when x lies exactly halfway between two numbers of 15: its exact
// decimal value then has 16 significant digits, the last a 5 (|x| = digits * 10^exponent10).
// x = m * 2^e with m odd is m * 5^-e * 10^e for e < 0; for e >= 0 its last digit other than 0 is a
// 5 only when m holds the factor 5^e, and then x = (m / 5^e) * 10^e.
bool ExactTieAt16Digits(double x, uint64_t& digits, int& exponent10) {
  constexpr uint64_t Low = 1'000'000'000'000'000;  // 10^15: the least 16-digit number
  constexpr uint64_t High = 10 * Low;
  // |x| = m * 2^e from the bit pattern: the stored 52 bits and the hidden one, or none for a
  // subnormal number.
  constexpr int FractionBits = 52;
  constexpr uint64_t FractionMask = (uint64_t{1} << FractionBits) - 1;
  constexpr int ExponentBias = 1023 + FractionBits;
  const auto bits = std::bit_cast<uint64_t>(x);
  const auto biased = static_cast<int>((bits >> FractionBits) & 0x7FF);
  uint64_t m = bits & FractionMask;
  if (biased != 0) m |= uint64_t{1} << FractionBits;
  if (m == 0) return false;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  const int e = std::max(biased, 1) - ExponentBias + zeros;
  for (int k = e; k < 0; ++k) {
    if (m > High / 5) return false;  // more than 16 digits
    m *= 5;
  }
  for (int k = 0; k < e; ++k) {
    if (m % 5 != 0) return false;
    m /= 5;
  }
  if (m < Low || m >= High || m % 10 != 5) return false;
  digits = m;
  exponent10 = e;
  return true;
}

// An exact tie rounded away from zero, as RoundDecimals rounds and as the platform's own decimal
// formatting of the exact value does (std::to_chars rounds such a tie to even).
RoundedDigits RoundTieAway(bool negative, uint64_t digits, int exponent10) {
  char text[24] = {};
  const auto written = std::to_chars(text, text + sizeof text, digits / 10 + 1);
  const size_t length = static_cast<size_t>(written.ptr - text);  // 15, or 16 after a carry
  RoundedDigits rounded;
  rounded.negative = negative;
  for (size_t i = 0; i < length && i < sizeof rounded.digits; ++i) {
    rounded.digits[rounded.count++] = text[i];
  }
  while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
  rounded.exponent = static_cast<int>(length) + exponent10 + 1;
  return rounded;
}

// The common case of a drawing's coordinates, without to_chars: x has a decimal form of at most
// 15 significant digits that reads back as x. Any decimal D of 15 digits or fewer reads as a
// double that rounds back to D at 15 digits; so when D reads as x, D is x rounded to 15 digits
// (an exact tie excepted, which the caller rules out first). D is found in one step: |x| scaled
// by a power of ten to just below 10^15 and rounded to a whole number, which is D's digits when
// dividing it back gives |x| exactly. |x| = whole / 10^places. Normal numbers only, in the range
// where the scale is exact.
bool ShortDecimal(double x, uint64_t& whole, int& places) {
  constexpr double Below = 1e-5;
  constexpr double Above = 1e15;
  constexpr int MaxDigits = 15;
  const double magnitude = std::fabs(x);
  if (!(magnitude >= Below && magnitude < Above)) return false;
  // order: 10^(order-1) <= magnitude < 10^order, or one off where the comparison is inexact
  int order = MaxDigits;
  while (order > 0 && magnitude < ExactPowersOfTen[order - 1]) --order;
  if (order == 0) {
    while (order > -5 && magnitude * ExactPowersOfTen[1 - order] < 1.0) --order;
  }
  places = MaxDigits - order;
  if (places < 0 || places > MaxExactPower) return false;
  const double scale = ExactPowersOfTen[places];
  const double scaled = magnitude * scale + 0.5;  // rounded down below: the nearest whole number
  if (!(scaled >= 1.0 && scaled < Above)) return false;
  whole = static_cast<uint64_t>(scaled);
  return static_cast<double>(whole) / scale == magnitude;
}

RoundedDigits RoundTo15Digits(double x) {
  uint64_t tieDigits = 0;
  int tieExponent = 0;
  if (ExactTieAt16Digits(x, tieDigits, tieExponent)) {
    return RoundTieAway(x < 0, tieDigits, tieExponent);
  }
  // "-d.dddddddddddddde-308" at most; the buffer has room to spare.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
  RoundedDigits rounded;
  rounded.negative = !text.empty() && text.front() == '-';
  const std::string_view unsignedText = text.substr(rounded.negative ? 1 : 0);
  const size_t exponentMark = unsignedText.find('e');
  for (char c : unsignedText.substr(0, exponentMark)) {
    if (c != '.' && rounded.count < sizeof rounded.digits) rounded.digits[rounded.count++] = c;
  }
  while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
  const std::string_view exponentText =
      unsignedText.substr(std::min(exponentMark + 1, unsignedText.size()));
  int exponent = 0;
  // from_chars reads no "+"; to_chars writes one for positive exponents.
  const size_t skip = (!exponentText.empty() && exponentText.front() == '+') ? 1 : 0;
  std::from_chars(exponentText.data() + skip, exponentText.data() + exponentText.size(), exponent);
  rounded.exponent = exponent + 1;
  return rounded;
}

// The fixed notation of a short decimal (see ShortDecimal), written straight from its digits:
// "-" when negative, the whole part ("0" at least), and the point and the places without their
// trailing zeros. False, with nothing written, for an exact tie, for a number that is no short
// decimal and for one below 0.0001, which takes the scientific notation.
bool AppendShortFixed(std::u16string& out, double x) {
  constexpr uint64_t PowersOfTen[] = {1,          10,          100,          1000,
                                      10000,      100000,      1000000,      10000000,
                                      100000000,  1000000000,  10000000000,  100000000000,
                                      1000000000000,          10000000000000,
                                      100000000000000,        1000000000000000,
                                      10000000000000000,      100000000000000000,
                                      1000000000000000000};
  constexpr int LeastFixedPlace = 4;  // 0.0001 is fixed, 0.00009 is 9E-5
  uint64_t whole = 0;
  int places = 0;
  uint64_t tieDigits = 0;
  int tieExponent = 0;
  if (ExactTieAt16Digits(x, tieDigits, tieExponent) || !ShortDecimal(x, whole, places)) {
    return false;
  }
  if (places >= LeastFixedPlace && whole < PowersOfTen[places - LeastFixedPlace]) return false;
  while (places > 0 && whole % 10 == 0) {
    whole /= 10;
    --places;
  }
  // Filled from the end: the places, the point, the whole part, the sign.
  char16_t text[32];
  size_t at = sizeof text / sizeof text[0];
  for (int k = 0; k < places; ++k, whole /= 10) text[--at] = static_cast<char16_t>(u'0' + whole % 10);
  if (places > 0) text[--at] = u'.';
  do {
    text[--at] = static_cast<char16_t>(u'0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (x < 0) text[--at] = u'-';
  out.append(text + at, sizeof text / sizeof text[0] - at);
  return true;
}

// The text of one number is made in a small buffer and appended to the output in one piece.
class NumberBuffer {
 public:
  void Put(char16_t c) {
    if (size_ < sizeof units_ / sizeof units_[0]) units_[size_++] = c;
  }
  void Put(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) Put(static_cast<char16_t>(text[i]));
  }
  void PutZeros(size_t count) {
    for (size_t i = 0; i < count; ++i) Put(u'0');
  }
  void AppendTo(std::u16string& out) const { out.append(units_, size_); }

 private:
  // "-0.000" and 15 digits, or "-d.dddddddddddddd" and "E-324", fit with room to spare.
  char16_t units_[48];  // only the first size_ are ever read
  size_t size_ = 0;
};

// The decimal separator is always ".": the exchange file's readers accept nothing else.
void PutFixed(NumberBuffer& out, const RoundedDigits& rounded) {
  const int exponent = rounded.exponent;
  if (exponent <= 0) {
    out.Put(u'0');
    out.Put(u'.');
    out.PutZeros(static_cast<size_t>(-exponent));
    out.Put(rounded.digits, rounded.count);
    return;
  }
  const size_t whole = static_cast<size_t>(exponent);
  if (rounded.count <= whole) {
    out.Put(rounded.digits, rounded.count);
    out.PutZeros(whole - rounded.count);
    return;
  }
  out.Put(rounded.digits, whole);
  out.Put(u'.');
  out.Put(rounded.digits + whole, rounded.count - whole);
}

void PutScientific(NumberBuffer& out, const RoundedDigits& rounded) {
  out.Put(static_cast<char16_t>(rounded.digits[0]));
  if (rounded.count > 1) {
    out.Put(u'.');
    out.Put(rounded.digits + 1, rounded.count - 1);
  }
  out.Put(u'E');
  char exponent[16];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, rounded.exponent - 1);
  out.Put(exponent, static_cast<size_t>(written.ptr - exponent));
}

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

long double StepFactor(int32_t places) {
  if (places < 1 || places > 14) return 1.0L;
  long double factor = 1.0L;
  for (int32_t i = 0; i < places; ++i) factor *= 10.0L;
  return factor;
}

}  // namespace

int32_t TextToInt(std::u16string_view s) {
  TextCursor cursor(s);
  cursor.SkipBlanks();
  const bool negative = cursor.TakeSign();
  if (TakeHexPrefix(cursor)) return ReadHexToEnd(cursor, negative);
  return ReadDecimalToEnd(cursor, negative);
}

std::u16string IntToText(int32_t n) { return Widen(std::to_string(n)); }

int32_t HexDigitValue(char16_t unit) {
  if (IsDecimalDigit(unit)) return unit - u'0';
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  return -1;
}

std::u16string HexText(int32_t value) {
  static constexpr char16_t Digits[] = u"0123456789ABCDEF";
  uint32_t rest = static_cast<uint32_t>(value);
  char16_t reversed[8] = {};
  size_t n = 0;
  do {
    reversed[n++] = Digits[rest & 15u];
    rest >>= 4;
  } while (rest != 0 && n < 8);
  std::u16string text;
  text.reserve(n);
  while (n > 0) text.push_back(reversed[--n]);
  return text;
}

double TextToFloat(std::u16string_view s) {
  if (double plain = 0.0; ReadPlainDecimal(s, plain)) return plain;
  DecimalText text;
  if (!ParseDecimalText(s, text)) return 0.0;
  double value = 0.0;
  const char* const end = text.digits.data() + text.digits.size();
  const auto result = std::from_chars(text.digits.data(), end, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) return OutOfRangeValue(text);
  if (result.ec != std::errc() || result.ptr != end) return 0.0;
  return text.negative ? -value : value;
}

void AppendFloatText(std::u16string& out, double x) {
  if (std::isnan(x)) {
    out.append(u"NAN");
  } else if (std::isinf(x)) {
    out.append(x < 0 ? u"-INF" : u"INF");
  } else if (x == 0.0) {
    out.push_back(u'0');
  } else if (!AppendShortFixed(out, x)) {
    const RoundedDigits rounded = RoundTo15Digits(x);
    NumberBuffer text;
    if (rounded.negative) text.Put(u'-');
    if (rounded.exponent >= -3 && rounded.exponent <= 15) {
      PutFixed(text, rounded);
    } else {
      PutScientific(text, rounded);
    }
    text.AppendTo(out);
  }
}

std::u16string FloatToText(double x) {
  std::u16string text;
  AppendFloatText(text, x);
  return text;
}

// Works in long double throughout, as the rounding is defined in extended precision; the
// whole part is a floating-point truncation, so 1e300 rounds without passing through an integer.
double RoundDecimals(int32_t places, int32_t mode, double x) {
  const long double factor = StepFactor(places);
  long double scaled = std::fabs(static_cast<long double>(x)) * factor;
  if (mode == 0) {
    scaled = std::trunc(scaled);
  } else if (mode == 1) {
    scaled = std::trunc(scaled + 0.9L);
  } else {
    scaled = std::trunc(scaled + 0.5L);
  }
  const long double result = scaled / factor;
  return static_cast<double>(x < 0 ? -result : result);
}

// The squares are summed in long double: in double they overflow for lengths above about 1e154,
// and a dimension of length 1e300 would be written as "INF".
double PointDistance(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x2) - x1;
  const long double dy = static_cast<long double>(y2) - y1;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

int32_t RgbValue(int32_t red, int32_t green, int32_t blue) {
  // The components are not masked; out-of-range ones wrap like 32-bit arithmetic.
  const int64_t value = int64_t{red} + 256 * int64_t{green} + 65536 * int64_t{blue};
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}
