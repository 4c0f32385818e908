// A number reads as what it says when its reader gives a value other than 0, or when it is a zero
// written out: the readers give 0 for a text outside their grammar or beyond their range, and for
// nothing else. So the check follows the readers exactly without a second copy of their grammar;
// only the spellings of zero are spelled out here.
#include "helpers/NumberFields.h"

#include "helpers/MyFunc.h"
#include "helpers/TextCursor.h"

namespace {

// "0", "-0.0", ".0", "0.", "0E5": zeros with at most one point, then an optional exponent.
bool IsZeroReal(std::u16string_view s) {
  TextCursor cursor(s);
  cursor.SkipBlanks();
  cursor.TakeSign();
  size_t zeros = cursor.TakeRun(u'0', s.size());
  if (cursor.Take(u'.')) zeros += cursor.TakeRun(u'0', s.size());
  if (zeros == 0) return false;
  if (cursor.Take(u'E') || cursor.Take(u'e')) {
    if (!cursor.Take(u'-')) cursor.Take(u'+');
    if (!IsDecimalDigit(cursor.UnitAt(0))) return false;
    while (IsDecimalDigit(cursor.UnitAt(0))) cursor.Take(cursor.UnitAt(0));
  }
  return cursor.AtEnd();
}

// "0", "-000", "$0", "0x00000000": TextToInt takes at most eight hexadecimal digits.
bool IsZeroInteger(std::u16string_view s) {
  constexpr size_t MaxHexDigits = 8;
  TextCursor cursor(s);
  cursor.SkipBlanks();
  cursor.TakeSign();
  const bool hex = cursor.Take(u'$') || cursor.Take(u'x') || cursor.Take(u'X') ||
                   (cursor.UnitAt(0) == u'0' && (cursor.UnitAt(1) == u'x' || cursor.UnitAt(1) == u'X') &&
                    cursor.Take(u'0') && cursor.Take(cursor.UnitAt(0)));
  const size_t zeros = cursor.TakeRun(u'0', hex ? MaxHexDigits : s.size());
  return zeros > 0 && cursor.AtEnd();
}

}  // namespace

bool IsRealText(std::u16string_view s) { return TextToFloat(s) != 0.0 || IsZeroReal(s); }

bool IsIntegerText(std::u16string_view s) { return TextToInt(s) != 0 || IsZeroInteger(s); }
