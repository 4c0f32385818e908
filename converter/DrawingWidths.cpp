#include "converter/DrawingWidths.h"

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
                                 const TLayerRange& range, const TLayerTable& table) {
  TDrawingWidths result{table, 0};
  ForEachCell(range, [&](TLayerCell cell) {
    const std::optional<int32_t> width = DrawingWidth(usage.Cell(cell, kinds));
    if (!width) return;
    result.Table.lay[cell.Index()] = *width;
    ++result.Cells;
  });
  return result;
}

std::u16string DrawingWidthsNote(int32_t cells) {
  return IntToText(cells) + u" マスを図面の線幅にしました";
}
