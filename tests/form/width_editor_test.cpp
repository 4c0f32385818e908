// The width editor as the drafter meets it: what a committed cell keeps or refuses, the clipboard,
// filling, undo and redo across tabs, the question on closing with edits, and one repaint for
// every change of the whole grid.
#include <gtest/gtest.h>

#include "support/Drawings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "helpers/MyFunc.h"

namespace {


// A run on a folder with the typical drawing and table 1 of every width 7.
struct EditorRun : SevensRun {
  // The width 7 differs from the -1 that a blank text means, so a refused commit and one that
  // stored -1 can be told apart. The comment 元 marks the state before a test's own changes.
  explicit EditorRun(const std::string& drawing = TypicalDrawing) : SevensRun(drawing, u"元") {}
  std::u16string Status() const { return LastStatus(); }
};

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

}  // namespace

TEST(width_editor_test, a_committed_text_is_kept_as_its_width_or_refused) {
  struct Row {
    std::u16string typed;
    std::u16string shown;  // empty: refused, the cell keeps "7"
  };
  // Three signs count as minus: the full-width one, the long vowel mark and the mathematical one.
  // Blank text means -1, and leading zeros are dropped. A plus sign, an exponent, a blank between
  // digits or a second minus is refused.
  const std::vector<Row> rows = {
      {u"13", u"13"},          {u"２５", u"25"},       {u" 25 ", u"25"},     {u"25 ", u"25"},
      {u"　３０　", u"30"},    {u"－１", u"-1"},       {u"ー1", u"-1"},      {u"−1", u"-1"},
      {u"", u"-1"},            {u"  ", u"-1"},         {u"0", u"0"},         {u"007", u"7"},
      {u"30000", u"30000"},    {u"-0", u"0"},          {u"3.5", u""},        {u"abc", u""},
      {u"40000", u""},         {u"30001", u""},        {u"-5", u""},         {u"-2", u""},
      {u"$1F", u""},           {u"2 5", u""},          {u"--1", u""},        {u"-", u""},
      {u"+5", u""},            {u"99999999999", u""},  {u"1e3", u""},        {u"２5x", u""},
  };
  for (const Row& row : rows) {
    EditorRun r;
    const bool accepted = r.window().Commit(3, 4, row.typed);
    EXPECT_EQ(accepted, !row.shown.empty()) << Utf8(row.typed);
    // A refused text stays in the open editor to be corrected.
    EXPECT_EQ(r.window().Editing(), row.shown.empty()) << Utf8(row.typed);
    // While the editor is open the cell reads as the typed text, so a refused row shows what was
    // typed and not the 7 beneath.
    EXPECT_EQ(r.Cell(3, 4), row.shown.empty() ? row.typed : row.shown) << Utf8(row.typed);
    // A decimal gets a message of its own, since it looks like millimetres: 3.5 mm is 350 in the
    // unit of the table, 1/100 mm.
    if (row.shown.empty()) {
      EXPECT_EQ(r.Status(), row.typed == u"3.5"
                                ? u"「3.5」は使えません。線幅は 1/100 mm の整数です（3.5 mm なら 350）"
                                : u"「" + row.typed + u"」は幅として使えません（-1〜30000の整数）");
    } else {
      EXPECT_EQ(r.Status().find(u"幅として使えません"), std::u16string::npos) << Utf8(row.typed);
    }
    // A tab switch ends the open editor too. The refused text is dropped there, and the table gets
    // the 7 that the cell held before.
    r.window().SwitchTab(1);
    EXPECT_EQ(r.form().Settings.LayTbl[1].lay[LayIndex(3, 4)],
              row.shown.empty() ? 7 : TextToInt(row.shown))
        << Utf8(row.typed);
  }
}

TEST(width_editor_test, a_long_refused_text_is_cut_short_in_the_message) {
  EditorRun r;
  // Of these 20 characters the message quotes the first 16 and puts an ellipsis for the rest.
  r.window().Commit(1, 1, u"12345678901234567890");
  EXPECT_EQ(r.Status(), u"「1234567890123456…」は幅として使えません（-1〜30000の整数）");
}

TEST(width_editor_test, the_grid_has_the_focus_when_the_window_opens) {
  EditorRun r;
  EXPECT_EQ(r.window().focusGridCalls, 1);
}

