// In-place editing: how an edit starts (typing, F2, a double click) and in which mode, what the
// cell reads while it runs, which keys its editor gets, and how it ends (Enter, a move, a click,
// scrolling, Escape, the program writing the cell).
#include <gtest/gtest.h>

#include <string>

#include "tests/grid/GridKeys.h"

using gui::GridAxis;
using gui::GridEditMode;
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

// An input method hands its composed text over one character at a time (WM_IME_CHAR, which the
// grid receives as WM_CHAR): the first starts the edit, the rest reach the editor, and the whole
// text is what the program is asked about on Enter.
TEST_F(grid_editing_test, an_input_methods_characters_start_and_fill_an_edit) {
  std::u16string committed;
  grid.onCommit = [&](int, int, std::u16string& text, gui::GridCommitCause) {
    committed = text;
    return true;
  };
  EXPECT_TRUE(grid.TypeChar(u'２'));
  Type(u"５");
  EXPECT_EQ(grid.EditMode(), gui::GridEditMode::Typing);
  grid.KeyDown(GridKey::Enter, {});
  EXPECT_EQ(committed, u"２５");
  EXPECT_EQ(grid.Row(), 2);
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
  EXPECT_EQ(grid.EditMode(), GridEditMode::InPlace);
  EXPECT_EQ(grid.EditText(), u"25");
  grid.SetEditText(u"250");
  grid.KeyDown(GridKey::F2, {});  // a second F2 changes nothing
  EXPECT_EQ(grid.EditText(), u"250");
  EXPECT_EQ(grid.EditMode(), GridEditMode::InPlace);
}

