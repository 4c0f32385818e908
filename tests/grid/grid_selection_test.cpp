// The selection: the rectangle between the anchor and the current cell, how the program sets it,
// how Shift with the navigation keys grows it, how Escape drops it, and what it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/grid/GridKeys.h"

using gui::GridCellRange;
using gui::GridKey;
using gui::GridModel;

// Both corners belong to the range, so a size is last - first + 1: columns 2 to 4 are 3 wide, rows
// 3 to 7 are 5 high.
TEST(grid_selection_test, a_range_holds_both_corners) {
  const GridCellRange range{2, 3, 4, 7};
  EXPECT_EQ(range.Width(), 3);
  EXPECT_EQ(range.Height(), 5);
  for (int col : {2, 4}) {
    for (int row : {3, 7}) EXPECT_TRUE(range.Contains(col, row)) << col << "," << row;
  }
  EXPECT_FALSE(range.Contains(1, 3));
  EXPECT_FALSE(range.Contains(5, 3));
  EXPECT_FALSE(range.Contains(2, 2));
  EXPECT_FALSE(range.Contains(2, 8));
  // A default range has no cells at all, not even (0, 0), so it can't be mistaken for a range of
  // one cell.
  const GridCellRange empty;
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Height(), 0);
  EXPECT_FALSE(empty.Contains(0, 0));
}

// Each of the four numbers is brought into 1 to 16 on its own, and only the resulting rectangle is
// put in order. In the last case the anchor becomes (1, 16) and the current cell (16, 1), which
// together span the whole grid.
TEST(grid_selection_test, select_clamps_each_corner_to_the_data_cells) {
  const struct {
    int anchorCol, anchorRow, col, row;
    GridCellRange selection;
    int currentCol, currentRow;
  } cases[] = {
      {1, 1, 1, 1, {1, 1, 1, 1}, 1, 1},
      {2, 3, 5, 4, {2, 3, 5, 4}, 5, 4},
      {5, 4, 2, 3, {2, 3, 5, 4}, 2, 3},        // the current cell may be any corner
      {5, 3, 2, 4, {2, 3, 5, 4}, 2, 4},
      {0, 0, 3, 2, {1, 1, 3, 2}, 3, 2},        // never a header
      {3, 2, 0, 0, {1, 1, 3, 2}, 1, 1},
      {-9, 99, 20, -4, {1, 1, 16, 16}, 16, 1},
  };
  // One grid serves all cases on purpose: each Select must replace the anchor and the current cell
  // left by the one before.
  GridModel grid = WindowGrid();
  for (const auto& c : cases) {
    grid.Select(c.anchorCol, c.anchorRow, c.col, c.row);
    const std::string where = std::to_string(c.anchorCol) + "," + std::to_string(c.anchorRow) +
                              " to " + std::to_string(c.col) + "," + std::to_string(c.row);
    EXPECT_EQ(grid.Selection(), c.selection) << where;
    EXPECT_EQ(grid.Col(), c.currentCol) << where;
    EXPECT_EQ(grid.Row(), c.currentRow) << where;
    // A range means more than one cell; a single selected cell is still a selection, but HasRange
    // is false for it.
    EXPECT_EQ(grid.HasRange(), c.selection.Width() * c.selection.Height() > 1) << where;
  }
}

// The anchor goes to the far end and the current cell to the near one, so bringing the current
// cell into view shows the start of the column or row. Numbers outside the data cells are clamped:
// column 0 selects column 1, row 99 selects row 16.
TEST(grid_selection_test, whole_columns_rows_and_all_put_the_current_cell_first) {
  const struct {
    const char* name;
    // A lambda without captures converts to a plain function pointer, which lets the table hold
    // the call itself.
    void (*select)(GridModel&);
    GridCellRange selection;
    int col, row, anchorCol, anchorRow;
  } cases[] = {
      {"SelectAll", [](GridModel& g) { g.SelectAll(); }, {1, 1, 16, 16}, 1, 1, 16, 16},
      {"SelectColumn 3", [](GridModel& g) { g.SelectColumn(3); }, {3, 1, 3, 16}, 3, 1, 3, 16},
      {"SelectRow 4", [](GridModel& g) { g.SelectRow(4); }, {1, 4, 16, 4}, 1, 4, 16, 4},
      {"SelectColumn 0", [](GridModel& g) { g.SelectColumn(0); }, {1, 1, 1, 16}, 1, 1, 1, 16},
      {"SelectRow 99", [](GridModel& g) { g.SelectRow(99); }, {1, 16, 16, 16}, 1, 16, 16, 16},
  };
  for (const auto& c : cases) {
    GridModel grid = WindowGrid();
    grid.SetCurrent(9, 9);  // the view scrolled away from the top left
    c.select(grid);
    EXPECT_EQ(grid.Selection(), c.selection) << c.name;
    EXPECT_EQ(grid.Col(), c.col) << c.name;
    EXPECT_EQ(grid.Row(), c.row) << c.name;
    EXPECT_EQ(grid.AnchorCol(), c.anchorCol) << c.name;
    EXPECT_EQ(grid.AnchorRow(), c.anchorRow) << c.name;
    EXPECT_TRUE(grid.CellRect(c.col, c.row).has_value()) << c.name;  // scrolled into view
  }
}

