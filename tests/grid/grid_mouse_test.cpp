// The mouse: what a press selects (cells, whole columns and rows, everything), extending with
// Shift, and dragging, which grows the selection and scrolls the view at its edges.
#include <gtest/gtest.h>

#include <string>

#include "tests/grid/WindowGrid.h"

using gui::GridArea;
using gui::GridCellRange;
using gui::GridModel;

namespace {

struct Point {
  int x = 0;
  int y = 0;
};

// The middle of a cell in the unscrolled window grid; column and row 0 are the headers.
Point At(int col, int row) {
  const int x = col == 0 ? 12 : 25 + 41 * (col - 1) + 20;
  const int y = row == 0 ? 12 : 25 + 25 * (row - 1) + 12;
  return {x, y};
}

constexpr int Beyond = 1000;  // a pointer far outside the client area, the mouse captured

}  // namespace

TEST(grid_mouse_test, a_press_selects_the_cell_column_row_or_all_that_it_hits) {
  const struct {
    const char* name;
    Point point;
    GridArea area;
    GridCellRange selection;
    int col, row;
    bool drags;
  } cases[] = {
      {"cell", At(3, 4), GridArea::Data, {3, 4, 3, 4}, 3, 4, true},
      {"column header", At(3, 0), GridArea::Fixed, {3, 1, 3, 16}, 3, 1, true},
      {"row header", At(0, 4), GridArea::Fixed, {1, 4, 16, 4}, 1, 4, true},
      {"corner", At(0, 0), GridArea::Fixed, {1, 1, 16, 16}, 1, 1, false},
      {"beside the cells", {Beyond, 40}, GridArea::Outside, {1, 1, 2, 2}, 2, 2, false},
  };
  for (const auto& c : cases) {
    GridModel grid = WindowGrid();
    grid.Select(1, 1, 2, 2);
    const gui::GridHit hit = grid.MouseDown(c.point.x, c.point.y, false, false);
    EXPECT_EQ(hit.area, c.area) << c.name;
    EXPECT_EQ(grid.Selection(), c.selection) << c.name;
    EXPECT_EQ(grid.Col(), c.col) << c.name;
    EXPECT_EQ(grid.Row(), c.row) << c.name;
    EXPECT_EQ(grid.IsDragging(), c.drags) << c.name;
  }
}

TEST(grid_mouse_test, a_press_with_extend_reaches_from_the_anchor) {
  const struct {
    const char* name;
    Point point;
    GridCellRange selection;
    int col, row;
  } cases[] = {
      {"cell below right", At(4, 5), {2, 3, 4, 5}, 4, 5},
      {"cell above left", At(1, 1), {1, 1, 2, 3}, 1, 1},
      {"column header right", At(4, 0), {2, 1, 4, 16}, 4, 1},
      {"column header left", At(1, 0), {1, 1, 2, 16}, 1, 1},
      {"row header below", At(0, 5), {1, 3, 16, 5}, 1, 5},
      {"corner", At(0, 0), {1, 1, 16, 16}, 1, 1},
  };
  for (const auto& c : cases) {
    GridModel grid = WindowGrid();
    grid.SetCurrent(2, 3);
    grid.MouseDown(c.point.x, c.point.y, false, true);
    EXPECT_EQ(grid.Selection(), c.selection) << c.name;
    EXPECT_EQ(grid.Col(), c.col) << c.name;
    EXPECT_EQ(grid.Row(), c.row) << c.name;
  }
}

TEST(grid_mouse_test, a_press_on_a_cut_off_cell_scrolls_it_into_view) {
  GridModel grid = WindowGrid();
  grid.MouseDown(250, 160, false, false);  // cell (6, 6), cut off by both edges
  EXPECT_EQ(grid.Col(), 6);
  EXPECT_EQ(grid.Row(), 6);
  EXPECT_EQ(grid.LeftCol(), 2);
  EXPECT_EQ(grid.TopRow(), 2);
}

TEST(grid_mouse_test, a_drag_extends_from_the_pressed_cell_until_the_button_is_released) {
  GridModel grid = WindowGrid();
  EXPECT_FALSE(grid.MouseMove(At(4, 4).x, At(4, 4).y));  // no button held
  EXPECT_EQ(grid.Selection(), (GridCellRange{1, 1, 1, 1}));
  grid.MouseDown(At(2, 2).x, At(2, 2).y, false, false);
  EXPECT_TRUE(grid.MouseMove(At(4, 3).x, At(4, 3).y));
  EXPECT_EQ(grid.Selection(), (GridCellRange{2, 2, 4, 3}));
  EXPECT_FALSE(grid.MouseMove(At(4, 3).x + 5, At(4, 3).y));  // the same cell: nothing to repaint
  EXPECT_TRUE(grid.MouseMove(At(1, 1).x, At(1, 1).y));
  EXPECT_EQ(grid.Selection(), (GridCellRange{1, 1, 2, 2}));
  EXPECT_EQ(grid.Col(), 1);
  grid.MouseUp();
  EXPECT_FALSE(grid.IsDragging());
  EXPECT_FALSE(grid.MouseMove(At(5, 5).x, At(5, 5).y));
  EXPECT_EQ(grid.Selection(), (GridCellRange{1, 1, 2, 2}));
}

