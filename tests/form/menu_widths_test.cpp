// The grid's context-menu commands that fill cells with a standard width or with the widths the
// drawing has: what they change, the one undo step, and the status line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "converter/DrawingWidths.h"

namespace {

// Lines on group 1 layer 2 (two of width 5, one of 13), one of width 13 on group 3 layer A, one of
// width 40000 on group 4 layer 4, a point of width 13 on group 5 layer 5; table 1 of every
// width 7.
struct MenuRun : SevensRun {
  MenuRun()
      : SevensRun(
            "lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\n0 0 0 100\r\nlw13\r\n0 0 50 50\r\n"
            "lg3\r\nlyA\r\n0 0 1 1\r\nlg4\r\nly4\r\nlw40000\r\n0 0 2 2\r\n"
            "lg5\r\nly5\r\nlw13\r\npt 3 4\r\n") {}
  std::u16string Status() const { return run->window.statuses.back(); }
};

}  // namespace

TEST(menu_widths_test, a_standard_width_fills_the_selection_as_one_undo_step) {
  for (const int32_t width : StandardWidths) {
    MenuRun r;
    r.window().Select(2, 3, 4, 2);  // layers 1..3 of groups 1 and 2
    r.form().StandardWidthClick(width);
    EXPECT_EQ(DataCells(r.window()),
              SevensWith({{0x11, width}, {0x12, width}, {0x13, width},
                                   {0x21, width}, {0x22, width}, {0x23, width}}));
    r.window().Command(gui::GridCommand::Undo);
    EXPECT_EQ(DataCells(r.window()), SevensWith({}));
    EXPECT_FALSE(r.form().Tables.CanUndo());
  }
}

TEST(menu_widths_test, the_drawing_widths_go_into_the_selected_used_cells) {
  struct Row {
    const char* name;
    int32_t fromCol, fromRow, toCol, toRow;
    bool points;
    std::vector<std::pair<size_t, int>> changed;
    std::u16string note;
  };
  const Row rows[] = {
      {"every cell", 1, 1, 16, 16, false, {{0x12, 5}, {0x3A, 13}}, u"2 マスを図面の線幅にしました"},
      {"with the points", 1, 1, 16, 16, true, {{0x12, 5}, {0x3A, 13}, {0x55, 13}},
       u"3 マスを図面の線幅にしました"},
      {"group 1 only", 1, 2, 16, 2, false, {{0x12, 5}}, u"1 マスを図面の線幅にしました"},
      {"unused cells only", 1, 1, 16, 1, false, {}, u"0 マスを図面の線幅にしました"},
      {"a width out of range", 5, 5, 5, 5, false, {}, u"0 マスを図面の線幅にしました"},
  };
  for (const Row& row : rows) {
    MenuRun r;
    r.window().SetChecked(TKindBox::Points, row.points);
    r.form().CheckBoxClick();
    r.window().Select(row.fromCol, row.fromRow, row.toCol, row.toRow);
    r.form().DrawingWidthsClick();
    EXPECT_EQ(DataCells(r.window()), SevensWith(row.changed)) << row.name;
    EXPECT_EQ(r.Status(), row.note) << row.name;
    r.window().Command(gui::GridCommand::Undo);
    EXPECT_EQ(DataCells(r.window()), SevensWith({})) << row.name;
    EXPECT_FALSE(r.form().Tables.CanUndo()) << row.name << ": more than one step";
  }
}

// The note stays until the next action, then the status line shows the cell again, with the
// changes counted against the new widths.
TEST(menu_widths_test, the_note_gives_way_to_the_usage_on_the_next_action) {
  MenuRun r;
  r.window().Select(1, 1, 16, 16);
  r.form().DrawingWidthsClick();
  r.form().StringGrid1UserAction();
  r.form().StringGrid1SelectCell(3, 2);
  EXPECT_EQ(r.Status(), u"G1 L2: 3 要素（5: 2 / 13: 1）｜ 変わる要素 2 / 5");
}
