// A cell of a width table, named by its layer group and layer, and a block of such cells. The
// one place where a cell becomes the index into a table's 256 widths and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/WidthTables.h"
#include "helpers/MyFunc.h"

constexpr int32_t LayerSide = 16;  // layer groups in a table, and layers in each group
static_assert(LayerSide * LayerSide == LayerTableCells);

// Layer `Layer` of layer group `Group`, both 0..15 for a cell of the table. A cell outside that
// range is no cell: it has no index, and whatever reads a table through it finds nothing.
struct TLayerCell {
  int32_t Group = 0;
  int32_t Layer = 0;

  constexpr bool InTable() const {
    return Group >= 0 && Group < LayerSide && Layer >= 0 && Layer < LayerSide;
  }
  // The cell's place in a table's widths: group * 16 + layer; only for a cell InTable().
  constexpr size_t Index() const { return static_cast<size_t>(Group * LayerSide + Layer); }
  // The cell at a place in a table's widths (0..255).
  static constexpr TLayerCell At(size_t index) {
    return {static_cast<int32_t>(index / LayerSide), static_cast<int32_t>(index % LayerSide)};
  }

  bool operator==(const TLayerCell&) const = default;
};

// The cells of groups First.Group..Last.Group and layers First.Layer..Last.Layer, both corners
// included. Its corners may lie outside the table: only the cells inside it count.
struct TLayerRange {
  TLayerCell First;
  TLayerCell Last;

  static constexpr TLayerRange Whole() { return {{0, 0}, {LayerSide - 1, LayerSide - 1}}; }
  static constexpr TLayerRange Of(TLayerCell cell) { return {cell, cell}; }

  bool operator==(const TLayerRange&) const = default;
};

// Calls f(cell) for every cell of the range that lies in the table, group by group and in each
// group layer by layer.
template <typename F>
void ForEachCell(const TLayerRange& range, F f) {
  const int32_t firstGroup = range.First.Group < 0 ? 0 : range.First.Group;
  const int32_t lastGroup = range.Last.Group >= LayerSide ? LayerSide - 1 : range.Last.Group;
  const int32_t firstLayer = range.First.Layer < 0 ? 0 : range.First.Layer;
  const int32_t lastLayer = range.Last.Layer >= LayerSide ? LayerSide - 1 : range.Last.Layer;
  for (int32_t group = firstGroup; group <= lastGroup; ++group) {
    for (int32_t layer = firstLayer; layer <= lastLayer; ++layer) f(TLayerCell{group, layer});
  }
}

// A cell as the grid's headers name it: "G1 L2" is layer group 1, layer 2.
inline std::u16string CellName(TLayerCell cell) {
  std::u16string name = u"G";  // appended piece by piece: GCC 12 warns falsely about literal + string
  name += HexText(cell.Group);
  name += u" L";
  name += HexText(cell.Layer);
  return name;
}
