/*
 * Converts between UTF-16 and bytes by calling the Windows conversion twice: once to measure the
 * result, once to fill a string of that size.
 */
#include "tests/gui/Text.h"

#include <windows.h>

namespace guitest {
namespace {

std::string Narrow(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit length keeps a terminating null out of the count; a failure gives 0 and so an
  // empty string.
  const int needed = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
  if (needed > 0) WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string Utf8(std::wstring_view text) { return Narrow(CP_UTF8, text); }

// Characters missing from the code page are replaced without any error.
std::string Cp932(std::wstring_view text) { return Narrow(932, text); }

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // Counts UTF-16 units, not bytes: the three bytes of "図" give 1.
  const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<size_t>(needed > 0 ? needed : 0), L'\0');
  if (needed > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), needed);
  return text;
}

}  // namespace guitest
