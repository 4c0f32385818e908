// In-place editing: how an edit starts (typing, F2, a click), what the cell reads while it runs,
// and how it ends (Enter, a move, a click, scrolling, Escape, the program writing the cell).
#include <gtest/gtest.h>

#include <string>

#include "tests/grid/WindowGrid.h"

using gui::GridAxis;
using gui::GridKey;
using gui::GridModel;

namespace {

// The window grid with "25" in cell (1, 1), the current cell.
class grid_editing_test : public ::testing::Test {
 protected:
  void SetUp() override { grid.SetCell(1, 1, u"25"); }

  void Type(const std::u16string& text) {
    for (char16_t ch : text) {
      if (!grid.TypeChar(ch)) grid.SetEditText(grid.EditText() + ch);  // the editor's own typing
    }
  }

  GridModel grid = WindowGrid();
};

}  // namespace

TEST_F(grid_editing_test, typing_replaces_the_text_and_the_cell_reads_what_is_typed_so_far) {
  EXPECT_TRUE(grid.TypeChar(u'7'));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(1, 1), u"7");
  Type(u"50");
  EXPECT_EQ(grid.Cell(1, 1), u"750");
  EXPECT_EQ(grid.EditText(), u"750");
}

TEST_F(grid_editing_test, any_text_is_accepted) {
  for (const std::u16string text : {u"abc", u"-5", u" 25", u"$1F", u"３０", u"25 "}) {
    grid.SetCell(1, 1, u"");
    Type(text);
    grid.KeyDown(GridKey::Enter, {});
    EXPECT_EQ(grid.Cell(1, 1), text);
    grid.SetCurrent(1, 1);
  }
}

TEST_F(grid_editing_test, only_printable_characters_and_backspace_start_an_edit) {
  for (char16_t ch : {u'\r', u'\t', u'\x1b', u'\n', u'\x16', u'\x7f'}) {
    EXPECT_FALSE(grid.TypeChar(ch)) << static_cast<int>(ch);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 1), u"25");
  }
  EXPECT_TRUE(grid.TypeChar(u'\b'));  // Backspace starts with an empty text
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(1, 1), u"");
  EXPECT_FALSE(grid.TypeChar(u'x'));  // a running edit gets its characters from the editor
  EXPECT_EQ(grid.Cell(1, 1), u"");
}

TEST_F(grid_editing_test, f2_edits_the_current_text) {
  EXPECT_TRUE(grid.KeyDown(GridKey::F2, {}).handled);
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.EditText(), u"25");
  grid.SetEditText(u"250");
  grid.KeyDown(GridKey::F2, {});  // a second F2 changes nothing
  EXPECT_EQ(grid.EditText(), u"250");
}

TEST_F(grid_editing_test, escape_gives_back_the_text_the_cell_had_before_the_edit) {
  for (bool withF2 : {false, true}) {
    if (withF2) {
      grid.KeyDown(GridKey::F2, {});
      grid.SetEditText(u"2");
    } else {
      Type(u"999");
    }
    const gui::GridKeyResult result = grid.KeyDown(GridKey::Escape, {});
    EXPECT_TRUE(result.handled);  // not passed on: the window's Cancel must not run
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, 1), u"25");
  }
  EXPECT_FALSE(grid.KeyDown(GridKey::Escape, {}).handled);  // now it is the window's
}

TEST_F(grid_editing_test, enter_commits_and_moves_down_even_on_the_last_row) {
  Type(u"30");
  grid.KeyDown(GridKey::Enter, {});
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(1, 1), u"30");
  EXPECT_EQ(grid.Row(), 2);
  grid.SetCurrent(1, 16);
  Type(u"7");
  grid.KeyDown(GridKey::Enter, {});
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(1, 16), u"7");
  EXPECT_EQ(grid.Row(), 16);
  grid.KeyDown(GridKey::Escape, {});  // the committed text stays
  EXPECT_EQ(grid.Cell(1, 16), u"7");
}

TEST_F(grid_editing_test, every_way_of_moving_on_commits_the_edit) {
  const struct {
    const char* name;
    void (*move)(GridModel&);
  } moves[] = {
      {"Down", [](GridModel& g) { g.KeyDown(GridKey::Down, {}); }},
      {"Tab", [](GridModel& g) { g.KeyDown(GridKey::Tab, {}); }},
      {"Shift+Tab", [](GridModel& g) { g.KeyDown(GridKey::Tab, {true, false}); }},  // leaves
      {"PageDown", [](GridModel& g) { g.KeyDown(GridKey::PageDown, {}); }},
      {"Ctrl+End", [](GridModel& g) { g.KeyDown(GridKey::End, {false, true}); }},
      {"click", [](GridModel& g) { g.Click(70, 55, false, true); }},
      {"SetCurrent", [](GridModel& g) { g.SetCurrent(3, 3); }},
      {"scroll", [](GridModel& g) { g.ScrollBy(GridAxis::Vertical, 1); }},
  };
  for (const auto& m : moves) {
    grid.SetCurrent(1, 1);
    Type(u"42");
    m.move(grid);
    EXPECT_FALSE(grid.IsEditing()) << m.name;
    EXPECT_EQ(grid.Cell(1, 1), u"42") << m.name;
    grid.KeyDown(GridKey::Escape, {});
    EXPECT_EQ(grid.Cell(1, 1), u"42") << m.name;
    grid.SetCell(1, 1, u"25");
    grid.ScrollTo(GridAxis::Vertical, 0);
  }
}