TEST(width_editor_test, ok_with_a_refused_pending_edit_stays_and_converts_nothing) {
  EditorRun r;
  // Edit leaves the text in the open editor without committing it, so the OK below is the first to
  // judge it.
  r.window().Edit(1, 1, u"3.5");
  // The refusal stops this OK before anything is converted and gives the cell its 7 back, so the
  // drafter can see which width would be used.
  r.form().Button1Click();
  EXPECT_EQ(r.window().closes, 0);
  EXPECT_EQ(r.folder.Exchange(), TypicalDrawing);
  EXPECT_EQ(r.Status(), u"「3.5」は使えません。線幅は 1/100 mm の整数です（3.5 mm なら 350）");
  EXPECT_EQ(r.Cell(1, 1), u"7");

  r.form().Button1Click();  // now the drafter has seen the width that stays
  EXPECT_EQ(r.window().closes, 1);
  EXPECT_NE(r.folder.Exchange(), TypicalDrawing);
}

// Here the editor is already over when OK is handled, because the focus left it first. The refusal
// must still hold back that one OK, or the drafter would convert with a width not asked for.
TEST(width_editor_test, ok_right_after_a_refusal_on_leaving_the_grid_stays_once) {
  EditorRun r;
  r.window().Edit(1, 1, u"abc");
  EXPECT_FALSE(r.window().EndEdit(/*focusLost=*/true));  // the click on OK took the focus
  r.form().Button1Click();
  EXPECT_EQ(r.window().closes, 0);
  r.form().Button1Click();
  EXPECT_EQ(r.window().closes, 1);
}

TEST(width_editor_test, a_refusal_by_enter_keeps_the_edit_and_escape_gives_the_old_width_back) {
  EditorRun r;
  EXPECT_FALSE(r.window().Commit(1, 1, u"abc"));
  EXPECT_TRUE(r.window().Editing());
  EXPECT_EQ(r.Cell(1, 1), u"abc");
  r.window().grid.KeyDown(gui::GridKey::Escape, {});
  EXPECT_EQ(r.Cell(1, 1), u"7");
  // Escape settled the refusal, so the first OK closes the window, with no extra click as in the
  // tests above.
  r.form().Button1Click();
  EXPECT_EQ(r.window().closes, 1);
}

TEST(width_editor_test, ok_commits_a_pending_edit_that_is_accepted) {
  EditorRun r;
  r.window().Edit(3, 2, u"２５");  // group 1, layer 2: the typical drawing's line
  r.form().Button1Click();
  // The full-width text arrives in the exchange file as plain lw25, ahead of the segment it
  // applies to.
  EXPECT_EQ(r.folder.Exchange(), "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw25\r\n0 0 100 0\r\n");
}

TEST(width_editor_test, enter_in_the_comment_box_moves_to_the_grid_and_the_comment_can_be_undone) {
  EditorRun r;
  r.window().comment = u"新しい";
  r.form().Edit1Enter();
  // The first of the two calls came when the window opened; Enter adds the second and must not
  // close the window.
  EXPECT_EQ(r.window().focusGridCalls, 2);
  EXPECT_EQ(r.window().closes, 0);
  // Enter records the comment as a step of the same history that the cells use, so the grid's own
  // undo brings it back.
  r.window().Command(gui::GridCommand::Undo);
  EXPECT_EQ(r.window().comment, u"元");
  r.window().Command(gui::GridCommand::Redo);
  EXPECT_EQ(r.window().comment, u"新しい");
}

// Closing without OK.

TEST(width_editor_test, closing_with_edits_asks_once_and_the_answer_decides) {
  struct Row {
    TCloseAnswer answer;
    bool closed;
    int32_t storedWidth;
  };
  // Yes stores the 42, No leaves the file at 7, and Cancel keeps the window open. The width given
  // for Cancel is not compared, because nothing has been saved at that point.
  for (const Row& row : {Row{TCloseAnswer::Yes, true, 42}, Row{TCloseAnswer::No, true, 7},
                         Row{TCloseAnswer::Cancel, false, 7}}) {
    EditorRun r;
    r.window().Commit(2, 2, u"42");
    r.window().closeAnswer = row.answer;
    r.form().Button2Click();
    EXPECT_EQ(r.window().closeQuestions,
              std::vector<std::u16string>{u"表①の変更を保存しますか？（図面は変わりません）"});
    // The form lets go of its drawing when it closes, so a null JG tells that the close went
    // through.
    EXPECT_EQ(r.form().JG == nullptr, row.closed);
    if (row.closed) {
      EXPECT_EQ(r.folder.Settings().LayTbl[1].lay[LayIndex(2, 2)], row.storedWidth);
      EXPECT_EQ(r.folder.Exchange(), TypicalDrawing) << "a close without OK converted";
    } else {
      EXPECT_EQ(r.Cell(2, 2), u"42");  // back in the window with the edit
    }
  }
}

