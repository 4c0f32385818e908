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
TEST_F(grid_commit_test, a_refused_commit_does_not_hold_back_the_move_that_caused_it) {
  accept = false;
  const struct {
    Press press;
    int col, row;
  } cases[] = {{Enter, 2, 3}, {Tab, 3, 2}, {Up, 2, 1}, {ShiftLeft, 1, 2}};
  for (const auto& c : cases) {
    grid.SetCurrent(2, 2);
    grid.TypeChar(u'x');
    EXPECT_TRUE(grid.KeyDown(c.press.key, c.press.modifiers).handled) << c.press.name;
    EXPECT_EQ(grid.Col(), c.col) << c.press.name;
    EXPECT_EQ(grid.Row(), c.row) << c.press.name;
    EXPECT_EQ(grid.Cell(2, 2), u"25") << c.press.name;
    EXPECT_FALSE(grid.IsEditing()) << c.press.name;
  }
  grid.SetCurrent(2, 2);
  grid.TypeChar(u'x');
  grid.MouseDown(30, 30, false, false);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Cell(2, 2), u"25");
}
