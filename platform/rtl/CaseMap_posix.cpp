// Case mapping on POSIX systems: Unicode's simple case mapping as the C.UTF-8 locale holds it,
// taken one UTF-16 unit at a time. Surrogates, and so every character beyond the basic plane,
// pass unchanged; the texts compared through this (keywords, digits, kanji) live in the basic
// plane. Without that locale, ASCII and the full-width Latin letters are still mapped.
#include <locale.h>
#include <wctype.h>

#include "platform/rtl/CaseMap.h"

namespace rtl {
namespace {

locale_t CaseLocale() {
  // Created once and kept for the life of the program.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// ASCII and full-width Latin letters: each capital lies 0x20 below its small letter.
bool IsSmallLatin(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A); }
bool IsCapitalLatin(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A); }

char16_t FallbackUpper(char16_t c) { return IsSmallLatin(c) ? static_cast<char16_t>(c - 0x20) : c; }
char16_t FallbackLower(char16_t c) {
  return IsCapitalLatin(c) ? static_cast<char16_t>(c + 0x20) : c;
}

char16_t MapUnit(char16_t c, bool upper) {
  if (IsSurrogate(c)) return c;
  const locale_t locale = CaseLocale();
  if (locale == locale_t{}) return upper ? FallbackUpper(c) : FallbackLower(c);
  const wint_t mapped = upper ? towupper_l(c, locale) : towlower_l(c, locale);
  // A mapping that would leave the basic plane cannot stand in one unit.
  if (mapped > 0xFFFF || IsSurrogate(mapped)) return c;
  return static_cast<char16_t>(mapped);
}

std::u16string MapText(std::u16string_view text, bool upper) {
  std::u16string result(text);
  for (char16_t& c : result) c = MapUnit(c, upper);
  return result;
}

}  // namespace

std::u16string ToUpperCase(std::u16string_view text) { return MapText(text, /*upper=*/true); }
std::u16string ToLowerCase(std::u16string_view text) { return MapText(text, /*upper=*/false); }

}  // namespace rtl
