// Case mapping on Windows: the system's mapping for the user's default locale, with linguistic
// casing (so that a Turkish user's locale maps i as Turkish does).
#include <windows.h>

#include <climits>

#include "platform/rtl/CaseMap.h"

namespace rtl {
namespace {

std::u16string MapText(std::u16string_view text, DWORD flags) {
  // LCMapStringEx refuses an empty text, and takes int lengths.
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return std::u16string(text);
  const auto* source = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, source, length, nullptr, 0,
                                 nullptr, nullptr, 0);
  if (size <= 0) return std::u16string(text);
  std::u16string result(static_cast<size_t>(size), u'\0');
  auto* dest = reinterpret_cast<wchar_t*>(result.data());
  const int written = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, source, length, dest, size,
                                    nullptr, nullptr, 0);
  if (written <= 0) return std::u16string(text);
  result.resize(static_cast<size_t>(written));
  return result;
}

}  // namespace

std::u16string ToUpperCase(std::u16string_view text) {
  return MapText(text, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING);
}

std::u16string ToLowerCase(std::u16string_view text) {
  return MapText(text, LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING);
}

}  // namespace rtl
