// The hexadecimal digits of layer groups and layers: one reader and one writer for the exchange
// file's reader, its check, the attribute commands, the width editor and k805-batch. Each of those
// once had its own way; the ways are kept here, as they were, to show that the shared pair reads
// and writes what each of them did for every UTF-16 unit and every text they were given.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "helpers/MyFunc.h"

namespace {

// The exchange reader: "$" and the unit after "lg"/"ly" through TextToInt; outside 0..15 is 0.
int32_t OldReaderDigit(std::u16string_view f0) {
  char16_t text[2] = {u'$', u'0'};
  size_t length = 1;
  if (f0.size() > 2) {
    text[1] = f0[2];
    length = 2;
  }
  const int32_t v = TextToInt(std::u16string_view(text, length));
  return v >= 0 && v < 16 ? v : 0;
}

// The exchange file's check: ASCII hexadecimal digits of either case.
bool OldCheckDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// The editor's JWF import: upper-cased, then 0..9 or A..F, read as "$" and the digit; -1 refused.
int32_t OldEditorDigit(char16_t c) {
  const std::u16string d = UpperText(std::u16string(1, c));
  const bool digit = d.size() == 1 && ((d[0] >= u'0' && d[0] <= u'9') || (d[0] >= u'A' && d[0] <= u'F'));
  return digit ? TextToInt(u"$" + d) : -1;
}

// The attribute commands: any 32-bit value, upper case, no leading zeros.
std::u16string OldCommandText(int32_t value) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  uint32_t rest = static_cast<uint32_t>(value);
  std::u16string reversed;
  do {
    reversed.push_back(digits[rest & 15u]);
    rest >>= 4;
  } while (rest != 0 && reversed.size() < 8);
  return std::u16string(reversed.rbegin(), reversed.rend());
}

// The editor's headers and k805-batch's cell lines: one digit of 0..15.
std::u16string OldEditorText(int32_t value) { return std::u16string(1, u"0123456789ABCDEF"[value & 15]); }
char OldBatchDigit(size_t cell) { return "0123456789ABCDEF"[cell / 16]; }

TEST(hex_digits_test, every_unit_reads_as_each_old_reader_read_it) {
  std::vector<char32_t> reader, check, editor;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const auto unit = static_cast<char16_t>(u);
    const int32_t value = HexDigitValue(unit);
    const std::u16string f0 = std::u16string(u"lg") + unit;
    if (OldReaderDigit(f0) != (value < 0 ? 0 : value)) reader.push_back(u);
    if (OldCheckDigit(unit) != (value >= 0)) check.push_back(u);
    if (OldEditorDigit(unit) != value) editor.push_back(u);
  }
  // The lists of units where a reader differs: none does. (The editor upper-cased its line first,
  // so its a..f read as A..F, as the shared reader reads them.)
  EXPECT_EQ(reader, std::vector<char32_t>{});
  EXPECT_EQ(check, std::vector<char32_t>{});
  EXPECT_EQ(editor, std::vector<char32_t>{});
}

TEST(hex_digits_test, texts_the_reader_was_given) {
  // A keyword without its digit, a digit too many, a sign: the reader looks at the third unit only.
  const std::u16string texts[] = {u"lg",  u"ly",  u"lg0",  u"lyF", u"lyf", u"lg10", u"lgG",
                                  u"lg-", u"lg ", u"lg$",  u"lgx", u"ly+", u"lgＡ", u"lg\u0661"};
  for (const std::u16string& f0 : texts) {
    const int32_t value = f0.size() > 2 ? HexDigitValue(f0[2]) : -1;
    EXPECT_EQ(OldReaderDigit(f0), value < 0 ? 0 : value) << std::string(f0.begin(), f0.end());
  }
}

TEST(hex_digits_test, every_value_is_written_as_the_old_writers_wrote_it) {
  constexpr int32_t Min = std::numeric_limits<int32_t>::min();
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  for (int32_t v : {0, 1, 9, 10, 15, 16, 255, 256, 4095, -1, -16, -255, Max, Min, Min + 1}) {
    EXPECT_EQ(HexText(v), OldCommandText(v)) << v;
  }
  for (int32_t v = 0; v < 16; ++v) EXPECT_EQ(HexText(v), OldEditorText(v)) << v;
  for (size_t cell = 0; cell < 256; ++cell) {
    const std::string digit(1, OldBatchDigit(cell));
    EXPECT_EQ(HexText(static_cast<int32_t>(cell / 16)), std::u16string(digit.begin(), digit.end())) << cell;
  }
}

TEST(hex_digits_test, digits_read_back_as_written) {
  for (int32_t v = 0; v < 16; ++v) {
    const std::u16string text = HexText(v);
    ASSERT_EQ(text.size(), 1u) << v;
    EXPECT_EQ(HexDigitValue(text[0]), v);
  }
  EXPECT_EQ(HexDigitValue(u'a'), 10);
  EXPECT_EQ(HexDigitValue(u'f'), 15);
  for (char16_t c : {u'G', u'g', u'/', u':', u'@', u'`', u' ', u'$', u'\0', u'Ａ', u'０'}) {
    EXPECT_EQ(HexDigitValue(c), -1) << int(c);
  }
}

}  // namespace
