// The twenty width tables: for each layer group (row) and layer (column) a line width 0..30000,
// or -1 to leave the element's width as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "exchange/JwwLimits.h"

constexpr int32_t LayerTableCount = 20;
constexpr int32_t LayerTableCells = JwwLayerCells;  // 16 layer groups x 16 layers
constexpr int32_t KeepWidth = -1;
constexpr int32_t MaxWidth = JwwMaxWidth;

// The only values a table holds: anything below -1 or above 30000 becomes -1.
constexpr int32_t ClampWidth(int32_t v) { return (v < KeepWidth || v > MaxWidth) ? KeepWidth : v; }

struct TLayerTable {
  TLayerTable() { lay.fill(KeepWidth); }
  std::u16string Comment;
  std::array<int32_t, LayerTableCells> lay;  // index: the cell, layer group * 16 + layer

  bool operator==(const TLayerTable&) const = default;
};

// Tables numbered 1 to 20, as the tabs show them.
class TLayerTables {
 public:
  // n outside 1..20 is taken as 1, so no index can run off the array.
  TLayerTable& operator[](int32_t n) { return tables_[IndexOf(n)]; }
  const TLayerTable& operator[](int32_t n) const { return tables_[IndexOf(n)]; }

 private:
  static size_t IndexOf(int32_t n) {
    return (n >= 1 && n <= LayerTableCount) ? static_cast<size_t>(n - 1) : 0;
  }
  std::array<TLayerTable, LayerTableCount> tables_;
};

// Which element kinds take part besides lines, circles and arcs: the window's four check boxes,
// kept as such in the settings file.
struct TElementKinds {
  bool Points = false;      // "点": points and marks
  bool Dimensions = false;  // "寸法図形": the measure lines of dimensions
  bool Solids = false;      // "ソリッド": two-corner and "se" solids
  bool AnyColour = false;   // "任意色": with Solids, also the solids of the arbitrary colour

  bool operator==(const TElementKinds&) const = default;
};
