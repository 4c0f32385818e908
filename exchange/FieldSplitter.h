// Splits one line of the exchange file into its fields.
//
//   ch 10 20 1 0 "A text, with = and "quotes"   ->  ch | 10 | 20 | 1 | 0 | A text, with = and "quotes"
//   file=C:\My drawings\a.jww                    ->  file=C:\My drawings\a.jww
//
// Blanks and tabs separate fields (a run counts once, leading blanks open no field). The first
// double quote (dropped) or equals sign (kept) switches to rest-of-line mode: everything after it
// goes into the field that was open, tabs and control characters excepted. Characters beyond the
// printable single-byte set (Japanese text among them) are kept in either mode; a surrogate pair
// stays together. A blank after the last field opens an empty field that counts.
// A line has room for MaxFields fields; further fields are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TFieldSplitter {
 public:
  static constexpr int32_t MaxFields = 400;

  // Splits the line and returns the field count (at least 1).
  int32_t Split(std::u16string_view line);
  int32_t Count() const { return count_; }
  // Field k of the last split; empty for any k outside 0..Count()-1.
  std::u16string_view Field(int32_t k) const;
  // Field k read as a real number (TextToFloat) or an integer (TextToInt): 0 for anything else.
  double Real(int32_t k) const;
  int32_t Integer(int32_t k) const;

 private:
  std::u16string text_;  // the fields' characters one after the other; reused from line to line
  std::array<uint32_t, MaxFields + 1> start_{};
  int32_t count_ = 0;
};
