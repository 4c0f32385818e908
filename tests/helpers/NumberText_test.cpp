// Numbers to text and back: the integer and real grammars, the 15-digit format, rounding.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "helpers/MyFunc.h"

namespace {

constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr double DoubleMax = std::numeric_limits<double>::max();
constexpr double DoubleTrueMin = std::numeric_limits<double>::denorm_min();

struct IntCase {
  std::u16string text;
  int32_t expected;
};

struct FloatCase {
  std::u16string text;
  double expected;
};

struct FormatCase {
  double value;
  std::u16string expected;
};

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::u16string IntToText64(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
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
  // "d.ddd...e+NN": the k-th significant digit (k >= 2) is at index k.
  const std::string_view after = text.substr(17, text.find('e') - 17);
  return text[16] == '5' && after.find_first_not_of('0') == std::string_view::npos;
}

// What a reader makes of x written with 15 significant digits; 0.0 where that no longer fits a
// double (next to DBL_MAX), because the reader refuses it. std::to_chars rounds an exact tie to
// even, FloatToText away from zero: for a tie, the next double away from zero gives the digits.
double RoundedTo15Digits(double x) {
  if (IsExactTieAt16Digits(x)) x = std::nextafter(x, std::copysign(DoubleMax, x));
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
  double parsed = 0.0;
  const auto read = std::from_chars(buffer, written.ptr, parsed);
  return read.ec == std::errc() ? parsed : 0.0;
}

}  // namespace

TEST(text_to_int_test, reads_the_whole_text_by_the_integer_grammar) {
  const IntCase cases[] = {
      {u"  42", 42},          {u"-7", -7},
      {u"$1F", 31},           {u"0x10", 16},
      {u"x1F", 31},           {u"X1f", 31},
      {u"0X1f", 31},          {u"-$10", -16},
      {u" +5", 5},            {u"+0x10", 16},
      {u"30001", 30001},      {u"-1", -1},
      {u"00042", 42},         {u"-0", 0},
      {u"2147483647", IntMax}, {u"-2147483648", IntMin},
      {u"  -$FFFFFFFF", 1},   {u"$0000000F", 15},
  };
  for (const IntCase& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << Narrow(c.text);
}

TEST(text_to_int_test, hex_digits_are_a_32_bit_pattern_negated_after) {
  const IntCase cases[] = {
      {u"$FFFFFFFF", -1},
      {u"$80000000", IntMin},
      {u"-$80000000", IntMin},
      {u"$7FFFFFFF", IntMax},
      {u"-$7FFFFFFF", -IntMax},
      {u"-$FFFFFFFF", 1},
  };
  for (const IntCase& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << Narrow(c.text);
}

TEST(text_to_int_test, anything_outside_the_grammar_reads_as_zero) {
  const std::u16string invalid[] = {
      u"",           u" ",          u"-",          u"+",         u"$",
      u"0x",         u"x",          u"-$",         u"42 ",       u"1 ",
      u"4.5",        u"\t5",        u"5\t",        u"１２",      u"+-5",
      u"- 5",        u"5 5",        u"12a",        u"$G",        u"0x-1",
      u"$-1",        u"00x1",       u"1e3",        u"2147483648", u"-2147483649",
      u"99999999999999999999999999", u"$100000000", u"$00000000F", u"0x123456789",
      std::u16string(u"1\0", 2),
  };
  for (const std::u16string& text : invalid) EXPECT_EQ(TextToInt(text), 0) << Narrow(text);
}

TEST(int_to_text_test, writes_plain_decimal) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(42), u"42");
  EXPECT_EQ(IntToText(-7), u"-7");
  EXPECT_EQ(IntToText(IntMax), u"2147483647");
  EXPECT_EQ(IntToText(IntMin), u"-2147483648");
}

TEST(int_to_text_test, reads_back_as_the_same_integer) {
  std::mt19937 random(805);
  std::uniform_int_distribution<int32_t> any(IntMin, IntMax);
  for (int i = 0; i < 10000; ++i) {
    const int32_t n = any(random);
    ASSERT_EQ(TextToInt(IntToText(n)), n);
  }
  for (int32_t n : {IntMin, IntMin + 1, -1, 0, 1, IntMax}) EXPECT_EQ(TextToInt(IntToText(n)), n);
}