TEST(width_editor_test, the_close_question_names_the_shown_table) {
  EditorRun r;
  // Tab 19 shows table 20. The two checks at the end add the marks for 1 and 10.
  r.window().SwitchTab(19);
  r.window().Commit(1, 1, u"5");
  r.window().closeAnswer = TCloseAnswer::Cancel;
  r.window().Close();
  EXPECT_EQ(r.window().closeQuestions,
            std::vector<std::u16string>{u"表⑳の変更を保存しますか？（図面は変わりません）"});
  EXPECT_EQ(TableMark(1), u"①");
  EXPECT_EQ(TableMark(10), u"⑩");
}

TEST(width_editor_test, closing_without_edits_or_with_ok_asks_nothing) {
  EditorRun plain;
  plain.form().Button2Click();
  EXPECT_TRUE(plain.window().closeQuestions.empty());

  // The question depends on whether the table differs from what was stored, and not on whether
  // something was ever edited.
  EditorRun restored;  // an edit and its undo leave nothing to store
  restored.window().Commit(1, 1, u"5");
  restored.window().Command(gui::GridCommand::Undo);
  restored.window().Close();
  EXPECT_TRUE(restored.window().closeQuestions.empty());

  EditorRun ok;
  ok.window().Commit(1, 1, u"5");
  ok.form().Button1Click();
  EXPECT_TRUE(ok.window().closeQuestions.empty());
}

TEST(width_editor_test, a_changed_comment_alone_is_an_edit_to_ask_about) {
  EditorRun r;
  // The box is changed without its exit event, so the close itself has to look at the comment.
  r.window().comment = u"変更";
  r.window().closeAnswer = TCloseAnswer::Yes;
  r.window().Close();
  EXPECT_EQ(r.window().closeQuestions.size(), 1u);
  EXPECT_EQ(r.folder.Settings().LayTbl[1].Comment, u"変更");
}

TEST(width_editor_test, controls_reporting_after_the_close_change_nothing) {
  EditorRun r;
  r.form().Button2Click();
  // The calls below are meant for a form that has already let its drawing go, so the test stops
  // here if it has not.
  ASSERT_FALSE(r.form().JG);
  const auto cells = r.window().Cells();
  std::u16string text = u"5";
  // Accepting the text lets the editor end quietly; a refusal would hold it open in a window that
  // is closing. The 5 itself must not reach the grid.
  EXPECT_TRUE(r.form().StringGrid1CommitCell(1, 1, text, true));  // the editor losing the focus
  r.window().comment = u"late";
  r.form().Edit1Exit();
  r.window().Command(gui::GridCommand::Clear);
  EXPECT_EQ(r.window().Cells(), cells);
  EXPECT_TRUE(r.window().closeQuestions.empty());
}

// The clipboard.

TEST(width_editor_test, copy_puts_the_selection_as_spreadsheet_text) {
  EditorRun r;
  r.window().Commit(2, 1, u"13");
  // The selection is given as left, top, right, bottom: three columns by two rows. The copied text
  // puts tabs between cells and ends both rows with CR LF, the last one too.
  r.window().Select(1, 1, 3, 2);
  r.window().Command(gui::GridCommand::Copy);
  EXPECT_EQ(r.window().clipboard, u"7\t13\t7\r\n7\t7\t7\r\n");
}

TEST(width_editor_test, paste_places_a_block_at_the_selections_top_left_cell) {
  EditorRun r;
  // Three columns by two rows, with a full-width digit and a blank field. The blank becomes -1, a
  // width that leaves the drawing's own alone; it does not keep the 7 of the cell beneath.
  r.window().clipboard = u"1\t2\t3\r\n４\t\t-1\r\n";
  // From column 15 two columns fit, so the third, with 3 and -1, falls off the grid and is
  // reported as one column.
  r.window().Select(15, 3, 15, 3);
  r.window().Command(gui::GridCommand::Paste);
  EXPECT_EQ(r.Cell(15, 3), u"1");
  EXPECT_EQ(r.Cell(16, 3), u"2");
  EXPECT_EQ(r.Cell(15, 4), u"4");
  EXPECT_EQ(r.Cell(16, 4), u"-1");  // a blank field is "leave it"
  EXPECT_EQ(r.Cell(14, 3), u"7");
  EXPECT_EQ(r.Status(), u"はみ出した 1 列は貼り付けていません");
  // The selection grows to the part that was really pasted, without the column cut off.
  EXPECT_EQ(r.window().Selection(), (gui::GridCellRange{15, 3, 16, 4}));
}

