// Moving between the cells with the keyboard: where the current cell lands, how the view follows
// it, and when Tab hands the focus on to the window's other controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/grid/GridKeys.h"

using gui::GridKey;
using gui::GridLeave;
using gui::GridModel;

namespace {

// Each case starts from the grid AfterKeys sets up, current cell (1, 1) and view at column 1, row
// 1, so the four numbers after the keys are absolute positions and not offsets.
struct NavigationCase {
  std::vector<Press> keys;
  int col, row;       // the current cell afterwards
  int leftCol, topRow;  // the view afterwards
};

// Replays each case from the start, so no case depends on the one before it. The checks don't stop
// at a failure, and Describe puts the key sequence into the message to tell the cases apart.
void Check(const std::vector<NavigationCase>& cases) {
  for (const NavigationCase& c : cases) {
    const GridModel grid = AfterKeys(c.keys);
    EXPECT_EQ(grid.Col(), c.col) << Describe(c.keys);
    EXPECT_EQ(grid.Row(), c.row) << Describe(c.keys);
    EXPECT_EQ(grid.LeftCol(), c.leftCol) << Describe(c.keys);
    EXPECT_EQ(grid.TopRow(), c.topRow) << Describe(c.keys);
  }
}

}  // namespace

// Data cells run from 1 to 16 in both directions. At (16, 16) a further arrow changes neither the
// cell nor the view, which stays at 12 because columns and rows 12 to 16 are the last five whole
// ones.
TEST(grid_navigation_test, arrow_keys_move_one_cell_and_stop_at_the_headers_and_the_ends) {
  Check({
      {{Right}, 2, 1, 1, 1},
      {{Down}, 1, 2, 1, 1},
      {{Left}, 1, 1, 1, 1},  // never onto the header column
      {{Up}, 1, 1, 1, 1},    // nor the header row
      {{Right, Right, Left}, 2, 1, 1, 1},
      {{Down, Down, Up}, 1, 2, 1, 1},
      {{CtrlEnd, Right}, 16, 16, 12, 12},
      {{CtrlEnd, Down}, 16, 16, 12, 12},
  });
}

// Five columns and five rows fit whole. Moving on, the view shifts until the cell is the last
// whole one: row 7 gives top row 7 - 4 = 3. Moving back, it waits until the cell passes the first
// one: column 12 keeps the view at 12, column 11 pulls it to 11.
TEST(grid_navigation_test, the_view_follows_the_current_cell_by_as_little_as_needed) {
  Check({
      {{Right, Right, Right, Right}, 5, 1, 1, 1},         // column 5 is the last whole one
      {{Right, Right, Right, Right, Right}, 6, 1, 2, 1},  // column 6 was cut off
      {{Down, Down, Down, Down, Down, Down}, 1, 7, 1, 3},
      {{End}, 16, 1, 12, 1},
      {{End, Left, Left, Left, Left}, 12, 1, 12, 1},
      {{End, Left, Left, Left, Left, Left}, 11, 1, 11, 1},
      {{End, Home}, 1, 1, 1, 1},
  });
}

// Home and End change the column alone, so Home after Ctrl+End stays in row 16 with the view still
// at row 12.
TEST(grid_navigation_test, home_end_and_their_ctrl_forms_go_to_the_row_ends_and_grid_corners) {
  Check({
      {{Down, Down, End}, 16, 3, 12, 1},
      {{Down, Down, End, Home}, 1, 3, 1, 1},
      {{CtrlEnd}, 16, 16, 12, 12},
      {{CtrlEnd, Home}, 1, 16, 1, 12},
      {{CtrlEnd, CtrlHome}, 1, 1, 1, 1},
  });
}