// Collapsing keeps the current cell (4, 5), not the anchor (2, 2). SetCurrent moves the anchor
// along too, or the old range would live on with a new corner.
TEST(grid_selection_test, set_current_and_collapse_leave_one_cell) {
  GridModel grid = WindowGrid();
  grid.Select(2, 2, 4, 5);
  grid.CollapseSelection();
  EXPECT_EQ(grid.Selection(), (GridCellRange{4, 5, 4, 5}));
  grid.Select(2, 2, 4, 5);
  grid.SetCurrent(3, 3);
  EXPECT_EQ(grid.Selection(), (GridCellRange{3, 3, 3, 3}));
  EXPECT_EQ(grid.AnchorCol(), 3);
  EXPECT_EQ(grid.AnchorRow(), 3);
}

// Keys without Shift carry the anchor with them, keys with Shift leave it behind. After Right,
// Right the anchor is at column 3, so Shift+Left selects columns 2 to 3 with the current cell at
// 2.
TEST(grid_selection_test, shift_with_a_navigation_key_extends_from_the_anchor) {
  const struct {
    std::vector<Press> keys;
    GridCellRange selection;
    int col, row;
  } cases[] = {
      {{ShiftRight, ShiftDown}, {1, 1, 2, 2}, 2, 2},
      {{Right, Right, ShiftLeft}, {2, 1, 3, 1}, 2, 1},
      {{ShiftRight, ShiftRight, ShiftLeft}, {1, 1, 2, 1}, 2, 1},  // shrinks back
      {{Down, ShiftUp, ShiftUp}, {1, 1, 1, 2}, 1, 1},             // stops at the header
      {{ShiftUp}, {1, 1, 1, 1}, 1, 1},
      {{Down, ShiftEnd}, {1, 2, 16, 2}, 16, 2},
      {{End, ShiftHome}, {1, 1, 16, 1}, 1, 1},
      {{Right, ShiftCtrlEnd}, {2, 1, 16, 16}, 16, 16},
      {{CtrlEnd, ShiftCtrlHome}, {1, 1, 16, 16}, 1, 1},
      {{ShiftPageDown}, {1, 1, 1, 6}, 1, 6},
      {{PageDown, PageDown, ShiftPageUp}, {1, 6, 1, 11}, 1, 6},
  };
  for (const auto& c : cases) {
    const GridModel grid = AfterKeys(c.keys);
    EXPECT_EQ(grid.Selection(), c.selection) << Describe(c.keys);
    EXPECT_EQ(grid.Col(), c.col) << Describe(c.keys);
    EXPECT_EQ(grid.Row(), c.row) << Describe(c.keys);
  }
}

// The move starts from the current cell (3, 3), not from an edge of the range: Page Down lands on
// row 3 + 5 = 8. With Enter and Tab, Shift only reverses the direction and doesn't extend.
TEST(grid_selection_test, keys_without_shift_and_enter_and_tab_collapse_the_selection) {
  const struct {
    Press press;
    int col, row;
  } cases[] = {
      {Right, 4, 3}, {Left, 2, 3},       {Up, 3, 2},        {Down, 3, 4},
      {Home, 1, 3},  {CtrlEnd, 16, 16},  {PageDown, 3, 8},  {Enter, 3, 4},
      {ShiftEnter, 3, 2},  {Tab, 4, 3},  {ShiftTab, 2, 3},
  };
  for (const auto& c : cases) {
    GridModel grid = WindowGrid();
    grid.Select(1, 1, 3, 3);
    grid.KeyDown(c.press.key, c.press.modifiers);
    EXPECT_EQ(grid.Selection(), (GridCellRange{c.col, c.row, c.col, c.row})) << c.press.name;
  }
}

// The current cell is already the last one, so Tab can't move it; the range must be dropped all
// the same.
TEST(grid_selection_test, tab_leaving_the_grid_drops_the_range_it_leaves_behind) {
  GridModel grid = WindowGrid();
  grid.Select(10, 10, 16, 16);
  EXPECT_EQ(grid.KeyDown(GridKey::Tab, {}).leave, gui::GridLeave::NextControl);
  EXPECT_FALSE(grid.HasRange());
  EXPECT_EQ(grid.Col(), 16);
}

