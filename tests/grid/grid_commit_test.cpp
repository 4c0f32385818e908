// The commit hook: which ways of ending an edit pass through it and with which cause, how it
// rewrites or refuses a text, and that a refusal never holds the user on the cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/grid/GridKeys.h"

using gui::GridAxis;
using gui::GridCommitCause;
using gui::GridKey;
using gui::GridModel;

namespace {

struct Call {
  int col = 0;
  int row = 0;
  std::u16string text;
  GridCommitCause cause = GridCommitCause::Program;
  bool editingDuringCall = false;
};

// The window grid with "25" in cell (2, 2), the current cell, and a hook that records its calls
// and answers with accept.
class grid_commit_test : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetCell(2, 2, u"25");
    grid.SetCurrent(2, 2);
    grid.onCommit = [this](int col, int row, std::u16string& text, GridCommitCause cause) {
      calls.push_back({col, row, text, cause, grid.IsEditing()});
      if (rewrite) text = rewrite;
      return accept;
    };
  }

  GridModel grid = WindowGrid();
  std::vector<Call> calls;
  bool accept = true;
  const char16_t* rewrite = nullptr;
};

}  // namespace

TEST_F(grid_commit_test, every_way_of_committing_passes_the_hook_with_its_cause) {
  const struct {
    const char* name;
    void (*end)(GridModel&);
    GridCommitCause cause;
  } ways[] = {
      {"Enter", [](GridModel& g) { g.KeyDown(GridKey::Enter, {}); }, GridCommitCause::Key},
      {"Tab", [](GridModel& g) { g.KeyDown(GridKey::Tab, {}); }, GridCommitCause::Key},
      {"Down", [](GridModel& g) { g.KeyDown(GridKey::Down, {}); }, GridCommitCause::Key},
      {"Shift+Right", [](GridModel& g) { g.KeyDown(GridKey::Right, Shift); },
       GridCommitCause::Key},
      {"Ctrl+Home", [](GridModel& g) { g.KeyDown(GridKey::Home, Ctrl); }, GridCommitCause::Key},
      {"PageDown", [](GridModel& g) { g.KeyDown(GridKey::PageDown, {}); }, GridCommitCause::Key},
      {"click on another cell", [](GridModel& g) { g.MouseDown(30, 30, false, false); },
       GridCommitCause::Mouse},
      {"click on a column header", [](GridModel& g) { g.MouseDown(70, 5, false, false); },
       GridCommitCause::Mouse},
      {"scroll bar", [](GridModel& g) { g.ScrollBy(GridAxis::Vertical, 1); },
       GridCommitCause::Mouse},
      {"focus lost", [](GridModel& g) { g.CommitEdit(GridCommitCause::FocusLost); },
       GridCommitCause::FocusLost},
      {"CommitEdit", [](GridModel& g) { g.CommitEdit(); }, GridCommitCause::Program},
      {"SetCurrent", [](GridModel& g) { g.SetCurrent(5, 5); }, GridCommitCause::Program},
      {"Select", [](GridModel& g) { g.Select(2, 2, 3, 3); }, GridCommitCause::Program},
      {"SelectAll", [](GridModel& g) { g.SelectAll(); }, GridCommitCause::Program},
  };
  for (const auto& w : ways) {
    grid.SetCurrent(2, 2);
    grid.ScrollTo(GridAxis::Vertical, 0);
    grid.TypeChar(u'7');
    calls.clear();
    w.end(grid);
    ASSERT_EQ(calls.size(), 1u) << w.name;
    EXPECT_EQ(calls[0].col, 2) << w.name;
    EXPECT_EQ(calls[0].row, 2) << w.name;
    EXPECT_EQ(calls[0].text, u"7") << w.name;
    EXPECT_EQ(calls[0].cause, w.cause) << w.name;
    EXPECT_FALSE(calls[0].editingDuringCall) << w.name;
    EXPECT_FALSE(grid.IsEditing()) << w.name;
    EXPECT_EQ(grid.Cell(2, 2), u"7") << w.name;
    grid.SetCell(2, 2, u"25");
  }
}