TEST_F(grid_editing_test, typing_starts_a_typing_edit_that_f2_turns_into_an_in_place_one) {
  EXPECT_EQ(grid.EditMode(), GridEditMode::None);
  grid.TypeChar(u'\b');
  EXPECT_EQ(grid.EditMode(), GridEditMode::Typing);
  grid.CancelEdit();
  Type(u"30");
  EXPECT_EQ(grid.EditMode(), GridEditMode::Typing);
  EXPECT_TRUE(grid.KeyDown(GridKey::F2, {}).handled);
  EXPECT_EQ(grid.EditMode(), GridEditMode::InPlace);
  EXPECT_EQ(grid.EditText(), u"30");  // the typed text stays
  grid.KeyDown(GridKey::Escape, {});  // and the edit still remembers the text before it
  EXPECT_EQ(grid.Cell(1, 1), u"25");
  EXPECT_EQ(grid.EditMode(), GridEditMode::None);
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
      {"click", [](GridModel& g) { g.MouseDown(70, 55, false, false); }},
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

// In an edit opened with F2 the caret keys move in the text; over typed text they move on, as in
// a spreadsheet, so that a column of numbers can be typed with the arrows alone.
TEST_F(grid_editing_test, which_keys_go_to_the_editor_depends_on_the_edit_mode) {
  const gui::GridModifiers none{};
  const struct {
    GridKey key;
    gui::GridModifiers modifiers;
    bool inPlace;  // goes to the editor in an InPlace edit
    bool typing;   // in a Typing edit
  } cases[] = {
      {GridKey::Left, none, true, false},     {GridKey::Right, none, true, false},
      {GridKey::Left, Ctrl, true, false},     {GridKey::Right, Shift, true, false},
      {GridKey::Home, none, true, false},     {GridKey::End, Shift, true, false},
      {GridKey::Delete, none, true, true},    {GridKey::Delete, Shift, true, true},
      {GridKey::Home, Ctrl, false, false},    {GridKey::End, Ctrl, false, false},
      {GridKey::Up, none, false, false},      {GridKey::Down, none, false, false},
      {GridKey::Tab, none, false, false},     {GridKey::Enter, none, false, false},
      {GridKey::PageUp, none, false, false},  {GridKey::PageDown, none, false, false},
      {GridKey::Escape, none, false, false},  {GridKey::F2, none, false, false},
  };
  GridModel typing = WindowGrid();
  typing.TypeChar(u'1');
  GridModel inPlace = WindowGrid();
  inPlace.BeginEdit();
  const GridModel idle = WindowGrid();
  for (const auto& c : cases) {
    const std::string where = std::to_string(static_cast<int>(c.key)) + " shift " +
                              std::to_string(c.modifiers.shift) + " ctrl " +
                              std::to_string(c.modifiers.ctrl);
    EXPECT_EQ(inPlace.KeyGoesToEditor(c.key, c.modifiers), c.inPlace) << where;
    EXPECT_EQ(typing.KeyGoesToEditor(c.key, c.modifiers), c.typing) << where;
    EXPECT_FALSE(idle.KeyGoesToEditor(c.key, c.modifiers)) << where;  // there is no editor
  }
}

TEST_F(grid_editing_test, in_a_typing_edit_the_caret_keys_commit_and_move_on) {
  const struct {
    Press press;
    int col, row;
    bool range;
  } cases[] = {
      {Right, 3, 2, false}, {Left, 1, 2, false}, {Down, 2, 3, false}, {Up, 2, 1, false},
      {Home, 1, 2, false},  {End, 16, 2, false}, {ShiftRight, 3, 2, true},
      {ShiftHome, 1, 2, true},
  };
  for (const auto& c : cases) {
    grid.SetCurrent(2, 2);
    Type(u"8");
    EXPECT_FALSE(grid.KeyGoesToEditor(c.press.key, c.press.modifiers)) << c.press.name;
    EXPECT_TRUE(grid.KeyDown(c.press.key, c.press.modifiers).handled) << c.press.name;
    EXPECT_FALSE(grid.IsEditing()) << c.press.name;
    EXPECT_EQ(grid.Cell(2, 2), u"8") << c.press.name;
    EXPECT_EQ(grid.Col(), c.col) << c.press.name;
    EXPECT_EQ(grid.Row(), c.row) << c.press.name;
    EXPECT_EQ(grid.HasRange(), c.range) << c.press.name;  // Shift extends from the edited cell
    if (c.range) {
      EXPECT_TRUE(grid.Selection().Contains(2, 2)) << c.press.name;
    }
  }
}

TEST_F(grid_editing_test, an_edit_works_on_the_current_cell_and_keeps_the_range_around_it) {
  for (const char* how : {"typing", "F2"}) {
    grid.Select(3, 3, 1, 1);
    if (std::string(how) == "typing") {
      grid.TypeChar(u'5');
    } else {
      grid.KeyDown(GridKey::F2, {});
    }
    EXPECT_TRUE(grid.IsEditing()) << how;
    EXPECT_EQ(grid.Selection(), (gui::GridCellRange{1, 1, 3, 3})) << how;
    EXPECT_EQ(grid.Cell(2, 2), u"") << how;  // only the current cell is edited
    grid.Select(2, 2, 1, 1);  // and a range chosen meanwhile ends the edit
    EXPECT_FALSE(grid.IsEditing()) << how;
    grid.SetCell(1, 1, u"25");
  }
}

// Outside an edit the window turns Delete into its command that clears the selection; inside
// one the editor deletes a character.
TEST_F(grid_editing_test, delete_is_never_handled_by_the_model) {
  EXPECT_FALSE(grid.KeyDown(GridKey::Delete, {}).handled);
  EXPECT_EQ(grid.Cell(1, 1), u"25");
  EXPECT_FALSE(grid.IsEditing());
  grid.Select(1, 1, 2, 2);
  EXPECT_FALSE(grid.KeyDown(GridKey::Delete, {}).handled);
  EXPECT_EQ(grid.Cell(1, 1), u"25");
  EXPECT_TRUE(grid.HasRange());
  grid.KeyDown(GridKey::F2, {});
  EXPECT_FALSE(grid.KeyDown(GridKey::Delete, {}).handled);
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(2, 2), u"");
}

// A click on the current cell used to start an edit; it would then fight with a drag that
// begins there, so only a double click (or F2) edits.
TEST_F(grid_editing_test, a_single_click_on_the_current_cell_only_selects_it) {
  for (bool extend : {false, true}) {
    grid.MouseDown(30, 30, false, extend);
    EXPECT_FALSE(grid.IsEditing()) << extend;
    EXPECT_TRUE(grid.IsDragging()) << extend;
    grid.MouseUp();
  }
  grid.MouseDown(30, 30, true, false);
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.EditText(), u"25");
}

TEST_F(grid_editing_test, a_double_click_edits_the_cell_it_hits_in_place) {
  grid.SetCell(2, 2, u"-1");
  EXPECT_EQ(grid.MouseDown(70, 55, true, false).area, gui::GridArea::Data);
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_EQ(grid.EditMode(), GridEditMode::InPlace);
  EXPECT_FALSE(grid.IsDragging());  // the pointer is the editor's now
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.EditText(), u"-1");
  EXPECT_EQ(grid.MouseDown(500, 55, true, false).area, gui::GridArea::Outside);
  EXPECT_TRUE(grid.IsEditing());  // a press beside the cells: the edit goes on
  grid.MouseDown(70, 5, true, false);  // a header selects its column: the edit ends
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(2, 2), u"-1");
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
