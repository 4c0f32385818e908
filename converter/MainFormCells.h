// How the grid's data cells map onto a width table, for the main window's handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/WidthTables.h"
#include "helpers/MyFunc.h"
#include "platform/gui/GridModel.h"

constexpr int32_t GridSide = 16;  // data cells per row and per column; the headers come first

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

// Row r is layer group r - 1, column c layer c - 1; both 1..16.
constexpr size_t CellIndex(int32_t col, int32_t row) {
  return static_cast<size_t>((row - 1) * GridSide + (col - 1));
}

// A data cell as the headers name it: "G1 L2" is layer group 1, layer 2.
inline std::u16string CellName(int32_t col, int32_t row) {
  std::u16string name = u"G";  // appended piece by piece: GCC 12 warns falsely about literal + string
  name += HexText(row - 1);
  name += u" L";
  name += HexText(col - 1);
  return name;
}