// Each move beyond an edge scrolls one column or row on and takes the outermost wholly shown one;
// a cut-off cell under the pointer is not taken, or the view would run away under a still mouse.
TEST(grid_mouse_test, a_drag_beyond_the_edges_clamps_and_scrolls_one_cell_per_move) {
  const struct {
    Point point;
    bool changed;
    int col, row, leftCol, topRow;
  } moves[] = {
      {{Beyond, At(3, 2).y}, true, 6, 2, 2, 1},   // right of the client area
      {{Beyond, At(3, 2).y}, true, 7, 2, 3, 1},
      {{250, At(3, 2).y}, false, 7, 2, 3, 1},     // over the cut-off column 8
      {{At(0, 0).x, At(3, 2).y}, true, 2, 2, 2, 1},  // over the row headers
      {{-50, At(3, 2).y}, true, 1, 2, 1, 1},
      {{-50, At(3, 2).y}, false, 1, 2, 1, 1},     // nothing left to scroll
      {{At(2, 0).x, Beyond}, true, 2, 6, 1, 2},   // below
      {{At(2, 0).x, 160}, false, 2, 6, 1, 2},     // over the cut-off row 7
      {{At(2, 0).x, At(0, 0).y}, true, 2, 1, 1, 1},  // over the column headers
  };
  GridModel grid = WindowGrid();
  grid.MouseDown(At(3, 3).x, At(3, 3).y, false, false);
  for (size_t i = 0; i < std::size(moves); ++i) {
    const auto& m = moves[i];
    EXPECT_EQ(grid.MouseMove(m.point.x, m.point.y), m.changed) << "move " << i;
    EXPECT_EQ(grid.Col(), m.col) << "move " << i;
    EXPECT_EQ(grid.Row(), m.row) << "move " << i;
    EXPECT_EQ(grid.LeftCol(), m.leftCol) << "move " << i;
    EXPECT_EQ(grid.TopRow(), m.topRow) << "move " << i;
    EXPECT_EQ(grid.AnchorCol(), 3) << "move " << i;
    EXPECT_EQ(grid.AnchorRow(), 3) << "move " << i;
  }
}

// With a wide column coming into view, the scroll shows no further whole column, yet the window
// must repaint the moved view.
TEST(grid_mouse_test, a_drag_that_only_scrolls_still_reports_a_change) {
  GridModel grid = WindowGrid();
  grid.SetColWidth(6, 80);
  grid.MouseDown(At(5, 1).x, At(5, 1).y, false, false);
  EXPECT_TRUE(grid.MouseMove(Beyond, At(5, 1).y));
  EXPECT_EQ(grid.LeftCol(), 2);
  EXPECT_EQ(grid.Col(), 5);  // columns 2 to 5 are the whole ones now
}

TEST(grid_mouse_test, a_drag_past_the_last_cell_of_a_grid_that_fits_takes_the_last_cell) {
  GridModel grid = WindowGrid();
  grid.SetClientSize(25 + 16 * 41 + 100, 25 + 16 * 25 + 100);
  grid.MouseDown(At(2, 2).x, At(2, 2).y, false, false);
  grid.MouseMove(25 + 16 * 41 + 50, 25 + 16 * 25 + 50);
  EXPECT_EQ(grid.Selection(), (GridCellRange{2, 2, 16, 16}));
  EXPECT_EQ(grid.LeftCol(), 1);
}

TEST(grid_mouse_test, a_drag_from_a_header_extends_by_whole_columns_or_rows) {
  GridModel grid = WindowGrid();
  grid.MouseDown(At(2, 0).x, At(2, 0).y, false, false);
  grid.MouseMove(At(4, 4).x, At(4, 4).y);
  EXPECT_EQ(grid.Selection(), (GridCellRange{2, 1, 4, 16}));
  EXPECT_EQ(grid.Row(), 1);
  grid.MouseMove(At(4, 4).x, Beyond);  // the rows are whole already: no vertical scrolling
  EXPECT_EQ(grid.TopRow(), 1);
  grid.MouseMove(Beyond, At(4, 4).y);
  EXPECT_EQ(grid.Selection(), (GridCellRange{2, 1, 6, 16}));
  EXPECT_EQ(grid.LeftCol(), 2);
  grid.MouseUp();

  grid.ScrollTo(gui::GridAxis::Horizontal, 0);
  grid.MouseDown(At(0, 2).x, At(0, 2).y, false, false);
  grid.MouseMove(At(4, 4).x, At(4, 4).y);
  EXPECT_EQ(grid.Selection(), (GridCellRange{1, 2, 16, 4}));
  EXPECT_EQ(grid.Col(), 1);
  grid.MouseMove(Beyond, At(4, 1).y);
  EXPECT_EQ(grid.LeftCol(), 1);
  EXPECT_EQ(grid.Selection(), (GridCellRange{1, 1, 16, 2}));
}