TEST(width_editor_test, paste_cut_off_below_and_on_the_right_says_both) {
  EditorRun r;
  r.window().clipboard = u"1\t2\r\n3\t4\r\n5\t6\r\n";
  // One column and two rows are left from here, so of the block's two columns and three rows one
  // of each is cut.
  r.window().Select(16, 15, 16, 15);
  r.window().Command(gui::GridCommand::Paste);
  EXPECT_EQ(r.Cell(16, 15), u"1");
  EXPECT_EQ(r.Cell(16, 16), u"3");
  EXPECT_EQ(r.Status(), u"はみ出した 1 行・1 列は貼り付けていません");
}

TEST(width_editor_test, a_single_value_fills_the_whole_selection) {
  EditorRun r;
  r.window().clipboard = u"25\r\n";
  r.window().Select(2, 2, 4, 3);
  r.window().Command(gui::GridCommand::Paste);
  // The loop covers the selection and a border of one cell around it, so a fill that runs over any
  // edge is noticed.
  for (int32_t row = 1; row <= 4; ++row) {
    for (int32_t col = 1; col <= 5; ++col) {
      const bool inside = col >= 2 && col <= 4 && row >= 2 && row <= 3;
      EXPECT_EQ(r.Cell(col, row), inside ? u"25" : u"7") << col << "," << row;
    }
  }
}

TEST(width_editor_test, one_bad_value_rejects_the_whole_paste) {
  // The bad value comes last in the block, so a paste that wrote while it checked would already
  // have changed three cells.
  const std::vector<std::u16string> clipboards = {
      u"1\t2\r\n3\tabc\r\n", u"1\t2\r\n3\t3.5\r\n", u"1\t2\r\n3\t40000\r\n"};
  for (const std::u16string& clipboard : clipboards) {
    EditorRun r;
    r.window().clipboard = clipboard;
    r.window().Select(5, 2, 5, 2);
    const auto before = r.window().Cells();
    r.window().Command(gui::GridCommand::Paste);
    EXPECT_EQ(r.window().Cells(), before) << Utf8(clipboard);
    // The message names the cell the bad value was meant for: one right of and one below column 5,
    // row 2, which is column 6, row 3, or group 2, layer 5.
    EXPECT_NE(r.Status().find(u"G2 L5 の「"), std::u16string::npos) << Utf8(r.Status());
    EXPECT_NE(r.Status().find(u"何も貼り付けていません"), std::u16string::npos);
    // A rejected paste must leave no empty step behind for undo.
    EXPECT_FALSE(r.form().CanRunCommand(gui::GridCommand::Undo));
  }
}

TEST(width_editor_test, values_cut_off_are_not_checked) {
  EditorRun r;
  r.window().clipboard = u"5\tabc\r\n";
  // Column 16 is the last, so the "abc" lands outside the grid, where it can do no harm and is not
  // a reason to reject the 5.
  r.window().Select(16, 1, 16, 1);
  r.window().Command(gui::GridCommand::Paste);
  EXPECT_EQ(r.Cell(16, 1), u"5");
}

TEST(width_editor_test, an_empty_clipboard_pastes_nothing_and_says_so) {
  EditorRun r;
  // The command is reported as not available, but running it anyway must still end in a message.
  EXPECT_FALSE(r.form().CanRunCommand(gui::GridCommand::Paste));
  r.window().Command(gui::GridCommand::Paste);
  EXPECT_EQ(r.Status(), u"クリップボードに貼り付けられる値がありません");
}