TEST(text_to_float_test, reads_the_whole_text_by_the_real_grammar) {
  const FloatCase cases[] = {
      {u"1.5", 1.5},     {u".5", 0.5},      {u"-2E3", -2000.0}, {u"  1.5", 1.5},
      {u"+1.5", 1.5},    {u"5.", 5.0},      {u"-.5", -0.5},     {u".5e1", 5.0},
      {u"1e+2", 100.0},  {u"1E-2", 0.01},   {u"5.e3", 5000.0},  {u"007", 7.0},
      {u"30000", 30000}, {u"0.1", 0.1},     {u"-0", 0.0},       {u"1e0000000000000000000005", 1e5},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(TextToFloat(c.text), c.expected) << Narrow(c.text);
}

TEST(text_to_float_test, anything_outside_the_grammar_reads_as_zero) {
  const std::u16string invalid[] = {
      u"",     u".",    u"-",     u"+",    u"1,5",  u"1e",    u"e5",   u"1e-",  u"1e+",
      u"NAN",  u"INF",  u"-INF",  u"nan",  u"0x1p3", u"$10",  u"1.2.3", u"1e2.5", u"1.5 ",
      u"\t1",  u"--1",  u"- 1",   u"1 e5", u"１",    u"1E5E", u"..5",  u"1d",   u".e5",
      std::u16string(u"1\0", 2),
  };
  for (const std::u16string& text : invalid) EXPECT_EQ(TextToFloat(text), 0.0) << Narrow(text);
}

TEST(text_to_float_test, rounds_correctly_however_many_digits) {
  // 2^53 + 1 lies halfway between two doubles: ties go to even, anything above goes up.
  EXPECT_EQ(TextToFloat(u"9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(TextToFloat(u"9007199254740993.000000000001"), 9007199254740994.0);
  // 5000 zeros after the point, then scaled back: a long text is read whole, not cut.
  const std::u16string longText = u"0." + std::u16string(5000, u'0') + u"1e5000";
  EXPECT_EQ(TextToFloat(longText), 0.1);
}

// Plain decimals, the drawing's usual coordinates, of every length up to 25 digits and with the
// point anywhere: the value is the one from_chars reads from the same digits, bit for bit, where
// the quotient of two exact doubles is used and where it is not (more than 2^53, more than 22
// places).
TEST(text_to_float_test, a_plain_decimal_reads_as_from_chars_reads_it) {
  std::mt19937_64 random(932);
  for (int i = 0; i < 50000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 25);
    std::string text;
    for (int k = 0; k < digits; ++k) text.push_back(static_cast<char>('0' + random() % 10));
    const auto point = static_cast<size_t>(random() % static_cast<uint64_t>(digits + 1));
    if (point > 0 && point < text.size()) text = text.substr(0, point) + "." + text.substr(point);
    if (random() % 2 == 0) text = "-" + text;
    double expected = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double got = TextToFloat(std::u16string(text.begin(), text.end()));
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " read as " << got;
  }
}

TEST(text_to_float_test, a_value_beyond_the_double_range_reads_as_zero) {
  EXPECT_EQ(TextToFloat(u"1.7976931348623157e308"), DoubleMax);
  const std::u16string tooLarge[] = {
      u"1e309", u"1.7976931348623159e308", u"-1e400", u"1e99999999999999999999",
      u"1" + std::u16string(400, u'0'),
  };
  for (const std::u16string& text : tooLarge) {
    const double value = TextToFloat(text);
    EXPECT_EQ(value, 0.0) << Narrow(text);
    EXPECT_FALSE(std::signbit(value)) << Narrow(text);  // refused like garbage, sign and all
  }
}

TEST(text_to_float_test, a_tiny_value_reads_as_the_nearest_subnormal_or_signed_zero) {
  EXPECT_EQ(TextToFloat(u"1e-310"), 1e-310);
  EXPECT_EQ(TextToFloat(u"4.9406564584124654e-324"), DoubleTrueMin);
  EXPECT_EQ(TextToFloat(u"2.5e-324"), DoubleTrueMin);  // just above half the step: rounds up
  EXPECT_EQ(TextToFloat(u"-3e-324"), -DoubleTrueMin);
  const FloatCase toZero[] = {{u"2.4e-324", 0.0}, {u"1e-400", 0.0}, {u"-1e-400", -0.0},
                              {u"0.0000000001e-320", 0.0}, {u"-1e-99999999999999999999", -0.0}};
  for (const FloatCase& c : toZero) {
    const double value = TextToFloat(c.text);
    EXPECT_EQ(value, 0.0) << Narrow(c.text);
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << Narrow(c.text);
  }
  // Leading zeros do not make a small number large: 0.000…1e340 is 1e300.
  EXPECT_EQ(TextToFloat(u"0." + std::u16string(39, u'0') + u"1e340"), 1e300);
  EXPECT_EQ(TextToFloat(u"0." + std::u16string(400, u'0') + u"1e100"), 1e-301);
}

TEST(float_to_text_test, writes_15_significant_digits_in_the_general_format) {
  const FormatCase cases[] = {
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {1e15, u"1E15"},
      {123456789012345.0, u"123456789012345"},
      {999999999999999.0, u"999999999999999"},
      {1e14, u"100000000000000"},
      {1.0 / 3.0, u"0.333333333333333"},
      {2.0 / 3.0, u"0.666666666666667"},
      {-2.5, u"-2.5"},
      {1.5e-5, u"1.5E-5"},
      {-2.25e20, u"-2.25E20"},
      {100.0, u"100"},
      {12.5, u"12.5"},
      {0.125, u"0.125"},
      {1.0, u"1"},
      {0.001, u"0.001"},
      {-0.0001, u"-0.0001"},
      {0.1 + 0.2, u"0.3"},
      {1234.5678, u"1234.5678"},
      {123456.7890123456789, u"123456.789012346"},
      {123456789012345678.0, u"1.23456789012346E17"},
      {1e100, u"1E100"},
      {1e-100, u"1E-100"},
      {-1e21, u"-1E21"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
}

// A number that has a decimal form of at most 15 significant digits is written as exactly those
// digits (where the format is fixed): n / 10^places for random n of 1 to 15 digits, with the
// text made from n's digits alone.
TEST(float_to_text_test, a_short_decimal_is_written_as_its_own_digits) {
  std::mt19937_64 random(805);
  for (int i = 0; i < 50000; ++i) {
    const int length = 1 + static_cast<int>(random() % 15);
    std::string digits(1, static_cast<char>('1' + random() % 9));
    while (static_cast<int>(digits.size()) < length) {
      digits.push_back(static_cast<char>('0' + random() % 10));
    }
    const int places = static_cast<int>(random() % static_cast<uint64_t>(length + 4));
    std::string text;  // digits with the point set "places" from the end, "0.000ddd" at most
    if (places < length) {
      text = digits.substr(0, static_cast<size_t>(length - places)) + "." +
             digits.substr(static_cast<size_t>(length - places));
    } else {
      text = "0." + std::string(static_cast<size_t>(places - length), '0') + digits;
    }
    while (text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
    if (text.back() == '.') text.pop_back();
    double x = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    if (random() % 2 == 0) {
      x = -x;
      text = "-" + text;
    }
    ASSERT_EQ(Narrow(FloatToText(x)), text);
  }
}

TEST(float_to_text_test, rounding_may_carry_into_the_next_notation) {
  const FormatCase cases[] = {
      {999999999999999.5, u"1E15"},
      {9.999999999999999e-5, u"0.0001"},  // rounds up to 1E-4: fixed after all
      {0.000099999, u"9.9999E-5"},
      {0.0001000000000000001, u"0.0001"},
      {99999999999999.99, u"100000000000000"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
}

// A value exactly halfway between two numbers of 15 digits rounds away from zero, not to even.
TEST(float_to_text_test, an_exact_tie_at_the_16th_digit_rounds_away_from_zero) {
  const FormatCase cases[] = {
      {123456789012344.5, u"123456789012345"},    // to even would give ...344
      {-123456789012344.5, u"-123456789012345"},
      {1234567.001953125, u"1234567.00195313"},   // 1234567 + 2^-9; to even: ...00195312
      {-1234567.001953125, u"-1234567.00195313"},
      {123456789012345.5, u"123456789012346"},    // to even gives the same
      // Just below the tie it is no tie: the nearer number wins.
      {std::nextafter(123456789012344.5, 0.0), u"123456789012344"},
      {std::nextafter(-1234567.001953125, 0.0), u"-1234567.00195312"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
}

// Every whole number of 15 digits and a half is a tie; the text is the next whole number up.
TEST(float_to_text_test, a_whole_number_and_a_half_rounds_up_in_magnitude) {
  std::mt19937_64 random(805);
  std::uniform_int_distribution<int64_t> wholes(100000000000000, 999999999999998);
  for (int i = 0; i < 2000; ++i) {
    const int64_t whole = wholes(random);
    const std::u16string up = IntToText64(whole + 1);
    ASSERT_EQ(FloatToText(static_cast<double>(whole) + 0.5), up) << whole;
    ASSERT_EQ(FloatToText(-(static_cast<double>(whole) + 0.5)), u"-" + up) << whole;
  }
}

TEST(float_to_text_test, writes_the_extremes_and_the_special_values) {
  const FormatCase cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {DoubleMax, u"1.79769313486232E308"},
      {-DoubleMax, u"-1.79769313486232E308"},
      {DoubleTrueMin, u"4.94065645841247E-324"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
}

TEST(float_to_text_test, reads_back_as_the_value_rounded_to_15_digits) {
  std::mt19937_64 random(805);
  std::uniform_real_distribution<double> drawing(-100000.0, 100000.0);
  for (int i = 0; i < 20000; ++i) {
    // Any bit pattern covers every exponent, subnormals included; drawing sizes are the usual case.
    uint64_t bits = random();
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    if (i % 2 == 1) x = drawing(random);
    if (!std::isfinite(x)) continue;
    ASSERT_EQ(TextToFloat(FloatToText(x)), RoundedTo15Digits(x)) << Narrow(FloatToText(x));
  }
}

TEST(round_decimals_test, cuts_rounds_half_up_or_rounds_up_past_a_tenth) {
  struct Case {
    int32_t places;
    int32_t mode;
    double x;
    double expected;
  };
  const Case cases[] = {
      {1, 1, 1.23, 1.3},      {1, 1, 1.205, 1.2},     {1, 1, 1.215, 1.3},
      {1, 0, 1.29, 1.2},      {1, 2, 1.25, 1.3},      {1, 2, 1.24, 1.2},
      {2, 0, 12345678.129, 12345678.12},               {3, 2, 2.0006, 2.001},
      {1, 7, 1.25, 1.3},      {1, -1, 1.25, 1.3},     // any other mode rounds half up
      {1, 0, -1.29, -1.2},    {1, 1, -1.23, -1.3},    {1, 2, -1.25, -1.3},
      {1, 1, -1.205, -1.2},   {0, 2, -2.5, -3.0},     {0, 0, -2.7, -2.0},
      // places outside 1..14 give whole numbers
      {0, 2, 2.5, 3.0},       {-1, 0, 2.7, 2.0},      {15, 0, 2.7, 2.0},
      {IntMin, 1, 2.15, 3.0}, {IntMax, 2, 2.49, 2.0}, {14, 0, 1.5, 1.5},
      {0, 0, 1e300, 1e300},   {14, 2, 1e300, 1e300},  {0, 1, -1e300, -1e300},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundDecimals(c.places, c.mode, c.x), c.expected)
        << c.places << " " << c.mode << " " << c.x;
  }
}

TEST(round_decimals_test, the_tenth_of_mode_1_is_held_in_extended_precision) {
  // Just below a tenth of the step: 0.9 as a double (0.90000000000000002) would carry these into
  // the next step; held in extended precision it does not.
  EXPECT_EQ(RoundDecimals(0, 1, std::nextafter(0.1, 0.0)), 0.0);
  EXPECT_EQ(RoundDecimals(1, 1, std::nextafter(0.01, 0.0)), 0.0);
  EXPECT_EQ(RoundDecimals(1, 1, -std::nextafter(0.01, 0.0)), 0.0);
  EXPECT_EQ(RoundDecimals(0, 1, 0.1), 1.0);
}

TEST(point_distance_test, is_the_length_of_the_difference) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5.0);
  EXPECT_EQ(PointDistance(2, 3, -1, -1), 5.0);
  EXPECT_EQ(PointDistance(7, 7, 7, 7), 0.0);
  EXPECT_EQ(PointDistance(0, 0, 1e300, 0), 1e300);  // the squares must not overflow
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3e200, 4e200), 5e200);
}

TEST(rgb_value_test, adds_the_components_without_masking) {
  EXPECT_EQ(RgbValue(0, 0, 0), 0);
  EXPECT_EQ(RgbValue(255, 255, 255), 16777215);
  EXPECT_EQ(RgbValue(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(RgbValue(256, 0, 0), 256);
  EXPECT_EQ(RgbValue(0, 0, 256), 16777216);
  EXPECT_EQ(RgbValue(-1, 0, 0), -1);
  // Huge components wrap like 32-bit arithmetic instead of overflowing.
  EXPECT_EQ(RgbValue(0, 0, 32768), IntMin);
  EXPECT_EQ(RgbValue(IntMax, IntMax, IntMax), 2147417855);
  EXPECT_EQ(RgbValue(IntMin, IntMin, IntMin), IntMin);
}