TEST_F(grid_editing_test, a_scroll_that_does_not_move_the_view_keeps_the_edit) {
  Type(u"4");
  grid.ScrollBy(GridAxis::Vertical, -1);  // already at the top
  EXPECT_TRUE(grid.IsEditing());
}

TEST_F(grid_editing_test, the_caret_keys_stay_in_the_editor_and_the_others_move_cells) {
  const gui::GridModifiers none{};
  const gui::GridModifiers ctrl{false, true};
  const gui::GridModifiers shift{true, false};
  const struct {
    GridKey key;
    gui::GridModifiers modifiers;
    bool toEditor;
  } cases[] = {
      {GridKey::Left, none, true},     {GridKey::Right, none, true},
      {GridKey::Left, ctrl, true},     {GridKey::Right, shift, true},
      {GridKey::Home, none, true},     {GridKey::End, shift, true},
      {GridKey::Delete, none, true},   {GridKey::Home, ctrl, false},
      {GridKey::End, ctrl, false},     {GridKey::Up, none, false},
      {GridKey::Down, none, false},    {GridKey::Tab, none, false},
      {GridKey::Enter, none, false},   {GridKey::PageUp, none, false},
      {GridKey::PageDown, none, false}, {GridKey::Escape, none, false},
      {GridKey::F2, none, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridModel::KeyGoesToEditor(c.key, c.modifiers), c.toEditor)
        << static_cast<int>(c.key) << " shift " << c.modifiers.shift
        << " ctrl " << c.modifiers.ctrl;
  }
}

TEST_F(grid_editing_test, delete_clears_the_current_cell_outside_an_edit) {
  EXPECT_TRUE(grid.KeyDown(GridKey::Delete, {}).handled);
  EXPECT_EQ(grid.Cell(1, 1), u"");
  EXPECT_FALSE(grid.IsEditing());
  grid.SetCell(1, 1, u"25");
  grid.KeyDown(GridKey::F2, {});
  EXPECT_FALSE(grid.KeyDown(GridKey::Delete, {}).handled);  // inside an edit it is the editor's
  EXPECT_EQ(grid.Cell(1, 1), u"25");
}

TEST_F(grid_editing_test, a_click_edits_the_current_cell_only_in_a_focused_grid) {
  EXPECT_TRUE(grid.Click(30, 30, false, false));  // the click that gives the focus
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_TRUE(grid.Click(30, 30, false, true));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.EditText(), u"25");
}

TEST_F(grid_editing_test, a_double_click_edits_the_cell_it_hits) {
  grid.SetCell(2, 2, u"-1");
  EXPECT_TRUE(grid.Click(70, 55, true, false));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.EditText(), u"-1");
  EXPECT_FALSE(grid.Click(5, 5, true, true));  // a header: the edit goes on
  EXPECT_TRUE(grid.IsEditing());
}

TEST_F(grid_editing_test, an_edit_scrolls_its_cell_into_view) {
  grid.SetCurrent(16, 16);
  grid.ScrollTo(GridAxis::Horizontal, 0);
  grid.ScrollTo(GridAxis::Vertical, 0);
  EXPECT_TRUE(grid.TypeChar(u'1'));
  EXPECT_EQ(grid.LeftCol(), 12);
  EXPECT_EQ(grid.TopRow(), 12);
  EXPECT_TRUE(grid.CellRect(16, 16).has_value());
}

TEST_F(grid_editing_test, the_program_writing_the_edited_cell_ends_the_edit_with_its_text) {
  Type(u"99");
  grid.SetCell(2, 1, u"0");  // another cell: the edit goes on
  EXPECT_TRUE(grid.IsEditing());
  grid.SetCell(1, 1, u"-1");  // as "ALL -1" does
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(1, 1), u"-1");
  grid.KeyDown(GridKey::Escape, {});
  EXPECT_EQ(grid.Cell(1, 1), u"-1");
}

TEST_F(grid_editing_test, editing_text_outside_an_edit_changes_nothing) {
  grid.SetEditText(u"x");
  grid.CancelEdit();
  grid.CommitEdit();
  EXPECT_EQ(grid.Cell(1, 1), u"25");
}