TEST(width_editor_test, cut_copies_then_clears_to_minus_one_and_delete_only_clears) {
  EditorRun r;
  r.window().Select(1, 1, 2, 1);
  r.window().Command(gui::GridCommand::Cut);
  EXPECT_EQ(r.window().clipboard, u"7\t7\r\n");
  EXPECT_EQ(r.Cell(1, 1), u"-1");
  EXPECT_EQ(r.Cell(2, 1), u"-1");
  EXPECT_EQ(r.Cell(3, 1), u"7");

  r.window().Select(4, 4, 4, 5);
  r.window().Command(gui::GridCommand::Clear);
  EXPECT_EQ(r.Cell(4, 4), u"-1");
  EXPECT_EQ(r.Cell(4, 5), u"-1");
  // Clear empties cells without touching the clipboard, so the text of the earlier cut is still
  // there to paste.
  EXPECT_EQ(r.window().clipboard, u"7\t7\r\n");
}

TEST(width_editor_test, cut_clears_nothing_when_the_clipboard_cannot_be_written) {
  EditorRun r;
  // Cut has to write the clipboard before it clears; in the other order a failed write would lose
  // the widths.
  r.window().clipboardWorks = false;
  r.window().Command(gui::GridCommand::Cut);
  EXPECT_EQ(r.Cell(1, 1), u"7");
  EXPECT_EQ(r.Status(), u"クリップボードに書き込めませんでした");
}

TEST(width_editor_test, ctrl_enter_fills_the_selection_with_the_typed_value) {
  EditorRun r;
  r.window().Select(1, 1, 2, 2);
  r.window().Edit(1, 1, u"１３");
  r.window().Command(gui::GridCommand::Fill);
  EXPECT_EQ(r.Cell(1, 1), u"13");
  EXPECT_EQ(r.Cell(2, 2), u"13");
  EXPECT_EQ(r.Cell(3, 1), u"7");
  // The fill of four cells is one step, so a single undo takes it back as a whole.
  r.window().Command(gui::GridCommand::Undo);
  EXPECT_EQ(r.Cell(2, 2), u"7");

  r.window().Select(1, 1, 2, 2);
  // Unlike Enter, a fill with a refused text ends the edit: the cell is back at 7 and just the
  // message tells of the text.
  r.window().Edit(1, 1, u"x");
  r.window().Command(gui::GridCommand::Fill);
  EXPECT_EQ(r.Cell(1, 1), u"7");
  EXPECT_EQ(r.Status(), u"「x」は幅として使えません（-1〜30000の整数）");
}

// Undo and redo.

TEST(width_editor_test, undo_and_redo_walk_through_changes_on_two_tabs) {
  EditorRun r;
  r.window().Commit(1, 1, u"11");
  r.window().SwitchTab(1);
  r.window().Commit(1, 1, u"22");

  // The history is shared by the tabs and goes from the newest change backwards. This step belongs
  // to the shown tab, so no switch is needed.
  r.window().Command(gui::GridCommand::Undo);
  EXPECT_EQ(r.window().tabIndex, 1);
  EXPECT_EQ(r.Cell(1, 1), u"-1");

  r.window().Command(gui::GridCommand::Undo);  // back to tab ①; tab ② is stored as a switch does
  EXPECT_EQ(r.window().tabIndex, 0);
  EXPECT_EQ(r.Cell(1, 1), u"7");
  EXPECT_EQ(r.window().comment, u"元");
  EXPECT_EQ(r.form().Settings.LayTbl[2].lay[0], -1);
  EXPECT_FALSE(r.form().CanRunCommand(gui::GridCommand::Undo));

  r.window().Command(gui::GridCommand::Redo);
  EXPECT_EQ(r.Cell(1, 1), u"11");
  // The second redo belongs to tab ②, so it switches there first, and that switch stores the 11
  // just brought back on tab ①.
  r.window().Command(gui::GridCommand::Redo);
  EXPECT_EQ(r.window().tabIndex, 1);
  EXPECT_EQ(r.Cell(1, 1), u"22");
  EXPECT_EQ(r.form().Settings.LayTbl[1].lay[0], 11);  // tab ① stored on the way
  EXPECT_FALSE(r.form().CanRunCommand(gui::GridCommand::Redo));
}

