// The status line and the tooltip that tell the drafter what lies on a cell and what OK changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "converter/LayerUsage.h"
#include "form/MainFormCells.h"
#include "form/UsageText.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"
#include "support/StatusLineWidth.h"

namespace {

// count line segments on one cell, all of one width
struct Lines {
  const char* cell;  // the group and layer lines, e.g. "lg1\nly2"
  int32_t width;
  int count;
};

// Writes the group, layer and width lines of a run, then its segments: {"lg1\nly2", 13, 2} gives
// lg1, ly2, lw13, "0 0 1 0" and "0 0 2 0".
std::u16string DrawingOf(const std::vector<Lines>& runs) {
  std::string text;
  for (const Lines& run : runs) {
    text += std::string(run.cell) + "\nlw" + std::to_string(run.width) + "\n";
    // Counting from 1 keeps the end point off the origin, so no segment has zero length.
    for (int k = 0; k < run.count; ++k) text += "0 0 " + std::to_string(k + 1) + " 0\n";
  }
  return rtl::DecodeUtf8(text);
}

// JG must stay declared before usage: members are initialized in the order of their declaration,
// and the initializer of usage first reads the lines into JG.
struct Usage {
  explicit Usage(std::u16string_view lines) : usage(Read(JG, lines)) {}
  // Static and given JG by reference, so that it can fill the drawing inside the initializer list
  // and hand the same object on.
  static const TJGdata& Read(TJGdata& JG, std::u16string_view lines) {
    TJGdataProbe{JG}.Read(lines);
    return JG;
  }
  TJGdata JG;
  TLayerUsage usage;
};

// Takes cell indexes, group * 16 + layer: 18 is group 1, layer 2, which the grid shows in column
// 3, row 2. Cells not named keep the table's default, which changes no width.
TLayerTable TableOf(std::initializer_list<std::pair<size_t, int32_t>> cells) {
  TLayerTable table;
  for (const auto& [cell, width] : cells) table.lay[cell] = width;
  return table;
}

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// Compares texts and shows both as readable UTF-8 (GoogleTest escapes every byte past ASCII).
testing::AssertionResult SameText(const std::u16string& actual, const std::u16string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\n  actual:   " << Utf8(actual)
                                     << "\n  expected: " << Utf8(expected);
}

}  // namespace

TEST(usage_text_test, counts_are_grouped_by_thousands) {
  struct Row {
    int64_t n;
    std::u16string text;
  };
  // 999 and 1000 lie on both sides of the first comma. The lowest 64-bit value has no positive
  // counterpart in int64_t, so simply negating it before grouping would overflow.
  const Row rows[] = {
      {0, u"0"},
      {7, u"7"},
      {999, u"999"},
      {1000, u"1,000"},
      {12345, u"12,345"},
      {100000, u"100,000"},
      {1234567, u"1,234,567"},
      {-1234, u"-1,234"},
      {std::numeric_limits<int64_t>::min(), u"-9,223,372,036,854,775,808"},
  };
  for (const Row& row : rows) EXPECT_TRUE(SameText(GroupedNumber(row.n), row.text)) << row.n;
}

