// A read position in a text, for the readers of numbers: every look at a unit goes through UnitAt,
// which gives 0 past the end, so that no index can run off the text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// A decimal digit 0..9 (the number readers' one test of a digit; full-width digits are not).
constexpr bool IsDecimalDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

class TextCursor {
 public:
  explicit TextCursor(std::u16string_view text) : text_(text) {}

  bool AtEnd() const { return position_ >= text_.size(); }
  char16_t UnitAt(size_t offset) const {
    const size_t at = position_ + offset;
    return at < text_.size() ? text_[at] : u'\0';
  }
  void Skip(size_t units) { position_ = std::min(text_.size(), position_ + units); }
  bool Take(char16_t unit) {
    if (AtEnd() || text_[position_] != unit) return false;
    ++position_;
    return true;
  }
  // Takes a run of unit, at most limit of them; returns how many.
  size_t TakeRun(char16_t unit, size_t limit) {
    size_t taken = 0;
    while (taken < limit && Take(unit)) ++taken;
    return taken;
  }
  // Leading blanks are U+0020 only: a tab before a number makes it invalid.
  void SkipBlanks() {
    while (Take(u' ')) {
    }
  }
  // Takes an optional sign; true when it was "-".
  bool TakeSign() {
    if (Take(u'-')) return true;
    Take(u'+');
    return false;
  }

 private:
  std::u16string_view text_;
  size_t position_ = 0;
};
