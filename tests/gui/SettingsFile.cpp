/*
 * Turns settings into the bytes of a settings file and splits the bytes that a run wrote back into
 * numbered lines. The writing side emits values strictly in layout order, because a line's
 * position alone says what it means. The reading side checks the mark, the line ends and the line
 * count once, on construction; the getters then only compute a line number and look it up.
 */
#include "tests/gui/SettingsFile.h"

#include <charconv>
#include <climits>

#include "tests/gui/Text.h"

namespace guitest {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

// Eight lines come before the tables, and each table takes 257: its comment and 256 widths. Table
// 3 starts at 9 + 257 * 2 = 523.
size_t TableStart(int table) { return 9 + 257 * static_cast<size_t>(table - 1); }

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += LineEnd;
}

}  // namespace

std::array<int, 256> WidthTable::Filled(int width) {
  std::array<int, 256> widths{};
  widths.fill(width);
  return widths;
}

std::string Settings::Bytes() const {
  std::string out(Bom);
  AddLine(out, std::to_string(left));
  AddLine(out, std::to_string(top));
  AddLine(out, Utf8(importFolder));
  for (bool box : kindBoxes) AddLine(out, box ? "1" : "0");
  AddLine(out, std::to_string(selectedTable));
  for (const WidthTable& table : tables) {
    AddLine(out, Utf8(table.comment));
    for (int width : table.widths) AddLine(out, std::to_string(width));
  }
  for (const std::string& line : laterLines) AddLine(out, line);
  return out;
}

WrittenSettings::WrittenSettings(const std::string& bytes) {
  std::string_view rest(bytes);
  if (rest.substr(0, Bom.size()) != Bom) {
    problem_ = "the settings file does not begin with the UTF-8 byte-order mark";
    return;
  }
  rest.remove_prefix(Bom.size());
  std::vector<std::string> lines;
  while (!rest.empty()) {
    const size_t end = rest.find(LineEnd);
    if (end == std::string_view::npos) {
      problem_ = "the settings file's last line has no CR LF";
      return;
    }
    // An empty line is kept as an empty string, so an empty import folder still counts and later
    // numbers do not shift.
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + LineEnd.size());
  }
  if (lines.size() != LineCount && lines.size() != LineCount + PreviewLines &&
      lines.size() != CurveGroupLine && lines.size() != LineCount + PreviewLines + TailLines) {
    problem_ = "the settings file has " + std::to_string(lines.size()) + " lines instead of " +
               std::to_string(LineCount) + " (or " + std::to_string(LineCount + PreviewLines) +
               " with the preview's, " + std::to_string(CurveGroupLine) +
               " with the curve groups', or " +
               std::to_string(LineCount + PreviewLines + TailLines) + " with its width drawing)";
    return;
  }
  // Reached only when every check has passed, so after a problem each lookup yields the
  // placeholder text.
  lines_ = std::move(lines);
}

const std::string& WrittenSettings::Line(size_t number) const {
  // Static, since callers get a reference that must outlive the call.
  static const std::string none = "<no such line>";
  if (number < 1 || number > lines_.size()) return none;
  return lines_[number - 1];
}

const std::string& WrittenSettings::Comment(int table) const { return Line(TableStart(table)); }

const std::string& WrittenSettings::Width(int table, int group, int layer) const {
  return Line(TableStart(table) + 1 + static_cast<size_t>(group * 16 + layer));
}

std::array<int, 256> WrittenSettings::Widths(int table) const {
  std::array<int, 256> widths{};
  for (size_t i = 0; i < widths.size(); ++i) {
    const std::string& line = Line(TableStart(table) + 1 + i);
    int value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The whole line must be a number that fits an int: "25x", an empty line or a missing one
    // gives INT_MIN, which stays distinct from the ordinary width -1.
    widths[i] = (error == std::errc() && end == line.data() + line.size()) ? value : INT_MIN;
  }
  return widths;
}

}  // namespace guitest
