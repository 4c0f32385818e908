// Taking paths apart, file existence and deletion, the Escape key.
// Both "\" and "/" separate folders on every platform, because the settings file and the host's
// environment files may carry paths written on Windows. A path that the platform would refuse
// gives the neutral result (the empty text or False) instead of an error.
#include "helpers/MyFunc.h"

#include <algorithm>
#include <string>

#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Keyboard.h"

namespace {

// MAX_PATH, and MAX_PATH less the twelve units kept for an 8.3 file name: the lengths from which
// the Windows run-time refuses to take a path apart and to delete a file. Kept on every platform
// so that both sides give the same answers.
constexpr size_t PathLimit = 260;
constexpr size_t DeletePathLimit = 248;

bool IsFolderSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }

// The units that the platform refuses anywhere in a path; separators and the drive colon are
// allowed, so within a file name this is also the set of refused characters.
bool IsRefusedInPath(char16_t unit) {
#ifdef _WIN32
  if (unit < 0x0020) return true;
  return std::u16string_view(u"<>\"|?*").find(unit) != std::u16string_view::npos;
#else
  return unit == u'\0';
#endif
}

bool HasRefusedUnit(std::u16string_view path) {
  return std::any_of(path.begin(), path.end(), IsRefusedInPath);
}

bool IsBlank(std::u16string_view path) { return StripBlanks(path).empty(); }

bool IsAsciiLetter(char16_t unit) {
  return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

// "C:\" keeps its separator: without it the text would name the drive's current folder instead.
bool IsDriveRoot(std::u16string_view folder) {
  return folder.size() == 3 && IsAsciiLetter(folder[0]) && folder[1] == u':' &&
         IsFolderSeparator(folder[2]);
}

}  // namespace

std::u16string AddPathDelim(std::u16string_view path) {
  std::u16string result(path);
  if (result.empty() || !IsFolderSeparator(result.back())) result.push_back(rtl::PathDelim);
  return result;
}

std::u16string FolderOf(std::u16string_view path) {
  if (IsBlank(path) || path.size() >= PathLimit || HasRefusedUnit(path)) return u"";
  const size_t separator = path.find_last_of(u"\\/");
  if (separator == std::u16string_view::npos) return AddPathDelim(u"");
  const std::u16string_view withSeparator = path.substr(0, separator + 1);
  if (IsDriveRoot(withSeparator)) return std::u16string(withSeparator);
  return AddPathDelim(path.substr(0, separator));
}

std::u16string FileNameOf(std::u16string_view path) {
  if (IsBlank(path) || HasRefusedUnit(path)) return u"";
  const size_t separator = path.find_last_of(u"\\/:");
  if (separator == std::u16string_view::npos) return std::u16string(path);
  return std::u16string(path.substr(separator + 1));
}

std::u16string ExtOf(std::u16string_view path) {
  if (path.empty() || HasRefusedUnit(path)) return u"";
  const size_t separator = path.find_last_of(u"\\/");
  const size_t nameStart = separator == std::u16string_view::npos ? 0 : separator + 1;
  const size_t dot = path.find_last_of(u'.');
  if (dot == std::u16string_view::npos || dot < nameStart) return u"";
  return LowerText(path.substr(dot));
}

bool FileThere(const std::u16string& path) {
  if (path.empty()) return false;
  try {
    return rtl::FileExists(path);
  } catch (...) {
    return false;
  }
}

bool RemoveFile(const std::u16string& path) {
  if (path.empty() || path.size() >= DeletePathLimit || HasRefusedUnit(path)) return false;
  try {
    // A file that was never there was not removed: the caller hears False, not "it is gone".
    return rtl::FileExists(path) && rtl::DeleteFileAt(path);
  } catch (...) {
    return false;
  }
}

bool EscapePressed() {
  try {
    return rtl::EscapeKeyDown();
  } catch (...) {
    return false;
  }
}
