// The drawing's layer names in the grid, as a drafter sees them in a large window: the group's
// name beside its digit in the row header, the layer's name in small text under the width of each
// cell of a named layer, and the full names in the headers' tooltips.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// Group 1 "平面図" with layer 3 "壁"; group 2 names its layer 3 "柱"; layer 4 of group 1 has no
// name. One line on each of the three layers.
const std::string NamedDrawing =
    "\xEF\xBB\xBFlg1 2\r\nlgn平面図\r\nly3 1\r\nlyn壁\r\nlg2 2\r\nly3 1\r\nlyn柱\r\n"
    "lg1\r\nly3\r\nlw13\r\n0 0 1 0\r\nly4\r\n0 0 2 0\r\nlg2\r\nly3\r\n0 0 3 0\r\n";

// The pixels of a note's colour (a dark blue, not the black of the widths nor the selection's
// highlight) in a rectangle of the grid's client area.
int NotePixels(HWND grid, const RECT& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = ScreenPixel(ClientPointToScreen(grid, x, y));
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      count += b > r + 40 && b > g + 20 && b < 230 && r < 160;
    }
  }
  return count;
}

TEST(names_test, a_large_window_shows_the_names_in_the_cells_and_headers_and_their_tooltips) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", NamedDrawing);
  Settings settings;
  settings.left = 0;
  settings.top = 0;
  settings.laterLines = {"990", "700", "0"};  // room for every cell, 1.6 times as high
  run.WriteSettings(settings);
  K805Window window(run, run.Start());
  const HWND grid = window.Control(IdStringGrid1);
  window.Settle();
  Sleep(300);
  window.Screenshot();

  // Along the middle of the first data column's cells and rows: the cells' edges.
  const std::vector<int> across = GridLines(grid, 100, true);
  ASSERT_GE(across.size(), 16u);
  const int colWidth = across[1] - across[0];
  const std::vector<int> down = GridLines(grid, across[0] - colWidth / 2, false);
  ASSERT_GE(down.size(), 16u);
  const int rowHeight = down[1] - down[0];
  // Group 1 is row 2, whose cells lie between the bottoms of rows 1 and 2; layer 3 is column 4.
  const auto cell = [&](int col, int row) {
    const int left = col == 0 ? 2 : across[static_cast<size_t>(col - 2)] + 1;
    const int right = col == 0 ? across[0] - colWidth : across[static_cast<size_t>(col - 1)];
    return RECT{left, down[static_cast<size_t>(row - 2)] + 1, right, down[static_cast<size_t>(row - 1)]};
  };
  (void)rowHeight;
  EXPECT_GT(NotePixels(grid, cell(4, 2)), 5) << "no name under the width of G1 L3 (壁)";
  EXPECT_GT(NotePixels(grid, cell(4, 3)), 5) << "no name under the width of G2 L3 (柱)";
  EXPECT_GT(NotePixels(grid, cell(0, 2)), 5) << "no name beside the digit of group 1 (平面図)";
  EXPECT_EQ(NotePixels(grid, cell(5, 2)), 0) << "a name in G1 L4, which has none";
  EXPECT_EQ(NotePixels(grid, cell(0, 3)), 0) << "a name beside group 2, which has none";
  EXPECT_EQ(NotePixels(grid, cell(4, 4)), 0) << "a name in G3 L3, which has none";

  // The row header's tooltip names the group, the column header's the layer in each group.
  const RECT header = cell(0, 2);
  MoveMouseTo(ClientPointToScreen(grid, (header.left + header.right) / 2, (header.top + header.bottom) / 2));
  HWND tip = nullptr;
  WaitUntil([&] { return (tip = VisibleTooltip(run.ProcessId(), L"G1 平面図")) != nullptr; }, 5000,
            "the row header's tooltip");
  window.Screenshot("row-header-tooltip", tip);
  const RECT layer = cell(4, 2);
  MoveMouseTo(ClientPointToScreen(grid, (layer.left + layer.right) / 2, 6));
  WaitUntil([&] { return (tip = VisibleTooltip(run.ProcessId(), L"G1 L3 壁\r\nG2 L3 柱")) != nullptr; }, 5000,
            "the column header's tooltip");
  window.Screenshot("column-header-tooltip", tip);

  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

// The default window has no room for the names: the cells look as in a drawing without them.
TEST(names_test, the_default_window_has_no_room_for_names_in_its_cells) {
  K805Run run;
  run.WriteFile(L"JWC_TEMP.TXT", NamedDrawing);
  run.WriteSettings(Settings{});
  K805Window window(run, run.Start());
  const HWND grid = window.Control(IdStringGrid1);
  RECT client{};
  GetClientRect(grid, &client);
  window.Settle();
  Sleep(300);
  EXPECT_EQ(NotePixels(grid, RECT{0, 0, client.right, client.bottom}), 0);
  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

}  // namespace
}  // namespace guitest
