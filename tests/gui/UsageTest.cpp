// What the selected drawing uses, seen in the real window: the cells of its layers stand out from
// the others on the screen, and the status line counts the current cell's elements and what OK
// would change.
#include <gtest/gtest.h>

#include <string>

#include "form/ControlIds.h"
#include "form/MainFormCells.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

// One line on group 1 layer 2 (width 5), one on group 3 layer A (width 7).
const std::string TwoLayerDrawing =
    "lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\nlg3\r\nlyA\r\nlw7\r\n0 0 1 1\r\n";

// A pixel near the top right corner of a cell of the grid, where no text reaches. col and row
// are the grid's own (0 for the headers); leftCol is the first scrolling column in view.
COLORREF CellPixel(HWND grid, int col, int row, int leftCol = 1) {
  const gui::GridGeometry& grid96 = StringGrid1Geometry;
  const int colPitch = grid96.colWidth + grid96.lineWidth;
  const int left = col == 0 ? 0 : grid96.fixedColWidth + grid96.lineWidth + (col - leftCol) * colPitch;
  const int width = col == 0 ? grid96.fixedColWidth : grid96.colWidth;
  const int top = row * (grid96.rowHeight + grid96.lineWidth);
  const POINT screen = ClientPointToScreen(grid, left + width - 3, top + 3);
  HDC screenDc = GetDC(nullptr);
  const COLORREF colour = GetPixel(screenDc, screen.x, screen.y);
  ReleaseDC(nullptr, screenDc);
  return colour;
}

std::string Hex(COLORREF colour) {
  char text[16];
  snprintf(text, sizeof(text), "#%06lX", static_cast<unsigned long>(colour));
  return text;
}

TEST(usage_test, the_cells_of_used_layers_stand_out_and_the_status_line_counts_them) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", TwoLayerDrawing);
  run.WriteSettings(NumberedTables());  // table 1 gives group 1 layer 2 the width 101
  K805Window window(run, run.Start());
  HWND grid = window.Control(IdStringGrid1);
  HWND status = window.Control(IdLabelM);
  EXPECT_EQ(WindowText(status), L"G0 L0: 要素なし｜ 変わる要素 1 / 2");

  const COLORREF used = CellPixel(grid, 3, 2);      // group 1, layer 2
  const COLORREF unused = CellPixel(grid, 4, 2);    // group 1, layer 3
  const COLORREF unusedToo = CellPixel(grid, 3, 3);  // group 2, layer 2
  EXPECT_NE(used, unused) << Hex(used);
  EXPECT_EQ(unused, unusedToo) << Hex(unused) << " " << Hex(unusedToo);
  EXPECT_EQ(CellPixel(grid, 3, 0), used) << "the header of layer 2";
  EXPECT_EQ(CellPixel(grid, 0, 2), used) << "the header of group 1";
  EXPECT_NE(CellPixel(grid, 5, 0), used) << "the header of layer 4";
  window.Screenshot();

  window.Press(VK_DOWN);
  window.Press(VK_RIGHT);
  window.Press(VK_RIGHT);
  EXPECT_EQ(WindowText(status), L"G1 L2: 1 要素（5: 1）｜ 変わる要素 1 / 2");

  // Group 3, layer A, then one row further so that its cell is not the current one.
  window.Press(VK_DOWN);
  window.Press(VK_DOWN);
  for (int i = 0; i < 8; ++i) window.Press(VK_RIGHT);
  EXPECT_EQ(WindowText(status), L"G3 LA: 1 要素（7: 1）｜ 変わる要素 1 / 2");
  window.Press(VK_DOWN);
  // Moving to layer A scrolled the view just so far that column A is whole: five columns of 41
  // pixels fit, so layers 6 to A (columns 7 to 11) are in view.
  constexpr int LeftColShowingLayerA = 7;
  EXPECT_EQ(CellPixel(grid, 11, 4, LeftColShowingLayerA), used);
  EXPECT_EQ(CellPixel(grid, 11, 0, LeftColShowingLayerA), used) << "the header of layer A";
  EXPECT_NE(CellPixel(grid, 10, 4, LeftColShowingLayerA), used);
  EXPECT_NE(CellPixel(grid, 11, 3, LeftColShowingLayerA), used);
  window.Screenshot("group_3_layer_a");

  // The counts follow the table at once: layer A of group 3 now gets width 7, which it has.
  window.Press(VK_UP);
  window.Type(L"7");
  window.Press(VK_RETURN);
  window.Press(VK_UP);
  EXPECT_EQ(WindowText(status), L"G3 LA: 1 要素（7: 1）｜ 変わる要素 1 / 2");
  window.Type(L"9");
  window.Press(VK_RETURN);
  window.Press(VK_UP);
  EXPECT_EQ(WindowText(status), L"G3 LA: 1 要素（7: 1）｜ 変わる要素 2 / 2");

  window.Click(IdButton1);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

}  // namespace
}  // namespace guitest
