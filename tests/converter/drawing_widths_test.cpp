// The widths a drawing already has, taken into a table: which cells take one, which width, and
// which keep theirs.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/DrawingWidths.h"
#include "converter/LayerCell.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"

namespace {

struct Usage {
  explicit Usage(const std::string& lines) : usage(Read(JG, rtl::DecodeUtf8(lines))) {}
  static const TJGdata& Read(TJGdata& JG, std::u16string_view lines) {
    TJGdataProbe{JG}.Read(lines);
    return JG;
  }
  TJGdata JG;
  TLayerUsage usage;
};

// count segments of one width on the current layer
std::string Segments(int32_t width, int count) {
  std::string text = "lw" + std::to_string(width) + "\n";
  for (int k = 0; k < count; ++k) text += "0 0 " + std::to_string(k + 1) + " 0\n";
  return text;
}

constexpr TLayerRange AllCells = TLayerRange::Whole();

// A table of 7s, so that a cell that keeps its width shows it.
TLayerTable Sevens() {
  TLayerTable table;
  table.lay.fill(7);
  return table;
}

}  // namespace

TEST(drawing_widths_test, the_most_common_width_in_range_ties_to_the_smaller) {
  struct Row {
    const char* name;
    std::string lines;  // on group 0, layer 0
    std::optional<int32_t> width;
  };
  const Row rows[] = {
      {"one width", Segments(25, 3), 25},
      {"most elements win", Segments(25, 3) + Segments(50, 4), 50},
      {"a tie goes to the smaller", Segments(50, 2) + Segments(25, 2), 25},
      {"zero is a width", Segments(0, 2) + Segments(13, 1), 0},
      {"30000 is in range", Segments(30000, 1), 30000},
      {"above 30000 is passed over", Segments(30001, 5) + Segments(35, 1), 35},
      {"a negative width is passed over", Segments(-3, 5) + Segments(70, 2), 70},
      {"no width in range", Segments(40000, 2) + Segments(-1, 1), std::nullopt},
      {"no elements", "", std::nullopt},
  };
  for (const Row& row : rows) {
    const Usage u(row.lines);
    EXPECT_EQ(DrawingWidth(u.usage.Cell(0, {})), row.width) << row.name;
  }
}

TEST(drawing_widths_test, only_selected_used_cells_take_a_width) {
  // G0 L0: 25; G0 L2: 50; G1 L1: 70; G2 L3: only widths out of range.
  const Usage u(Segments(25, 2) + "ly2\n" + Segments(50, 1) + "lg1\nly1\n" + Segments(70, 3) +
                "lg2\nly3\n" + Segments(40000, 2));
  struct Row {
    const char* name;
    TLayerRange range;  // {group, layer} of the first and the last cell
    int32_t cells;
    std::vector<std::pair<size_t, int32_t>> changed;  // cell index, width
  };
  const Row rows[] = {
      {"every cell", AllCells, 3, {{0x00, 25}, {0x02, 50}, {0x11, 70}}},
      {"one cell", {{0, 2}, {0, 2}}, 1, {{0x02, 50}}},
      {"group 0 only", {{0, 0}, {0, 15}}, 2, {{0x00, 25}, {0x02, 50}}},
      {"layer 1 only", {{0, 1}, {15, 1}}, 1, {{0x11, 70}}},
      {"an unused cell", {{4, 4}, {4, 4}}, 0, {}},
      {"a cell without a width in range", {{2, 3}, {2, 3}}, 0, {}},
      {"a range past the table", {{-1, -1}, {39, 39}}, 3, {{0x00, 25}, {0x02, 50}, {0x11, 70}}},
      {"an empty range", {{0, 0}, {-1, -1}}, 0, {}},
  };
  for (const Row& row : rows) {
    const TDrawingWidths taken = TakeDrawingWidths(u.usage, {}, row.range, Sevens());
    EXPECT_EQ(taken.Cells, row.cells) << row.name;
    TLayerTable expected = Sevens();
    for (const auto& [cell, width] : row.changed) expected.lay[cell] = width;
    EXPECT_EQ(taken.Table.lay, expected.lay) << row.name;
  }
}

// A cell counts as used as the layer view counts it: under the check boxes.
TEST(drawing_widths_test, the_check_boxes_decide_which_elements_count) {
  const Usage u("lw13\npt 1 1\npt 2 2\npt 3 3\n" + Segments(35, 1) + "ly1\nlw18\npt 4 4\n");
  const TDrawingWidths unchecked = TakeDrawingWidths(u.usage, {}, AllCells, Sevens());
  EXPECT_EQ(unchecked.Cells, 1);
  EXPECT_EQ(unchecked.Table.lay[0], 35);
  EXPECT_EQ(unchecked.Table.lay[1], 7);
  const TDrawingWidths checked = TakeDrawingWidths(u.usage, {.Points = true}, AllCells, Sevens());
  EXPECT_EQ(checked.Cells, 2);
  EXPECT_EQ(checked.Table.lay[0], 13);
  EXPECT_EQ(checked.Table.lay[1], 18);
}

TEST(drawing_widths_test, the_note_and_the_standard_series) {
  EXPECT_EQ(DrawingWidthsNote(3), u"3 マスを図面の線幅にしました");
  EXPECT_EQ(DrawingWidthsNote(0), u"0 マスを図面の線幅にしました");
  const std::vector<int32_t> series(StandardWidths.begin(), StandardWidths.end());
  EXPECT_EQ(series, (std::vector<int32_t>{13, 18, 25, 35, 50, 70, 100, 140, 200}));
}
