// The grid as the main window has it: 17 x 17 cells, column 0 24 pixels wide, in a 289 x 185
// control whose client area loses 2 pixels of border on each side and a 17-pixel scroll bar on
// the right and at the bottom.
#pragma once

#include <ostream>

#include "form/MainFormCells.h"
#include "platform/grid/GridModel.h"

constexpr int WindowGridClientWidth = 289 - 2 * 2 - 17;   // 268
constexpr int WindowGridClientHeight = 185 - 2 * 2 - 17;  // 164

inline gui::GridModel WindowGrid() {
  gui::GridModel grid(StringGrid1Geometry);
  grid.SetClientSize(WindowGridClientWidth, WindowGridClientHeight);
  return grid;
}

namespace gui {
inline void PrintTo(const GridCellRange& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace gui
