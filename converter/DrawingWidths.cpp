#include "converter/DrawingWidths.h"

#include <algorithm>

#include "converter/MainFormCells.h"
#include "helpers/MyFunc.h"

// The cell's widths come most common first, equal counts by width ascending: the first one in
// range is the answer, ties included.
std::optional<int32_t> DrawingWidth(const TCellUsage& cell) {
  for (const TWidthCount& w : cell.Widths) {
    if (w.Width >= 0 && w.Width <= MaxWidth) return w.Width;
  }
  return std::nullopt;
}

TDrawingWidths TakeDrawingWidths(const TLayerUsage& usage, const TElementKinds& kinds,
                                 const gui::GridCellRange& range, const TLayerTable& table) {
  TDrawingWidths result{table, 0};
  for (int32_t row = std::max(range.top, 1); row <= std::min(range.bottom, GridSide); ++row) {
    for (int32_t col = std::max(range.left, 1); col <= std::min(range.right, GridSide); ++col) {
      const size_t index = CellIndex(col, row);
      const std::optional<int32_t> width = DrawingWidth(usage.Cell(index, kinds));
      if (!width) continue;
      result.Table.lay[index] = *width;
      ++result.Cells;
    }
  }
  return result;
}

std::u16string DrawingWidthsNote(int32_t cells) {
  return IntToText(cells) + u" マスを図面の線幅にしました";
}