TEST(width_editor_test, an_undo_that_switches_tabs_stores_the_tab_left_as_a_switch_does) {
  EditorRun r;
  r.window().SwitchTab(1);
  r.window().Commit(1, 1, u"33");  // on tab ②
  r.window().SwitchTab(0);
  r.window().Commit(1, 1, u"11");  // on tab ①
  r.window().SwitchTab(1);
  r.window().SwitchTab(0);         // table 1 is stored with 11
  // The first undo changes the grid alone: it shows 7 while the stored table 1 still holds 11.
  // Without storing on the next switch, the undone 11 would come back.
  r.window().Command(gui::GridCommand::Undo);
  EXPECT_EQ(r.Cell(1, 1), u"7");
  r.window().Command(gui::GridCommand::Undo);  // back to tab ②: tab ① showing 7 is stored first
  EXPECT_EQ(r.window().tabIndex, 1);
  EXPECT_EQ(r.Cell(1, 1), u"-1");
  EXPECT_EQ(r.form().Settings.LayTbl[1].lay[0], 7);
}

TEST(width_editor_test, a_new_change_drops_what_could_be_redone) {
  EditorRun r;
  r.window().Commit(1, 1, u"1");
  r.window().Command(gui::GridCommand::Undo);
  EXPECT_TRUE(r.form().CanRunCommand(gui::GridCommand::Redo));
  // Another cell is changed on purpose, so the redo below could still be seen to put the 1 back
  // into the first cell if its step had survived.
  r.window().Commit(2, 1, u"2");
  EXPECT_FALSE(r.form().CanRunCommand(gui::GridCommand::Redo));
  r.window().Command(gui::GridCommand::Redo);
  EXPECT_EQ(r.Cell(1, 1), u"7");
}

TEST(width_editor_test, an_unchanged_commit_is_no_step) {
  EditorRun r;
  r.window().Commit(1, 1, u"7");
  // The full-width 007 reads as 7, the width already there. Steps are judged by the value and not
  // by the text typed.
  r.window().Commit(1, 1, u"００７");
  EXPECT_FALSE(r.form().CanRunCommand(gui::GridCommand::Undo));
}

TEST(width_editor_test, every_kind_of_change_can_be_undone) {
  struct Change {
    const char* name;
    std::function<void(EditorRun&)> make;
  };
  // Each entry makes one change in its own run, through the control or command the drafter would
  // use. The answers to questions and the chosen file are set first, because the handlers ask for
  // them at once.
  const std::vector<Change> changes = {
      {"cell", [](EditorRun& r) { r.window().Commit(1, 1, u"9"); }},
      {"paste", [](EditorRun& r) { r.window().clipboard = u"1\t2\r\n"; r.window().Command(gui::GridCommand::Paste); }},
      {"cut", [](EditorRun& r) { r.window().Command(gui::GridCommand::Cut); }},
      {"delete", [](EditorRun& r) { r.window().Select(1, 1, 16, 16); r.window().Command(gui::GridCommand::Clear); }},
      {"ALL -1", [](EditorRun& r) { r.window().confirmAnswer = true; r.form().Button3Click(); }},
      {"ALL 0", [](EditorRun& r) { r.window().confirmAnswer = true; r.form().Button4Click(); }},
      {"comment", [](EditorRun& r) { r.window().comment = u"別"; r.form().Edit1Exit(); }},
      {"import", [](EditorRun& r) {
         WriteBytes(r.folder / "env.jwf", "LAYWID_0=1,2\r\n");
         r.window().dialogChoice = r.folder.File("env.jwf");
         r.form().Button5Click();
       }},
  };
  for (const Change& change : changes) {
    EditorRun r;
    const auto cells = r.window().Cells();
    change.make(r);
    // Without this check a change that did nothing would pass, since its undo would trivially give
    // back the same cells.
    ASSERT_TRUE(r.window().Cells() != cells || r.window().comment != u"元") << change.name;
    r.window().Command(gui::GridCommand::Undo);
    EXPECT_EQ(r.window().Cells(), cells) << change.name;
    EXPECT_EQ(r.window().comment, u"元") << change.name;
    r.window().Command(gui::GridCommand::Redo);
    EXPECT_TRUE(r.window().Cells() != cells || r.window().comment != u"元") << change.name;
  }
}

TEST(width_editor_test, undo_after_all_zero_and_ok_writes_the_old_widths) {
  EditorRun r;
  // Selecting the tab that is already shown must not disturb its table or the history.
  r.window().SwitchTab(0);
  r.window().confirmAnswer = true;
  r.form().Button4Click();
  r.window().Command(gui::GridCommand::Undo);
  r.form().Button1Click();
  EXPECT_EQ(r.folder.Exchange(), "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw7\r\n0 0 100 0\r\n");
  // ALL 0 empties the comment as well, so the undo has to bring back both the comment and the
  // widths.
  EXPECT_EQ(r.folder.Settings().LayTbl[1].Comment, u"元");
}