// Escape peels one layer at a time, and only an idle grid with one cell selected lets the window
// press its Cancel button.
TEST(grid_selection_test, escape_cancels_an_edit_then_drops_the_range_then_is_the_windows) {
  GridModel grid = WindowGrid();
  // Gives the cell a text that the cancelled edit below has to restore.
  grid.SetCell(3, 3, u"25");
  grid.Select(1, 1, 3, 3);
  // WantsEscape is asked before the key and has to agree with what KeyDown then reports as
  // handled, here and in the two later states.
  EXPECT_TRUE(grid.WantsEscape());
  EXPECT_TRUE(grid.KeyDown(GridKey::Escape, {}).handled);
  EXPECT_EQ(grid.Selection(), (GridCellRange{3, 3, 3, 3}));  // onto the current cell
  EXPECT_FALSE(grid.WantsEscape());
  EXPECT_FALSE(grid.KeyDown(GridKey::Escape, {}).handled);

  // Typing opens an edit in the current cell (3, 3), with a single cell selected, so this Escape
  // has only the edit to cancel.
  grid.TypeChar(u'9');
  EXPECT_TRUE(grid.WantsEscape());
  EXPECT_TRUE(grid.KeyDown(GridKey::Escape, {}).handled);
  EXPECT_EQ(grid.Cell(3, 3), u"25");
  EXPECT_FALSE(grid.WantsEscape());
}

TEST(grid_selection_test, selected_texts_are_the_rows_of_the_range_top_to_bottom) {
  GridModel grid = WindowGrid();
  for (int col = 1; col <= 16; ++col) {
    for (int row = 1; row <= 16; ++row) {
      // The letter gives the column, a to p, and the digit is the last one of the row number: (3,
      // 2) holds "c2" and (16, 16) holds "p6". A swapped column and row would show up in the text.
      grid.SetCell(col, row, std::u16string(1, static_cast<char16_t>(u'a' + col - 1)) +
                                 std::u16string(1, static_cast<char16_t>(u'0' + row % 10)));
    }
  }
  grid.SetCell(0, 2, u"header");  // headers are never part of it
  // The anchor is at the top right, yet the texts must come out left to right and top to bottom,
  // whatever the direction of the selection.
  grid.Select(3, 2, 1, 4);        // the current cell at the bottom left
  using Rows = std::vector<std::vector<std::u16string>>;
  EXPECT_EQ(grid.SelectedTexts(), (Rows{{u"a2", u"b2", u"c2"},
                                        {u"a3", u"b3", u"c3"},
                                        {u"a4", u"b4", u"c4"}}));
  grid.SetCurrent(16, 16);
  EXPECT_EQ(grid.SelectedTexts(), (Rows{{u"p6"}}));
  grid.TypeChar(u'7');  // an edit reads what is typed so far
  EXPECT_EQ(grid.SelectedTexts(), (Rows{{u"7"}}));
  grid.SelectAll();
  const Rows all = grid.SelectedTexts();
  // Stops the test here on a wrong size, because the lines below index into the rows.
  ASSERT_EQ(all.size(), 16u);
  EXPECT_EQ(all[0].size(), 16u);
  // Index 15 is row and column 16: the texts count from 0 and leave out the headers.
  EXPECT_EQ(all[15][15], u"7");  // committed when the selection grew
}

// The layers a drawing uses are marked; their group's and layer's headers count as marked too.
TEST(grid_marks_test, headers_are_marked_by_the_marked_cells_of_their_row_or_column) {
  // A header has no mark of its own; its answer comes from the data cells in its column or row.
  // That is why marking (0, 5) has no effect and why the corner stays unmarked.
  gui::GridModel grid = WindowGrid();
  EXPECT_FALSE(grid.IsMarked(3, 2));
  grid.SetMarked(3, 2, true);   // group 1, layer 2
  grid.SetMarked(11, 4, true);  // group 3, layer A
  grid.SetMarked(0, 5, true);   // a header cannot be marked itself
  grid.SetMarked(40, 40, true);  // nor a cell outside
  struct Row {
    int col;
    int row;
    bool marked;
  };
  // (3, 4) and (11, 2) lie where a marked column meets a marked row. They must stay unmarked,
  // since only headers take their answer from other cells.
  for (const Row& row : {Row{3, 2, true}, Row{11, 4, true}, Row{3, 4, false}, Row{11, 2, false},
                         Row{3, 0, true}, Row{11, 0, true}, Row{4, 0, false}, Row{0, 2, true},
                         Row{0, 4, true}, Row{0, 3, false}, Row{0, 5, false}, Row{0, 0, false},
                         Row{40, 40, false}}) {
    EXPECT_EQ(grid.IsMarked(row.col, row.row), row.marked) << row.col << "," << row.row;
  }
  // This was the only mark in column 3 and in row 2, so both headers lose theirs, while row 4
  // keeps its own through (11, 4).
  grid.SetMarked(3, 2, false);
  EXPECT_FALSE(grid.IsMarked(3, 0));
  EXPECT_FALSE(grid.IsMarked(0, 2));
  EXPECT_TRUE(grid.IsMarked(0, 4));
}
