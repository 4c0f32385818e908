// Widths a drafter would pick: the standard line widths, and the widths a drawing already has,
// taken into a table cell by cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "converter/LayerCell.h"
#include "converter/LayerUsage.h"
#include "converter/WidthTables.h"

// The standard series of line widths (ISO 128-20, JIS Z 8312) in the table's unit, 1/100 mm.
constexpr std::array<int32_t, 9> StandardWidths = {13, 18, 25, 35, 50, 70, 100, 140, 200};

// The width most of a cell's elements have, among the widths a table can hold (0..30000); of
// widths equally common the smaller. None for a cell without elements or without such a width.
std::optional<int32_t> DrawingWidth(const TCellUsage& cell);

struct TDrawingWidths {
  TLayerTable Table;  // the table given, with the cells that took the drawing's width
  int32_t Cells = 0;  // how many cells took it
};

// Every cell of range in the table whose layer the drawing uses under the
// check boxes takes its DrawingWidth; the other cells keep theirs.
TDrawingWidths TakeDrawingWidths(const TLayerUsage& usage, const TElementKinds& kinds,
                                 const TLayerRange& range, const TLayerTable& table);

// The status line after it: 「N マスを図面の線幅にしました」.
std::u16string DrawingWidthsNote(int32_t cells);