// Repainting.

TEST(width_editor_test, changes_of_the_whole_grid_write_it_at_once) {
  // The fake window counts how often the grid is written as a block. Writing cells one by one or
  // writing the block twice would both miss the expected count of one.
  struct Action {
    const char* name;
    std::function<void(EditorRun&)> run;
  };
  const std::vector<Action> actions = {
      {"tab switch", [](EditorRun& r) { r.window().SwitchTab(3); }},
      {"ALL 0", [](EditorRun& r) { r.window().confirmAnswer = true; r.form().Button4Click(); }},
      {"paste", [](EditorRun& r) { r.window().clipboard = u"1\r\n"; r.window().Select(1, 1, 16, 16); r.window().Command(gui::GridCommand::Paste); }},
      {"undo", [](EditorRun& r) { r.window().Commit(1, 1, u"2"); r.window().blockWrites = 0; r.window().Command(gui::GridCommand::Undo); }},
      {"import", [](EditorRun& r) {
         WriteBytes(r.folder / "env.jwf", "LAYWID_0=1\r\n");
         r.window().dialogChoice = r.folder.File("env.jwf");
         r.form().Button5Click();
       }},
  };
  for (const Action& action : actions) {
    EditorRun r;
    // Opening the window may already have written the grid, so the count starts again here. The
    // undo entry resets it once more after its commit.
    r.window().blockWrites = 0;
    action.run(r);
    EXPECT_EQ(r.window().blockWrites, 1) << action.name;
  }
}

// The import shows what the table will store.

TEST(width_editor_test, the_import_shows_stored_values_and_names_the_groups_it_did_not_find) {
  EditorRun r;
  // Values outside the range become -1, text that is no number becomes 0, and so do the layers
  // that the line does not reach. Groups 2 and 4 to F have no line at all and are filled with 0.
  WriteBytes(r.folder / "env.jwf", "LAYWID_0=-2,30001,5,abc\r\nLAYWID_1=1\r\nLAYWID_3=3\r\n");
  r.window().dialogChoice = r.folder.File("env.jwf");
  r.form().Button5Click();
  EXPECT_EQ(r.Cell(1, 1), u"-1");
  EXPECT_EQ(r.Cell(2, 1), u"-1");
  EXPECT_EQ(r.Cell(3, 1), u"5");
  EXPECT_EQ(r.Cell(4, 1), u"0");
  EXPECT_EQ(r.Cell(5, 1), u"0");
  EXPECT_EQ(r.Cell(1, 3), u"0");  // group 2: no line
  EXPECT_EQ(r.Status(), u"JWF にないグループ: 2, 4〜F（0 にしました）");
}

TEST(width_editor_test, the_groups_not_found_are_listed_in_runs) {
  struct Row {
    std::string file;
    std::u16string status;
  };
  // A longer run of missing groups is joined by a wave dash, as in 0〜F, while two neighbours such
  // as E and F are listed singly.
  const std::vector<Row> rows = {
      {"nothing\r\n", u"JWF にないグループ: 0〜F（0 にしました）"},
      {"LAYWID_1=1\r\nLAYWID_2=1\r\nLAYWID_4=1\r\nLAYWID_5=1\r\nLAYWID_6=1\r\nLAYWID_7=1\r\n"
       "LAYWID_8=1\r\nLAYWID_9=1\r\nLAYWID_A=1\r\nLAYWID_B=1\r\nLAYWID_C=1\r\nLAYWID_D=1\r\n",
       u"JWF にないグループ: 0, 3, E, F（0 にしました）"},
  };
  for (const Row& row : rows) {
    EditorRun r;
    WriteBytes(r.folder / "env.jwf", row.file);
    r.window().dialogChoice = r.folder.File("env.jwf");
    r.form().Button5Click();
    EXPECT_EQ(r.Status(), row.status);
  }
  EditorRun all;
  // A line for each of the 16 groups leaves nothing to report, so the status line must not carry
  // the note.
  std::string every;
  for (const char* g : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}) {
    every += std::string("LAYWID_") + g + "=1\r\n";
  }
  WriteBytes(all.folder / "env.jwf", every);
  all.window().dialogChoice = all.folder.File("env.jwf");
  all.form().Button5Click();
  EXPECT_EQ(all.Status().find(u"JWF"), std::u16string::npos);
}

