// A grid that fills its room: its cells keep their size while they do not all fit (the scroll
// bar is needed), and grow to fill the room once they do, up to a limit; a scroll bar needed one
// way takes its room from the other.
#include <gtest/gtest.h>

#include <ostream>

#include "form/MainFormCells.h"
#include "platform/grid/GridModel.h"

namespace gui {
void PrintTo(const GridGrowth& g, std::ostream* out) { *out << "{" << g.cols << ", " << g.rows << "}"; }
}  // namespace gui

namespace {

using gui::GridGrowth;
using gui::GridRoom;

// The main window's grid at 96 DPI: a header column of 24 and 16 columns of 40, 17 rows of 24, a
// line of 1 after each; bars 17 pixels thick. All cells take 17 + 24 + 640 = 681 by 17 + 408 = 425.
GridRoom Room(int width, int height) {
  return GridRoom{.areaWidth = width, .areaHeight = height, .colsWidth = 664, .rowsHeight = 408,
                  .linesWidth = 17, .linesHeight = 17, .barWidth = 17, .barHeight = 17};
}

TEST(grid_fill_test, cells_grow_only_once_they_all_fit_and_at_most_to_the_limit) {
  const struct {
    int width, height;
    GridGrowth expected;
    const char* why;
  } cases[] = {
      {285, 181, {1, 1}, "the default window: both bars"},
      {681, 425, {1, 1}, "exactly the cells: no bar, no growth"},
      {17 + 2 * 664, 17 + 2 * 408, {2, 2}, "twice the room: twice the size"},
      {5000, 5000, {2, 2}, "beyond that the limit"},
      {17 + 664 + 332, 17 + 408 + 204, {1.5, 1.5}, "half as much again"},
      {680, 2000, {1, 2}, "one pixel too narrow: a horizontal bar, rows grow under it"},
      {2000, 424, {2, 1}, "one pixel too low: a vertical bar, columns grow beside it"},
      // The height fits only without a horizontal bar, and the width does not fit: the bar comes,
      // and then the height does not fit either.
      {600, 430, {1, 1}, "a bar needed one way takes the room of the other"},
      // The width fits with 17 to spare, the height does not: the vertical bar takes the 17.
      {681 + 17, 300, {1, 1}, "columns exactly fill the room beside the vertical bar"},
      {681 + 16, 300, {1, 1}, "one pixel short beside the bar: both bars"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gui::GrowthToFill(Room(c.width, c.height), 2.0), c.expected) << c.why;
  }
}

TEST(grid_fill_test, a_grid_of_no_size_or_a_limit_below_one_does_not_grow) {
  GridRoom empty = Room(1000, 1000);
  empty.colsWidth = 0;
  empty.rowsHeight = 0;
  EXPECT_EQ(gui::GrowthToFill(empty, 2.0), (GridGrowth{1, 1}));
  EXPECT_EQ(gui::GrowthToFill(Room(5000, 5000), 0.5), (GridGrowth{1, 1}));
}

TEST(grid_fill_test, notes_are_per_cell_and_nothing_outside_the_grid) {
  gui::GridModel model(StringGrid1Geometry);
  EXPECT_FALSE(model.HasNotes());
  model.SetNote(3, 2, u"壁");
  model.SetNote(0, 2, u"平面図");
  model.SetNote(99, 2, u"lost");
  EXPECT_TRUE(model.HasNotes());
  EXPECT_EQ(model.Note(3, 2), u"壁");
  EXPECT_EQ(model.Note(0, 2), u"平面図");
  EXPECT_EQ(model.Note(3, 3), u"");
  EXPECT_EQ(model.Note(99, 2), u"");
  EXPECT_EQ(model.Note(-1, -1), u"");
}

}  // namespace

namespace {

// Room to spare goes first to the fixed columns that want it (for the group names), then to every
// column alike; without room to spare they get nothing.
TEST(grid_fill_test, the_fixed_columns_take_what_they_want_of_the_spare_room_first) {
  const struct {
    int width, wanted;
    int extra;
    double cols;
  } cases[] = {
      {681 + 30, 48, 30, 1},         // less to spare than wanted: all of it
      {681 + 48, 48, 48, 1},         // just what they want
      {681 + 48 + 332, 48, 48, 1.5},  // the rest grows the columns
      {681 + 100, 0, 0, 1 + 100.0 / 664},
      {680, 48, 0, 1},               // no room to spare: a scroll bar
  };
  for (const auto& c : cases) {
    GridRoom room = Room(c.width, 2000);
    room.fixedColsWanted = c.wanted;
    const GridGrowth growth = gui::GrowthToFill(room, 2.0);
    EXPECT_EQ(growth.fixedColsExtra, c.extra) << c.width;
    EXPECT_DOUBLE_EQ(growth.cols, c.cols) << c.width;
  }
}

}  // namespace
