// A number reads as what it says when its reader gives a value other than 0, or when it is a zero
// written out: the readers give 0 for a text outside their grammar or beyond their range, and for
// nothing else. So the check follows the readers exactly without a second copy of their grammar;
// only the spellings of zero are spelled out here.
#include "exchange/NumberFields.h"

#include "helpers/MyFunc.h"

namespace {

// A read position in a field; At gives 0 past the end, so no index runs off the text.
class Cursor {
 public:
  explicit Cursor(std::u16string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  char16_t At(size_t offset) const {
    return at_ + offset < text_.size() ? text_[at_ + offset] : u'\0';
  }
  bool Take(char16_t unit) {
    if (At(0) != unit || AtEnd()) return false;
    ++at_;
    return true;
  }
  // Takes a run of unit, at most limit of them; returns how many.
  size_t TakeRun(char16_t unit, size_t limit) {
    size_t taken = 0;
    while (taken < limit && Take(unit)) ++taken;
    return taken;
  }
  void SkipBlanksAndSign() {
    while (Take(u' ')) {
    }
    if (!Take(u'-')) Take(u'+');
  }

 private:
  std::u16string_view text_;
  size_t at_ = 0;
};

// "0", "-0.0", ".0", "0.", "0E5": zeros with at most one point, then an optional exponent.
bool IsZeroReal(std::u16string_view s) {
  Cursor cursor(s);
  cursor.SkipBlanksAndSign();
  size_t zeros = cursor.TakeRun(u'0', s.size());
  if (cursor.Take(u'.')) zeros += cursor.TakeRun(u'0', s.size());
  if (zeros == 0) return false;
  if (cursor.Take(u'E') || cursor.Take(u'e')) {
    if (!cursor.Take(u'-')) cursor.Take(u'+');
    if (!IsDecimalDigit(cursor.At(0))) return false;
    while (IsDecimalDigit(cursor.At(0))) cursor.Take(cursor.At(0));
  }
  return cursor.AtEnd();
}

// "0", "-000", "$0", "0x00000000": TextToInt takes at most eight hexadecimal digits.
bool IsZeroInteger(std::u16string_view s) {
  constexpr size_t MaxHexDigits = 8;
  Cursor cursor(s);
  cursor.SkipBlanksAndSign();
  const bool hex = cursor.Take(u'$') || cursor.Take(u'x') || cursor.Take(u'X') ||
                   (cursor.At(0) == u'0' && (cursor.At(1) == u'x' || cursor.At(1) == u'X') &&
                    cursor.Take(u'0') && cursor.Take(cursor.At(0)));
  const size_t zeros = cursor.TakeRun(u'0', hex ? MaxHexDigits : s.size());
  return zeros > 0 && cursor.AtEnd();
}

}  // namespace

bool IsRealText(std::u16string_view s) { return TextToFloat(s) != 0.0 || IsZeroReal(s); }

bool IsIntegerText(std::u16string_view s) { return TextToInt(s) != 0 || IsZeroInteger(s); }
