// The one mapping between the grid's cells and a width table's cells, for the main window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/LayerCell.h"
#include "converter/WidthTables.h"
#include "helpers/MyFunc.h"
#include "platform/grid/GridModel.h"

constexpr int32_t GridSide = LayerSide;  // data cells per row and per column; the headers come first

// StringGrid1, defined here once: the header row and column and 16 x 16 data cells, 40 pixels
// wide, the header column 24, every row 24 high, with lines of 1 pixel; the sizes at 96 DPI.
constexpr gui::GridGeometry StringGrid1Geometry = {
    .colCount = GridSide + 1,
    .rowCount = GridSide + 1,
    .fixedCols = 1,
    .fixedRows = 1,
    .colWidth = 40,
    .fixedColWidth = 24,
    .rowHeight = 24,
    .lineWidth = 1,
};

// Row r is layer group r - 1, column c layer c - 1: the data cells are columns and rows 1..16.
constexpr TLayerCell CellAt(int32_t col, int32_t row) { return {row - 1, col - 1}; }
// The index into a table's widths of a data cell.
constexpr size_t CellIndex(int32_t col, int32_t row) { return CellAt(col, row).Index(); }
constexpr int32_t GridCol(TLayerCell cell) { return cell.Layer + 1; }
constexpr int32_t GridRow(TLayerCell cell) { return cell.Group + 1; }

constexpr TLayerRange CellRange(const gui::GridCellRange& range) {
  return {CellAt(range.left, range.top), CellAt(range.right, range.bottom)};
}
constexpr gui::GridCellRange GridRange(const TLayerRange& range) {
  return {GridCol(range.First), GridRow(range.First), GridCol(range.Last), GridRow(range.Last)};
}

// Writes a table's widths into the grid's data cells as their texts, made from the numbers for the
// screen. Grid: anything with the grid's SetCell(col, row, text), the window's control or a test's.
template <typename Grid>
void PutWidths(Grid& grid, const TLayerTable& table) {
  ForEachCell(TLayerRange::Whole(), [&](TLayerCell cell) {
    grid.SetCell(GridCol(cell), GridRow(cell), IntToText(table.lay[cell.Index()]));
  });
}

// A data cell as the headers name it: "G1 L2" is layer group 1, layer 2.
inline std::u16string CellName(int32_t col, int32_t row) { return CellName(CellAt(col, row)); }