TEST_F(grid_commit_test, ending_without_a_commit_passes_no_hook) {
  const struct {
    const char* name;
    void (*end)(GridModel&);
    std::u16string text;
  } ways[] = {
      {"Escape", [](GridModel& g) { g.KeyDown(GridKey::Escape, {}); }, u"25"},
      {"CancelEdit", [](GridModel& g) { g.CancelEdit(); }, u"25"},
      {"the program writes the cell", [](GridModel& g) { g.SetCell(2, 2, u"-1"); }, u"-1"},
  };
  for (const auto& w : ways) {
    grid.TypeChar(u'7');
    w.end(grid);
    EXPECT_FALSE(grid.IsEditing()) << w.name;
    EXPECT_EQ(grid.Cell(2, 2), w.text) << w.name;
    grid.SetCell(2, 2, u"25");
  }
  // Nor do keys and moves when no edit runs, nor an edit that stays on its cell.
  grid.KeyDown(GridKey::Down, {});
  grid.SetCurrent(2, 2);
  EXPECT_TRUE(grid.CommitEdit());
  grid.KeyDown(GridKey::F2, {});
  grid.SetCurrent(2, 2);
  grid.MouseDown(70, 55, false, false);
  grid.ScrollBy(GridAxis::Vertical, -1);  // already at the top
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_TRUE(calls.empty());
}

TEST_F(grid_commit_test, the_hook_may_rewrite_the_text) {
  rewrite = u"30";
  grid.TypeChar(u'３');
  EXPECT_TRUE(grid.CommitEdit());
  EXPECT_EQ(grid.Cell(2, 2), u"30");
}

TEST_F(grid_commit_test, a_refused_text_gives_the_cell_back_its_old_text) {
  accept = false;
  for (bool inPlace : {false, true}) {
    if (inPlace) {
      grid.BeginEdit();
      grid.SetEditText(u"2x");
    } else {
      grid.TypeChar(u'x');
    }
    EXPECT_FALSE(grid.CommitEdit()) << inPlace;
    EXPECT_FALSE(grid.IsEditing()) << inPlace;
    EXPECT_EQ(grid.Cell(2, 2), u"25") << inPlace;
  }
}

// The move still happens, so that a value the program refuses never traps the keyboard.
// A refused text stays to be corrected: the move that caused the commit does not happen, and the
// edit stays open on the typed text, which the editor selects.
TEST_F(grid_commit_test, a_commit_refused_on_a_key_or_a_click_holds_the_cell_with_its_edit) {
  accept = false;
  const Press presses[] = {Enter, Tab, Up, ShiftLeft};
  for (const Press& press : presses) {
    grid.SetCurrent(2, 2);
    grid.TypeChar(u'x');
    EXPECT_TRUE(grid.KeyDown(press.key, press.modifiers).handled) << press.name;
    EXPECT_EQ(grid.Col(), 2) << press.name;
    EXPECT_EQ(grid.Row(), 2) << press.name;
    EXPECT_TRUE(grid.IsEditing()) << press.name;
    EXPECT_EQ(grid.EditMode(), gui::GridEditMode::InPlace) << press.name;
    EXPECT_EQ(grid.Cell(2, 2), u"x") << press.name;
    EXPECT_TRUE(grid.TakeEditTextSelection()) << press.name;
    EXPECT_FALSE(grid.TakeEditTextSelection()) << press.name << ": asked once";
    // Escape always gives the old value back.
    EXPECT_TRUE(grid.KeyDown(gui::GridKey::Escape, {}).handled) << press.name;
    EXPECT_FALSE(grid.IsEditing()) << press.name;
    EXPECT_EQ(grid.Cell(2, 2), u"25") << press.name;
  }
  grid.SetCurrent(2, 2);
  grid.TypeChar(u'x');
  grid.MouseDown(30, 30, false, false);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_FALSE(grid.IsDragging());
  EXPECT_EQ(grid.Cell(2, 2), u"x");

  // Once corrected, the same key commits and moves on.
  accept = true;
  grid.SetEditText(u"30");
  grid.KeyDown(gui::GridKey::Enter, {});
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Cell(2, 2), u"30");
}

// When the focus leaves the grid, or the program ends the edit, a refused text gives way to the
// old one, so that nothing can trap the drafter in a cell.
TEST_F(grid_commit_test, a_commit_refused_as_the_focus_leaves_or_by_the_program_gives_the_old_text_back) {
  accept = false;
  for (const gui::GridCommitCause cause :
       {gui::GridCommitCause::FocusLost, gui::GridCommitCause::Program}) {
    grid.SetCurrent(2, 2);
    grid.TypeChar(u'x');
    EXPECT_FALSE(grid.CommitEdit(cause));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(2, 2), u"25");
    EXPECT_FALSE(grid.TakeEditTextSelection());
  }
  grid.SetCurrent(2, 2);
  grid.TypeChar(u'x');
  grid.Select(3, 3, 3, 3);  // the program's selection
  EXPECT_EQ(grid.Col(), 3);
  EXPECT_EQ(grid.Cell(2, 2), u"25");
}
