// How the grid's data cells map onto a width table, for the main window's handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/WidthTables.h"

constexpr int32_t GridSide = 16;  // data cells per row and per column; the headers come first

// Row r is layer group r - 1, column c layer c - 1; both 1..16.
constexpr size_t CellIndex(int32_t col, int32_t row) {
  return static_cast<size_t>((row - 1) * GridSide + (col - 1));
}

inline std::u16string HexDigit(int32_t value) {
  return std::u16string(1, u"0123456789ABCDEF"[value & 15]);
}

// A data cell as the headers name it: "G1 L2" is layer group 1, layer 2.
inline std::u16string CellName(int32_t col, int32_t row) {
  std::u16string name = u"G";  // appended piece by piece: GCC 12 warns falsely about literal + string
  name += HexDigit(row - 1);
  name += u" L";
  name += HexDigit(col - 1);
  return name;
}
