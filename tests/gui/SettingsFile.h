// k805.dat as the tests write it before a run and read it afterwards: 5148 lines of UTF-8 with a
// byte-order mark, CR LF after each, one value a line; table t (1..20) has its comment on line
// 9 + 257 * (t - 1) and the width of layer group g, layer l on the 10 + 257 * (t - 1) + 16 * g + l.
// The window writes three lines more, its kept size (5149..5151), and five more once the preview
// has been shown (5152..5156), and four more once the curve-group choice or the preview's width
// drawing has changed (5157..5160). The tests write the default size as the kept one, so that the
// window opens at its default size as they expect, and nothing more unless they say so.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace guitest {

struct WidthTable {
  std::wstring comment;
  std::array<int, 256> widths = Filled(-1);

  static std::array<int, 256> Filled(int width);
  int& At(int group, int layer) { return widths[static_cast<size_t>(group * 16 + layer)]; }
};

// The values of a settings file to write; the defaults are those of a program without one.
struct Settings {
  int left = 50;
  int top = 50;
  std::wstring importFolder;
  std::array<bool, 4> kindBoxes{};  // "点", "寸法図形", "ソリッド", "任意色"
  int selectedTable = 1;
  std::array<WidthTable, 20> tables{};
  // Lines after the tables (5149 onward: the window's kept size, then the preview's), as given:
  // the default size, not maximised. None: a file of 5148 lines, which keeps no size, so that the
  // window opens showing the whole table.
  std::vector<std::string> laterLines = {"516", "339", "0"};

  WidthTable& Table(int number) { return tables[static_cast<size_t>(number - 1)]; }
  const WidthTable& Table(int number) const { return tables[static_cast<size_t>(number - 1)]; }
  std::string Bytes() const;
};

// A settings file that a run wrote, line by line (UTF-8 texts without the line ends).
class WrittenSettings {
 public:
  // Was 5148 until the window kept its size on three lines after the tables.
  static constexpr size_t LineCount = 5151;
  static constexpr size_t PreviewLines = 5;
  // Then line 5157, whether the write-back keeps curve groups ("1" or "0"), and the preview's
  // width drawing (5158..5160).
  static constexpr size_t CurveGroupLine = LineCount + PreviewLines + 1;
  static constexpr size_t TailLines = 4;

  // Empty lines when the bytes do not have the layout; Problem() then says what is wrong.
  explicit WrittenSettings(const std::string& bytes);
  const std::string& Problem() const { return problem_; }

  const std::string& Line(size_t number) const;  // 1-based, as the layout numbers them
  const std::string& Left() const { return Line(1); }
  const std::string& Top() const { return Line(2); }
  const std::string& ImportFolder() const { return Line(3); }
  const std::string& KindBox(int index) const { return Line(4 + static_cast<size_t>(index)); }
  const std::string& SelectedTable() const { return Line(8); }
  const std::string& Comment(int table) const;
  const std::string& Width(int table, int group, int layer) const;
  // The 256 widths of a table, each as the number it reads as (INT32_MIN when malformed).
  std::array<int, 256> Widths(int table) const;

 private:
  std::vector<std::string> lines_;
  std::string problem_;
};

}  // namespace guitest
