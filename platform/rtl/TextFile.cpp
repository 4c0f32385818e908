// Text files: whole-file loads, line cutting and whole-file saves.
//
//   "lg1\r\nly2\rlc3\nlt1\r\n"  -> "lg1", "ly2", "lc3", "lt1"
//   "\r\n"                      -> one empty line
//   ""                          -> no line
//
// Every line break the host or an editor may have written ends a line; a break at the very end
// ends the last line and opens none. Saving writes each line with CR LF, the last one included.
#include "platform/rtl/TextFile.h"

#include <exception>
#include <utility>

#include "platform/rtl/FileSystem.h"

namespace rtl {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

size_t FindBreak(std::u16string_view text, size_t from) {
  size_t i = from;
  while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
  return i;
}

// Units taken by the break at text[at]: CR LF is one break of two.
size_t BreakLength(std::u16string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const bool crLf = text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n';
  return crLf ? 2 : 1;
}

std::u16string JoinWithCrLf(const std::vector<std::u16string>& lines) {
  size_t size = 0;
  for (const std::u16string& line : lines) size += line.size() + 2;
  std::u16string text;
  text.reserve(size);
  for (const std::u16string& line : lines) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

// The bytes of a saved file, encoded in one pass. The whole text goes to the encoder at once, so
// that the ANSI side sets up its converter once and not once per line.
std::string EncodeLines(const std::vector<std::u16string>& lines, bool utf8) {
  const std::u16string text = JoinWithCrLf(lines);
  std::string bytes;
  bytes.reserve(Utf8Mark.size() + text.size());
  if (!utf8) {
    AppendAnsi(text, bytes);
    return bytes;
  }
  bytes += Utf8Mark;
  AppendUtf8(text, bytes);
  return bytes;
}

void Report(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
}

}  // namespace

bool LineCutter::Next(std::u16string_view& line) {
  if (pos_ >= text_.size()) return false;
  const size_t end = FindBreak(text_, pos_);
  line = text_.substr(pos_, end - pos_);
  pos_ = end + BreakLength(text_, end);
  return true;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  LineCutter cutter(text);
  std::u16string_view line;
  while (cutter.Next(line)) lines.emplace_back(line);
  return lines;
}

bool LoadText(const std::u16string& path, std::u16string& text, TextEncoding& encoding,
              std::string* error) {
  try {
    std::string bytes;
    std::string reason;
    if (!ReadFileBytes(path, bytes, reason)) {
      Report(error, std::move(reason));
      return false;
    }
    text = DecodeText(bytes, encoding);
    return true;
  } catch (const std::exception&) {
    // Only memory can run out here: a file too large for the machine reads as unreadable.
    Report(error, "cannot read " + PathToNative(path) + ": out of memory");
    return false;
  }
}

bool LoadLines(const std::u16string& path, std::vector<std::u16string>& lines,
               TextEncoding& encoding, std::string* error) {
  std::u16string text;
  if (!LoadText(path, text, encoding, error)) return false;
  try {
    lines = SplitLines(text);
    return true;
  } catch (const std::exception&) {
    Report(error, "cannot read " + PathToNative(path) + ": out of memory");
    return false;
  }
}

bool SaveLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8,
               std::string* error) {
  std::string reason;
  try {
    if (ReplaceFileAtomically(path, EncodeLines(lines, utf8), reason)) return true;
  } catch (const std::exception&) {
    reason = "cannot write " + PathToNative(path) + ": out of memory";
  }
  Report(error, std::move(reason));
  return false;
}

}  // namespace rtl