// What the drawing uses, shown in the grid and on the status line.

namespace {

// Lines on group 1 layer 2 (two of width 5, one of 13) and group 3 layer A, a point on group 5
// layer 5; table 1 of every width 7.
struct UsageRun : EditorRun {
  UsageRun() : EditorRun(Drawing()) {}
  // Static, because the base class needs the text before this object's own part exists.
  static std::string Drawing() {
    return "lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\n0 0 0 100\r\nlw13\r\n0 0 50 50\r\n"
           "lg3\r\nlyA\r\n0 0 1 1\r\nlg5\r\nly5\r\npt 3 4\r\n";
  }
};

// Takes group and layer counted from 0, unlike LayIndex with its grid columns and rows from 1:
// group 3, layer A is 3 * 16 + 10 = 58.
size_t CellOf(int32_t group, int32_t layer) { return static_cast<size_t>(group * 16 + layer); }

}  // namespace

TEST(width_editor_test, the_cells_of_used_layers_are_marked_and_follow_the_check_boxes) {
  UsageRun r;
  std::array<bool, 256> expected{};
  expected[CellOf(1, 2)] = true;
  expected[CellOf(3, 10)] = true;
  EXPECT_EQ(r.window().used, expected);
  r.window().SetChecked(TKindBox::Points, true);
  // Setting the box does not run its handler, so the click is reported separately; that call
  // brings in the mark for the point.
  r.form().CheckBoxClick();
  expected[CellOf(5, 5)] = true;
  EXPECT_EQ(r.window().used, expected);
  // The marks come from the drawing and the check boxes, not from the table, so another tab gives
  // the same set and needs no write.
  const int32_t writes = r.window().usedWrites;
  r.window().SwitchTab(3);  // the same marks: the grid is not told again
  EXPECT_EQ(r.window().usedWrites, writes);
}

TEST(width_editor_test, the_status_line_shows_the_current_cell_and_what_ok_would_change) {
  UsageRun r;
  // The drawing has four segments of other widths than the table's 7, so OK would change them all.
  // The point is left out while its box is unchecked.
  EXPECT_EQ(r.Status(), u"G0 L0: 要素なし｜ 変わる要素 4 / 4");
  r.form().StringGrid1SelectCell(3, 2);
  EXPECT_EQ(r.Status(), u"G1 L2: 3 要素（5: 2 / 13: 1）｜ 変わる要素 4 / 4");
  // With 5 in this cell, its segment of width 13 still changes, and so does the one on group 3:
  // two of four.
  r.window().Commit(3, 2, u"5");  // two of the three already have width 5
  EXPECT_EQ(r.Status(), u"G1 L2: 3 要素（5: 2 / 13: 1）｜ 変わる要素 2 / 4");
  r.window().SetChecked(TKindBox::Points, true);
  // The point now counts too, and the 7 of its cell changes it, so both numbers go up by one.
  r.form().CheckBoxClick();
  EXPECT_EQ(r.Status(), u"G1 L2: 3 要素（5: 2 / 13: 1）｜ 変わる要素 3 / 5");
  r.window().SwitchTab(1);  // table 2: every width -1
  EXPECT_EQ(r.Status(), u"G1 L2: 3 要素（5: 2 / 13: 1）｜ 変わる要素 0 / 5");
  // The hint describes the drawing, so it keeps its text although table 2 would change nothing.
  EXPECT_EQ(r.form().StringGrid1CellHint(3, 2), u"幅 5: 2 要素\r\n幅 13: 1 要素");
  EXPECT_EQ(r.form().StringGrid1CellHint(1, 1), u"");
}

TEST(width_editor_test, a_note_stays_until_the_next_action_then_the_counts_return) {
  UsageRun r;
  r.window().Commit(1, 1, u"abc");
  // Moving to another cell would normally put its counts on the line, but within the same action
  // the note has to win or the drafter would not get to read it.
  r.form().StringGrid1SelectCell(1, 2);  // Enter moved on in the same action
  EXPECT_EQ(r.Status(), u"「abc」は幅として使えません（-1〜30000の整数）");
  // This call marks the start of a new action and ends the note; the counts that return are those
  // of the cell moved to, group 1, layer 0.
  r.form().StringGrid1UserAction();
  EXPECT_EQ(r.Status(), u"G1 L0: 要素なし｜ 変わる要素 4 / 4");
}
