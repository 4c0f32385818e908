/*
 * Derives the program's folder and settings file name from the executable's full name, by text
 * alone.
 */
#include "converter/ProgramFiles.h"

const std::u16string ExchangeFileName = u"JWC_TEMP.TXT";
const std::u16string WindowProgramName = u"k805.exe";

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Index just past the last separator or drive colon, 0 without one: C:k805.exe gives 2.
size_t NameStart(std::u16string_view path) {
  size_t i = path.size();
  while (i > 0 && !IsSeparator(path[i - 1]) && path[i - 1] != u':') --i;
  return i;
}

}  // namespace

std::u16string ExePathOf(std::u16string_view exeFullName) {
  return std::u16string(exeFullName.substr(0, NameStart(exeFullName)));
}

std::u16string DatFileOf(std::u16string_view exeFullName) {
  const size_t nameStart = NameStart(exeFullName);
  const size_t dot = exeFullName.rfind(u'.');
  // A dot before nameStart belongs to a folder: C:\v1.2\k805 becomes C:\v1.2\k805.dat, not
  // C:\v1.dat.
  const size_t end = (dot == std::u16string_view::npos || dot < nameStart) ? exeFullName.size() : dot;
  return std::u16string(exeFullName.substr(0, end)) + u".dat";
}