TEST(usage_text_test, status_line_names_the_cell_its_widths_and_what_ok_changes) {
  // The cell holds 1,000 + 234 = 1,234 of the 12,345 segments. Width 25 for cell 18 changes the
  // 1,000 of width 13 and leaves the 234 alone, and width 7 for cell 0 changes its 11,111, which
  // makes 12,111.
  const std::u16string thousands =
      DrawingOf({{"lg1\nly2", 13, 1000}, {"lg1\nly2", 25, 234}, {"lg0\nly0", 5, 11111}});
  // The runs are given out of order: the line must name the two most frequent widths, 13 with 3
  // and 25 with 2, and put an ellipsis for the rest.
  const std::u16string fourWidths = DrawingOf(
      {{"lg1\nly2", 40, 1}, {"lg1\nly2", 13, 3}, {"lg1\nly2", 50, 1}, {"lg1\nly2", 25, 2}});
  // Widths as long as a file can hold them: both would not fit in the line's 514 pixels.
  const std::u16string longWidths = DrawingOf(
      {{"lg1\nly2", -2147483647, 400}, {"lg1\nly2", -2147483648, 500}, {"lg1\nly2", 0, 100}});
  struct Row {
    const char* what;
    std::u16string drawing;
    TLayerTable table;
    TElementKinds kinds;
    int32_t col, row;
    std::u16string expected;
  };
  // The expected texts also fix what counts as an element: a point is one only when points are
  // checked, and it is no change when it already has the table's width. A column past the grid
  // drops the part about the cell but keeps the totals.
  const Row rows[] = {
      {"nothing at all", u"", {}, {}, 1, 1, u"変換する要素がありません"},
      {"only a point, points unchecked", u"pt 1 1\n", {}, {}, 1, 1, u"変換する要素がありません"},
      {"only a point, points checked", u"lw3\npt 1 1\n", TableOf({{0, 3}}), {.Points = true}, 1, 1,
       u"G0 L0: 1 要素（3: 1）｜ 変わる要素 0 / 1"},
      {"one line", DrawingOf({{"lg1\nly2", 13, 1}}), TableOf({{18, 25}}), {}, 3, 2,
       u"G1 L2: 1 要素（13: 1）｜ 変わる要素 1 / 1"},
      {"a cell without elements", DrawingOf({{"lg1\nly2", 13, 1}}), TableOf({{18, 25}}), {}, 1, 1,
       u"G0 L0: 要素なし｜ 変わる要素 1 / 1"},
      {"thousands", thousands, TableOf({{18, 25}, {0, 7}}), {}, 3, 2,
       u"G1 L2: 1,234 要素（13: 1,000 / 25: 234）｜ 変わる要素 12,111 / 12,345"},
      {"more than two widths", fourWidths, {}, {}, 3, 2,
       u"G1 L2: 7 要素（13: 3 / 25: 2 / …）｜ 変わる要素 0 / 7"},
      {"group and layer in hexadecimal", DrawingOf({{"lgA\nlyF", 8, 2}}), {}, {}, 16, 11,
       u"GA LF: 2 要素（8: 2）｜ 変わる要素 0 / 2"},
      {"too long for the line", longWidths, TableOf({{18, 25}}), {}, 3, 2,
       u"G1 L2: 1,000 要素（-2147483648: 500 / …）｜ 変わる要素 1,000 / 1,000"},
      {"a cell off the grid", DrawingOf({{"lg1\nly2", 13, 1}}), {}, {}, 17, 2,
       u"変わる要素 0 / 1"},
  };
  for (const Row& row : rows) {
    const Usage u(row.drawing);
    EXPECT_TRUE(SameText(
        UsageStatusText(u.usage, TLayerNames{}, row.table, row.kinds, CellAt(row.col, row.row), FitsStatusLine),
        row.expected))
        << row.what;
  }
}

// The tooltip sorts by width and not by count, unlike the status line, and leaves no line break
// after its last entry.
TEST(usage_text_test, tooltip_lists_every_width_of_the_cell) {
  const Usage u(DrawingOf(
      {{"lg1\nly2", 40, 1}, {"lg1\nly2", 13, 1000}, {"lg1\nly2", 25, 234}, {"lg0\nly0", 5, 1}}));
  EXPECT_TRUE(SameText(UsageTooltipText(u.usage, TLayerNames{}, {}, CellAt(3, 2)),
                       u"幅 13: 1,000 要素\r\n幅 25: 234 要素\r\n幅 40: 1 要素"));
  EXPECT_TRUE(SameText(UsageTooltipText(u.usage, TLayerNames{}, {}, CellAt(1, 1)), u"幅 5: 1 要素"));
  EXPECT_TRUE(SameText(UsageTooltipText(u.usage, TLayerNames{}, {}, CellAt(2, 2)), u""));
  // Column 0 is a header and belongs to no layer, so it gives an empty text just like the unused
  // cell before it.
  EXPECT_TRUE(SameText(UsageTooltipText(u.usage, TLayerNames{}, {}, CellAt(0, 2)), u""));
}
