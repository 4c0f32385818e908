// A table's cells by layer group and layer, and blocks of them: every index a cell gives is a
// place in the table, and a block reaches only the cells inside the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "converter/LayerCell.h"

namespace {

// Gathers the cells in the order ForEachCell visits them, so comparing the result checks the order
// and any repeats as well as the membership.
std::vector<TLayerCell> CellsOf(const TLayerRange& range) {
  std::vector<TLayerCell> cells;
  ForEachCell(range, [&](TLayerCell cell) { cells.push_back(cell); });
  return cells;
}

}  // namespace

// The index is group * 16 + layer, so {10, 3} gives 163, and At has to lead back from the index to
// the same cell.
TEST(layer_cell_test, the_corners_are_the_first_and_the_last_place_of_a_table) {
  const struct {
    TLayerCell cell;
    size_t index;
  } rows[] = {
      {{0, 0}, 0},      {{0, 15}, 15}, {{15, 0}, 240},
      {{15, 15}, 255},  {{1, 2}, 18},  {{10, 3}, 163},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(row.cell.InTable()) << row.index;
    EXPECT_EQ(row.cell.Index(), row.index);
    EXPECT_EQ(TLayerCell::At(row.index), row.cell) << row.index;
  }
  for (size_t index = 0; index < LayerTableCells; ++index) {
    EXPECT_EQ(TLayerCell::At(index).Index(), index);
  }
}

TEST(layer_cell_test, a_cell_out_of_range_is_not_in_the_table) {
  // Each side is put out of range alone, below and above, because an index formula by itself would
  // not notice: {0, 16} would land on 16, the place of {1, 0}.
  const TLayerCell outside[] = {{-1, 0}, {0, -1}, {16, 0}, {0, 16}, {16, 16}, {-1, -1}, {1000, 3}};
  for (const TLayerCell cell : outside) {
    EXPECT_FALSE(cell.InTable()) << cell.Group << ", " << cell.Layer;
    EXPECT_TRUE(CellsOf(TLayerRange::Of(cell)).empty()) << cell.Group << ", " << cell.Layer;
  }
}

TEST(layer_cell_test, the_whole_table_is_every_cell_once_in_the_order_of_the_widths) {
  const std::vector<TLayerCell> cells = CellsOf(TLayerRange::Whole());
  ASSERT_EQ(cells.size(), static_cast<size_t>(LayerTableCells));
  // Cell i having index i proves the order and, with the size checked above, that no cell is
  // missing or repeated.
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].Index(), i);
}

// Both corners belong to the block, so {1, 2} to {2, 3} holds four cells. Corners given in reverse
// are not swapped but yield no cells.
TEST(layer_cell_test, a_range_reaches_only_the_cells_inside_the_table) {
  const struct {
    const char* name;
    TLayerRange range;
    std::vector<TLayerCell> cells;
  } rows[] = {
      {"one cell", TLayerRange::Of({3, 4}), {{3, 4}}},
      {"a block, group by group", {{1, 2}, {2, 3}}, {{1, 2}, {1, 3}, {2, 2}, {2, 3}}},
      {"the last corner", {{15, 15}, {15, 15}}, {{15, 15}}},
      {"past the last corner", {{15, 14}, {19, 19}}, {{15, 14}, {15, 15}}},
      {"before the first corner", {{-3, -1}, {0, 1}}, {{0, 0}, {0, 1}}},
      {"corners the wrong way round", {{2, 2}, {1, 1}}, {}},
      {"wholly outside", {{16, 0}, {20, 15}}, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(CellsOf(row.range), row.cells) << row.name;
  const std::vector<TLayerCell> clipped = CellsOf({{-5, -5}, {40, 40}});
  EXPECT_EQ(clipped, CellsOf(TLayerRange::Whole()));
}

// Group and layer are each shown as one hex digit, so 10 becomes A and 15 becomes F.
TEST(layer_cell_test, a_cell_is_named_as_the_headers_show_it) {
  EXPECT_EQ(CellName({0, 0}), u"G0 L0");
  EXPECT_EQ(CellName({1, 2}), u"G1 L2");
  EXPECT_EQ(CellName({10, 15}), u"GA LF");
}
