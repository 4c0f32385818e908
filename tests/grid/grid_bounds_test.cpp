// No call can make the grid index outside its cells or overflow a pixel sum, whatever the
// arguments: out-of-range cells are ignored, sizes are clamped, and the current cell, the
// selection, the edit and the view stay valid through any sequence of operations.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>

#include "tests/grid/WindowGrid.h"

using gui::GridAxis;
using gui::GridKey;
using gui::GridModel;

namespace {

// Drives the grid with arguments far outside its range and checks after the calls that its state
// still obeys a fixed set of rules. The values here are the int limits, large numbers, and both
// sides of the borders of a 17 x 17 grid: 16 is the last index and 17 the first one outside.
// ExpectValid holds the shared rules, and the tests apply it to fixed calls, odd grid shapes and a
// long random run. The random test picks from this array by index 0 to 8, so its range must follow
// any change in length.
const int Extremes[] = {INT_MIN, -100000, -1, 0, 1, 16, 17, 100000, INT_MAX};

// The rules every state must keep.
void ExpectValid(const GridModel& grid, const std::string& where) {
  // The current cell and the anchor must both be data cells and both lie in the selection. The
  // checks do not stop the test, so a caller that loops has to look for failures itself.
  EXPECT_TRUE(grid.IsDataCell(grid.Col(), grid.Row())) << where;
  EXPECT_TRUE(grid.IsDataCell(grid.AnchorCol(), grid.AnchorRow())) << where;
  EXPECT_TRUE(grid.Selection().Contains(grid.Col(), grid.Row())) << where;
  EXPECT_TRUE(grid.Selection().Contains(grid.AnchorCol(), grid.AnchorRow())) << where;
  EXPECT_TRUE(grid.Selection().Contains(grid.Col(), grid.Row())) << where;
  // The first visible column and row stay between the fixed cells and the furthest scroll
  // position, both ends included.
  EXPECT_GE(grid.LeftCol(), grid.FixedCols()) << where;
  EXPECT_LE(grid.LeftCol(), grid.MaxLeftCol()) << where;
  EXPECT_GE(grid.TopRow(), grid.FixedRows()) << where;
  EXPECT_LE(grid.TopRow(), grid.MaxTopRow()) << where;
  for (GridAxis axis : {GridAxis::Horizontal, GridAxis::Vertical}) {
    const gui::GridScrollRange range = grid.ScrollRange(axis);
    EXPECT_GE(range.position, 0) << where;
    EXPECT_LE(range.position, range.max) << where;
    // A page of at least 1 is required even when the client area has been shrunk to nothing.
    EXPECT_GE(range.page, 1) << where;
  }
}

}  // namespace

TEST(grid_bounds_test, cells_outside_the_grid_read_empty_and_ignore_writes) {
  GridModel grid = WindowGrid();
  for (int col : Extremes) {
    for (int row : Extremes) {
      // Column 0 and row 0 count as inside, so they must store text like the others. Of the listed
      // values only 0, 1 and 16 qualify, which makes 9 of the 81 pairs writable.
      const bool inside = col >= 0 && col < 17 && row >= 0 && row < 17;
      grid.SetCell(col, row, u"x");
      EXPECT_EQ(grid.Cell(col, row), inside ? u"x" : u"") << col << "," << row;
      grid.SetCell(col, row, u"");
      (void)grid.CellRect(col, row);
    }
  }
}

TEST(grid_bounds_test, extreme_sizes_and_positions_are_clamped) {
  GridModel grid = WindowGrid();
  for (int value : Extremes) {
    const std::string where = std::to_string(value);
    // The value serves as column and as width here, so most rounds address a column that does not
    // exist; the next two calls use index 3, which does exist.
    grid.SetColWidth(value, value);
    grid.SetColWidth(3, value);
    grid.SetRowHeight(3, value);
    EXPECT_GE(grid.ColWidth(3), 0) << where;
    EXPECT_LE(grid.ColWidth(3), GridModel::MaxExtent) << where;
    grid.SetClientSize(value, value);
    grid.SetCurrent(value, value);
    grid.ScrollTo(GridAxis::Horizontal, value);
    grid.ScrollBy(GridAxis::Vertical, value);
    grid.ScrollPage(GridAxis::Horizontal, value);
    (void)grid.HitTest(value, value);
    grid.MouseDown(value, value, false, true);
    grid.MouseMove(value, value);
    grid.Select(value, value, value, value);
    grid.SelectColumn(value);
    grid.SelectRow(value);
    // The same grid is used for all values, so each round starts from the sizes and scroll
    // position the previous one left.
    ExpectValid(grid, where);
  }
  // An index outside the grid reads as size 0, on the low side here and one past the last row
  // below.
  EXPECT_EQ(grid.ColWidth(-1), 0);
  EXPECT_EQ(grid.RowHeight(17), 0);
}

