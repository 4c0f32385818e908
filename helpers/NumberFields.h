// Whether a field holds a number that the readers read as what it says. The readers themselves are
// forgiving (TextToInt and TextToFloat give 0 for anything outside their grammar); the strict
// checks of a whole file (LooksLikeExchangeFile, LooksLikeSettingsFile) need to tell a written 0
// from a field that only reads as 0.
//
//   "12000" "-1500" "0.5" ".5" "1E-5" "0" "-0.0"   real numbers
//   "42" "-1" "$FF" "0x1F" "000"                   integers (the hexadecimal forms TextToInt takes)
//   "" "abc" "1,5" "4.5" (as integer) "1e999" "42 " "INF" "99999999999" (as integer)   neither
#pragma once

#include <string_view>

#include "helpers/TextCursor.h"  // IsDecimalDigit, for the strict checks

// True when TextToFloat reads s as the number it writes.
bool IsRealText(std::u16string_view s);
// True when TextToInt reads s as the number it writes.
bool IsIntegerText(std::u16string_view s);
