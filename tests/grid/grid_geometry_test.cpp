// The grid's geometry in the main window: what fits, the scroll ranges, where each cell lies and
// which cell a point hits, before and after scrolling.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/grid/WindowGrid.h"

using gui::GridArea;
using gui::GridAxis;
using gui::GridModel;
using gui::GridRect;

namespace {

// Wrapped in an optional because CellRect returns one, so a cell with a rectangle and a cell out
// of view (std::nullopt) are compared in the same way.
std::optional<GridRect> Rect(int left, int top, int right, int bottom) {
  return GridRect{left, top, right, bottom};
}

}  // namespace

namespace gui {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in gui, the namespace of
// GridRect. In the unnamed namespace above it would not be found, and a failed rectangle check
// would not print its four edges.
void PrintTo(const GridRect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace gui

TEST(grid_geometry_test, a_new_grid_has_the_shape_of_the_window_grid) {
  // Built from the geometry alone, not through WindowGrid(), since nothing checked here needs a
  // client size.
  const GridModel grid(StringGrid1Geometry);
  EXPECT_EQ(grid.ColCount(), 17);
  EXPECT_EQ(grid.RowCount(), 17);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.ColWidth(0), 24);  // the header column
  EXPECT_EQ(grid.ColWidth(1), 40);
  EXPECT_EQ(grid.ColWidth(16), 40);
  EXPECT_EQ(grid.RowHeight(0), 24);
  EXPECT_EQ(grid.RowHeight(16), 24);
  EXPECT_EQ(grid.LineWidth(), 1);
  // The current cell starts at the first cell past the fixed column and row, not at (0, 0), which
  // is a header.
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_FALSE(grid.IsEditing());
}

TEST(grid_geometry_test, the_window_grid_shows_five_whole_columns_and_rows) {
  const GridModel grid = WindowGrid();
  // 25 pixels of header, then 41 per column: 25 + 5 * 41 = 230 <= 268 < 25 + 6 * 41.
  EXPECT_EQ(grid.FullyVisibleCols(), 5);
  // Rows are 24 pixels plus a line: 25 + 5 * 25 = 150 <= 164 < 25 + 6 * 25 = 175.
  EXPECT_EQ(grid.FullyVisibleRows(), 5);
  // The sixth column and row are cut off but drawn.
  EXPECT_EQ(grid.VisibleCols().first, 1);
  // Column 6 starts at x = 230, inside the 268 pixels, so it counts as visible though it is not
  // whole; column 7 would start at 271.
  EXPECT_EQ(grid.VisibleCols().last, 6);
  EXPECT_EQ(grid.VisibleRows().first, 1);
  EXPECT_EQ(grid.VisibleRows().last, 6);
}

TEST(grid_geometry_test, scroll_ranges_of_the_window_grid_end_with_the_last_cell_whole) {
  const GridModel grid = WindowGrid();
  EXPECT_EQ(grid.MaxLeftCol(), 12);  // columns 12 to 16 fill 205 of 243 pixels
  // Rows 12 to 16 take 5 * 25 = 125 of the 139 pixels below the header; starting at row 11 would
  // need 150 and cut off row 16.
  EXPECT_EQ(grid.MaxTopRow(), 12);
  for (GridAxis axis : {GridAxis::Horizontal, GridAxis::Vertical}) {
    const gui::GridScrollRange range = grid.ScrollRange(axis);
    EXPECT_EQ(range.max, 15);  // sixteen scrolling columns (rows), positions from 0
    EXPECT_EQ(range.page, 5);
    EXPECT_EQ(range.position, 0);
    // The thumb's last position, max - page + 1, is the last first column.
    EXPECT_EQ(range.max - range.page + 1, 12 - 1);
  }
}

TEST(grid_geometry_test, the_thumb_position_sets_the_first_scrolling_cell) {
  GridModel grid = WindowGrid();
  // A position is the first scrolling cell minus the one fixed cell, and the cell is held between
  // 1 and 12. So 7 gives 8, 11 gives 12, while 12, 15 and 1000000 stop at 12 and -1 stops at 1.
  const struct {
    int position;
    int expectedFirst;
  } cases[] = {{0, 1}, {1, 2}, {7, 8}, {11, 12}, {12, 12}, {15, 12}, {-1, 1}, {1000000, 12}};
  for (const auto& c : cases) {
    grid.ScrollTo(GridAxis::Horizontal, c.position);
    grid.ScrollTo(GridAxis::Vertical, c.position);
    EXPECT_EQ(grid.LeftCol(), c.expectedFirst) << c.position;
    EXPECT_EQ(grid.TopRow(), c.expectedFirst) << c.position;
    // The position reads back as the one reached, not the one asked for: after 1000000 it is 11.
    EXPECT_EQ(grid.ScrollRange(GridAxis::Horizontal).position, c.expectedFirst - 1);
  }
}

TEST(grid_geometry_test, scrolling_by_lines_and_pages_stops_at_the_ends) {
  GridModel grid = WindowGrid();
  // Each step starts from the row the last one left: 1 + 3 = 4, a page to 9, a second page would
  // be 14 but stops at 12, and -100 stops at 1.
  grid.ScrollBy(GridAxis::Vertical, 3);
  EXPECT_EQ(grid.TopRow(), 4);
  grid.ScrollPage(GridAxis::Vertical, 1);  // a page is the five whole rows
  EXPECT_EQ(grid.TopRow(), 9);
  grid.ScrollPage(GridAxis::Vertical, 1);
  EXPECT_EQ(grid.TopRow(), 12);
  grid.ScrollBy(GridAxis::Vertical, -100);
  EXPECT_EQ(grid.TopRow(), 1);
  grid.ScrollPage(GridAxis::Horizontal, -1);
  EXPECT_EQ(grid.LeftCol(), 1);
}

TEST(grid_geometry_test, scrolling_leaves_the_current_cell_where_it_is) {
  GridModel grid = WindowGrid();
  // Set before the scrolling, because making a cell current also scrolls it into view and would
  // undo the two ScrollTo calls.
  grid.SetCurrent(2, 3);
  grid.ScrollTo(GridAxis::Horizontal, 11);
  grid.ScrollTo(GridAxis::Vertical, 11);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_FALSE(grid.CellRect(2, 3).has_value());  // out of view now
}

TEST(grid_geometry_test, cell_rectangles_leave_out_the_grid_lines) {
  GridModel grid = WindowGrid();
  // Right and bottom are exclusive: column 1 covers x = 25 to 64, its line is pixel 65, and column
  // 2 starts at 66.
  EXPECT_EQ(grid.CellRect(0, 0), Rect(0, 0, 24, 24));
  EXPECT_EQ(grid.CellRect(1, 0), Rect(25, 0, 65, 24));
  EXPECT_EQ(grid.CellRect(0, 1), Rect(0, 25, 24, 49));
  EXPECT_EQ(grid.CellRect(1, 1), Rect(25, 25, 65, 49));
  EXPECT_EQ(grid.CellRect(2, 2), Rect(66, 50, 106, 74));
  // The rectangle keeps its full size past the client edge (270 > 268, 174 > 164); it is not
  // clipped, so a caller that needs the visible part has to cut it itself.
  EXPECT_EQ(grid.CellRect(6, 6), Rect(230, 150, 270, 174));  // cut off by the client edge
  EXPECT_EQ(grid.CellRect(7, 1), std::nullopt);
  EXPECT_EQ(grid.CellRect(1, 7), std::nullopt);
}

TEST(grid_geometry_test, cell_rectangles_follow_the_scrolled_view_while_headers_stay) {
  GridModel grid = WindowGrid();
  grid.ScrollTo(GridAxis::Horizontal, 2);  // column 3 first
  grid.ScrollTo(GridAxis::Vertical, 11);   // row 12 first
  EXPECT_EQ(grid.CellRect(1, 12), std::nullopt);
  EXPECT_EQ(grid.CellRect(2, 12), std::nullopt);
  EXPECT_EQ(grid.CellRect(3, 12), Rect(25, 25, 65, 49));
  EXPECT_EQ(grid.CellRect(3, 16), Rect(25, 125, 65, 149));
  EXPECT_EQ(grid.CellRect(3, 11), std::nullopt);
  // Headers scroll along one axis: a row header keeps x = 0 and follows the rows, a column header
  // keeps y = 0 and follows the columns, and the corner stays put.
  EXPECT_EQ(grid.CellRect(0, 12), Rect(0, 25, 24, 49));   // the row header of row 12
  EXPECT_EQ(grid.CellRect(3, 0), Rect(25, 0, 65, 24));   // the column header of column 3
  EXPECT_EQ(grid.CellRect(0, 0), Rect(0, 0, 24, 24));
}

TEST(grid_geometry_test, a_point_hits_the_cell_whose_line_is_to_its_right_or_below) {
  const GridModel grid = WindowGrid();
  // A cell owns the line after it, so x = 65 still hits column 1 and 66 is the first pixel of
  // column 2. The area is Fixed as soon as either index is a header's, and a miss gives -1 for
  // both indices.
  const struct {
    int x, y;
    GridArea area;
    int col, row;
  } cases[] = {
      {0, 0, GridArea::Fixed, 0, 0},
      {23, 23, GridArea::Fixed, 0, 0},
      {24, 24, GridArea::Fixed, 0, 0},  // the lines of the header cell
      {25, 10, GridArea::Fixed, 1, 0},
      {10, 25, GridArea::Fixed, 0, 1},
      {25, 25, GridArea::Data, 1, 1},
      {65, 49, GridArea::Data, 1, 1},
      {66, 50, GridArea::Data, 2, 2},
      {267, 163, GridArea::Data, 6, 6},
      {268, 10, GridArea::Outside, -1, -1},  // beyond the client area
      {10, 164, GridArea::Outside, -1, -1},
      {-1, 10, GridArea::Outside, -1, -1},
      {10, -1, GridArea::Outside, -1, -1},
  };
  for (const auto& c : cases) {
    const gui::GridHit hit = grid.HitTest(c.x, c.y);
    EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
    EXPECT_EQ(hit.col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
  }
}

TEST(grid_geometry_test, hit_testing_follows_the_scrolled_view) {
  GridModel grid = WindowGrid();
  grid.ScrollTo(GridAxis::Horizontal, 11);
  grid.ScrollTo(GridAxis::Vertical, 11);
  // Columns 12 to 16 end at 25 + 5 * 41 = 230 and rows at 25 + 5 * 25 = 150. Points from there on
  // are still in the client area but hit no cell, so they are Outside too.
  const struct {
    int x, y;
    GridArea area;
    int col, row;
  } cases[] = {
      {25, 25, GridArea::Data, 12, 12},
      {10, 30, GridArea::Fixed, 0, 12},
      {30, 10, GridArea::Fixed, 12, 0},
      {229, 149, GridArea::Data, 16, 16},
      {230, 30, GridArea::Outside, -1, -1},  // right of the last column
      {30, 150, GridArea::Outside, -1, -1},  // below the last row
  };
  for (const auto& c : cases) {
    const gui::GridHit hit = grid.HitTest(c.x, c.y);
    EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
    EXPECT_EQ(hit.col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
  }
}

TEST(grid_geometry_test, a_larger_client_area_pulls_the_view_back) {
  GridModel grid = WindowGrid();
  grid.ScrollTo(GridAxis::Horizontal, 11);
  EXPECT_EQ(grid.LeftCol(), 12);
  // With eight whole columns the last possible first column is 16 - 8 + 1 = 9, so the view moves
  // back from 12 without a scroll call.
  grid.SetClientSize(25 + 8 * 41, WindowGridClientHeight);  // eight columns fit
  EXPECT_EQ(grid.MaxLeftCol(), 9);
  EXPECT_EQ(grid.LeftCol(), 9);
  grid.SetClientSize(25 + 16 * 41, 25 + 16 * 25);  // everything fits: nothing to scroll
  EXPECT_EQ(grid.LeftCol(), 1);
  const gui::GridScrollRange range = grid.ScrollRange(GridAxis::Horizontal);
  // A page larger than the maximum tells a Windows scroll bar that there is nothing to scroll.
  EXPECT_GT(range.page, range.max);
  grid.ScrollBy(GridAxis::Horizontal, 1);
  EXPECT_EQ(grid.LeftCol(), 1);
}

TEST(grid_geometry_test, narrower_columns_change_what_fits) {
  GridModel grid = WindowGrid();
  grid.ScrollTo(GridAxis::Horizontal, 11);
  // The header column keeps its 24 pixels, which leaves the 243 unchanged. Changing a width has to
  // pull the view back by itself, as no new client size is set afterwards.
  for (int col = 1; col <= 16; ++col) grid.SetColWidth(col, 20);
  // 243 pixels hold eleven columns of 21, so the view can start at column 6 at the latest.
  EXPECT_EQ(grid.FullyVisibleCols(), 11);
  EXPECT_EQ(grid.MaxLeftCol(), 6);
  EXPECT_EQ(grid.LeftCol(), 6);
}

TEST(grid_geometry_test, a_client_area_smaller_than_one_cell_still_scrolls_cell_by_cell) {
  GridModel grid = WindowGrid();
  // Past the headers 15 by 5 pixels remain, less than one cell. The limit is then the last column
  // itself, so that each cell can still be brought to the front.
  grid.SetClientSize(40, 30);
  EXPECT_EQ(grid.FullyVisibleCols(), 0);
  EXPECT_EQ(grid.MaxLeftCol(), 16);
  grid.SetCurrent(9, 9);
  EXPECT_EQ(grid.LeftCol(), 9);
  EXPECT_EQ(grid.TopRow(), 9);
  grid.SetClientSize(0, 0);
  // An empty range is written as last = first - 1, so a loop from first to last runs zero times.
  EXPECT_EQ(grid.VisibleCols().last, grid.VisibleCols().first - 1);  // nothing drawn
  EXPECT_EQ(grid.CellRect(0, 0), std::nullopt);
  EXPECT_EQ(grid.HitTest(0, 0).area, GridArea::Outside);
}