// A page is five rows, added to both the cell and the view, which keeps the cell's place on
// screen: row 3 under top row 1 becomes row 8 under top row 6. Near the end each stops at its own
// limit, the cell at 16 and the view at 12.
TEST(grid_navigation_test, page_keys_move_the_view_and_the_cell_by_the_whole_rows_shown) {
  Check({
      {{PageDown}, 1, 6, 1, 6},
      {{PageDown, PageDown}, 1, 11, 1, 11},
      {{PageDown, PageDown, PageDown}, 1, 16, 1, 12},
      {{PageDown, PageDown, PageDown, PageDown}, 1, 16, 1, 12},
      {{PageDown, PageUp}, 1, 1, 1, 1},
      {{Down, Down, PageDown}, 1, 8, 1, 6},
      {{CtrlEnd, PageUp}, 16, 11, 12, 7},
      {{PageUp}, 1, 1, 1, 1},
  });
}

TEST(grid_navigation_test, tab_runs_through_the_rows_and_enter_goes_down) {
  Check({
      {{Tab}, 2, 1, 1, 1},
      {{End, Tab}, 1, 2, 1, 1},  // wraps to the first data column of the next row
      {{Down, ShiftTab}, 16, 1, 12, 1},
      {{Right, ShiftTab}, 1, 1, 1, 1},
      {{Enter}, 1, 2, 1, 1},
      {{Enter, ShiftEnter}, 1, 1, 1, 1},
      {{CtrlEnd, Enter}, 16, 16, 12, 12},
  });
  // Fifteen Tabs reach column 16, and the sixteenth wraps to row 2 and brings the view back to
  // column 1.
  std::vector<Press> sixteenTabs(16, Tab);
  Check({{sixteenTabs, 1, 2, 1, 1}});
}

TEST(grid_navigation_test, tab_at_the_last_cell_and_shift_tab_at_the_first_leave_the_grid) {
  const struct {
    std::vector<Press> keys;
    GridLeave leave;
    int col, row;
  } cases[] = {
      {{CtrlEnd, Tab}, GridLeave::NextControl, 16, 16},
      {{ShiftTab}, GridLeave::PreviousControl, 1, 1},
      {{CtrlEnd, ShiftTab}, GridLeave::Stay, 15, 16},
      {{Tab}, GridLeave::Stay, 2, 1},
      {{End, Down, Tab}, GridLeave::Stay, 1, 3},
  };
  for (const auto& c : cases) {
    // The grid as it stands just before the last key, which is a Tab or Shift+Tab in each case.
    // TabLeavesGrid has to predict from this state what KeyDown will then report.
    const GridModel before = AfterKeys({c.keys.begin(), c.keys.end() - 1});
    // Asked before the key, so that the window's own Tab handling can take it.
    EXPECT_EQ(before.TabLeavesGrid(c.keys.back().modifiers.shift), c.leave != GridLeave::Stay)
        << Describe(c.keys);
    GridLeave leave = GridLeave::Stay;
    const GridModel grid = AfterKeys(c.keys, &leave);
    EXPECT_EQ(leave, c.leave) << Describe(c.keys);
    EXPECT_EQ(grid.Col(), c.col) << Describe(c.keys);
    EXPECT_EQ(grid.Row(), c.row) << Describe(c.keys);
  }
}

TEST(grid_navigation_test, a_key_brings_a_scrolled_away_current_cell_back_into_view) {
  GridModel grid = WindowGrid();
  // Scrolling leaves the current cell at (1, 1), so Right goes to column 2 and not to a column
  // next to the visible ones. The view returns in both directions, although the key changed only
  // the column.
  grid.ScrollTo(gui::GridAxis::Horizontal, 11);
  grid.ScrollTo(gui::GridAxis::Vertical, 11);
  grid.KeyDown(GridKey::Right, {});
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.LeftCol(), 2);
  EXPECT_EQ(grid.TopRow(), 1);
}

// An unhandled key must also leave the cell where it was, since the window acts on it instead.
TEST(grid_navigation_test, escape_outside_an_edit_is_left_to_the_window) {
  GridModel grid = WindowGrid();
  EXPECT_FALSE(grid.KeyDown(GridKey::Escape, {}).handled);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
}