TEST(grid_bounds_test, degenerate_shapes_still_have_a_data_cell) {
  // The shapes ask for no cells, negative counts, a huge count, and as many or more fixed columns
  // than columns. {1, 1, 1, 1} cannot keep both its numbers, because FixedCols must end up below
  // ColCount.
  const struct {
    int cols, rows, fixedCols, fixedRows;
  } cases[] = {
      {0, 0, 0, 0}, {1, 1, 1, 1}, {-5, 3, 9, -2}, {INT_MAX, 2, INT_MIN, 1}, {3, 3, 3, 3},
  };
  for (const auto& c : cases) {
    // The extents are given the opposite int limits, so that adding widths and lines would
    // overflow if they were used unclamped.
    GridModel grid({.colCount = c.cols,
                    .rowCount = c.rows,
                    .fixedCols = c.fixedCols,
                    .fixedRows = c.fixedRows,
                    .colWidth = INT_MAX,
                    .fixedColWidth = INT_MIN,
                    .rowHeight = INT_MIN,
                    .lineWidth = INT_MAX});
    grid.SetClientSize(INT_MAX, INT_MAX);
    EXPECT_GE(grid.ColCount(), 1);
    EXPECT_LE(grid.ColCount(), GridModel::MaxCount);
    EXPECT_LT(grid.FixedCols(), grid.ColCount());
    EXPECT_LT(grid.FixedRows(), grid.RowCount());
    grid.KeyDown(GridKey::End, {false, true});
    grid.KeyDown(GridKey::PageDown, {});
    grid.KeyDown(GridKey::Tab, {});
    // Typing must work after the key moves, which shows that the current cell can be edited even
    // in the smallest shape.
    EXPECT_TRUE(grid.TypeChar(u'1'));
    EXPECT_EQ(grid.EditText(), u"1");
    ExpectValid(grid, std::to_string(c.cols) + "x" + std::to_string(c.rows));
  }
}

// A long deterministic run of random calls, extreme arguments included, checking the rules after
// each; with the sanitizers this also shows that no call reads outside an array or overflows.
TEST(grid_bounds_test, any_sequence_of_calls_keeps_the_cell_and_the_view_valid) {
  GridModel grid = WindowGrid();
  // The fixed seed repeats the run with the same build. Another standard library may draw other
  // numbers, since the distribution's algorithm and the order in which call arguments are
  // evaluated are not prescribed.
  std::mt19937 random(805);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // One draw in four is an extreme. The others, -3 to 300, cover cell indexes as well as pixels
  // inside and just outside the 268 x 164 client area.
  auto value = [&]() { return pick(0, 3) == 0 ? Extremes[pick(0, 8)] : pick(-3, 300); };
  // A program that rewrites some texts and refuses others.
  grid.onCommit = [&](int, int, std::u16string& text, gui::GridCommitCause) {
    text += u"!";
    // Returns false for one draw in three; the text has been changed through the reference by then
    // in either case.
    return pick(0, 2) != 0;
  };
  for (int step = 0; step < 20000; ++step) {
    const gui::GridModifiers modifiers{pick(0, 1) == 1, pick(0, 1) == 1};
    switch (pick(0, 16)) {
      case 0: grid.KeyDown(static_cast<GridKey>(pick(0, 12)), modifiers); break;
      case 1: grid.TypeChar(static_cast<char16_t>(pick(0, 0xFFFF))); break;
      case 2: grid.MouseDown(value(), value(), pick(0, 1) == 1, pick(0, 1) == 1); break;
      case 3: grid.ScrollTo(pick(0, 1) ? GridAxis::Vertical : GridAxis::Horizontal, value()); break;
      case 4: grid.ScrollPage(GridAxis::Vertical, value()); break;
      // The range -1 to 17 takes in one column beyond each end.
      case 5: grid.SetColWidth(pick(-1, 17), value()); break;
      case 6: grid.SetRowHeight(pick(-1, 17), value()); break;
      case 7: grid.SetClientSize(value(), value()); break;
      case 8: grid.SetEditText(std::u16string(static_cast<size_t>(step % 5), u't')); break;
      // The cast gives both branches the type void, which the conditional operator needs here.
      case 9: pick(0, 1) ? grid.CancelEdit() : (void)grid.CommitEdit(); break;
      case 10: grid.SetCell(pick(-1, 17), pick(-1, 17), u"v"); break;
      case 11: grid.MouseMove(value(), value()); break;
      // A release is not paired with an earlier press, so the grid has to accept it in any state.
      case 12: pick(0, 3) ? grid.MouseUp() : grid.CollapseSelection(); break;
      case 13: grid.Select(value(), value(), value(), value()); break;
      case 14: pick(0, 1) ? grid.SelectColumn(value()) : grid.SelectRow(value()); break;
      case 15: grid.SelectAll(); break;
      default: grid.SetCurrent(value(), value()); break;
    }
    ExpectValid(grid, "step " + std::to_string(step));
    // ExpectValid only records failures, so the loop ends here itself; otherwise one bad state
    // could repeat its messages for thousands of steps.
    if (::testing::Test::HasFailure()) break;
  }
}
