// The width editor in the real window, worked from the keyboard as a drafter works it: typing goes
// into the grid at once, what is typed is checked when a cell's edit ends, and closing without OK
// asks about edits that no tab switch stored.
#include <gtest/gtest.h>

#include "form/ControlIds.h"
#include "tests/gui/Clipboard.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/SystemDialogs.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

std::wstring Refusal(const std::wstring& text) {
  return L"「" + text + L"」は幅として使えません（-1〜30000の整数）";
}

// The grid's editor is open on text, all of it selected, and has the keyboard.
void ExpectEditorHolding(const K805Window& window, const std::wstring& text) {
  const HWND editor = window.Focus();
  ASSERT_TRUE(IsWithin(editor, window.Control(IdStringGrid1)));
  ASSERT_NE(editor, window.Control(IdStringGrid1)) << "the editor closed";
  EXPECT_EQ(WindowText(editor), text);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, text.size()) << "the typed text is not selected";
}

// Closing must end the program without a question: waits for the end or for a box, whichever
// comes first.
void ExpectEndWithoutQuestion(K805Run& run) {
  HWND box = nullptr;
  const auto endedOrAsked = [&] {
    box = FindTopLevel(run.ProcessId(), L"#32770");
    return run.HasEnded() || box != nullptr;
  };
  WaitUntil(endedOrAsked, 15000, "k805 to end");
  ASSERT_EQ(box, nullptr) << "closing asked, in a box captioned " << Utf8(box ? WindowText(box) : L"");
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

TEST(editor_test, typing_at_once_edits_group_0_layer_0_and_enter_moves_down_without_converting) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  EXPECT_TRUE(IsWithin(window.Focus(), window.Control(IdStringGrid1)));
  window.Type(L"13");
  window.Press(VK_RETURN);
  EXPECT_FALSE(run.HasEnded()) << "Enter in the grid pressed OK";
  // Enter went down to group 1, layer 0; the drawing's segment lies two cells to the right.
  window.Press(VK_RIGHT);
  window.Press(VK_RIGHT);
  window.Type(L"18");
  window.Press(VK_RETURN);
  window.Screenshot();
  EXPECT_FALSE(run.HasEnded()) << "Enter in the grid pressed OK";
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 0, 0), "13");
  EXPECT_EQ(written.Width(1, 1, 0), "-1");
  EXPECT_EQ(written.Width(1, 1, 2), "18");
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("18"));
}

// A click only selects, even on the current cell: typing then replaces the width. A double click
// or F2 opens the width's text, in which the arrows and Home move the caret; after typing over a
// cell the arrows end the edit and move on.
TEST(editor_test, click_selects_and_double_click_or_f2_edits_the_text_in_place) {
  K805Run run;
  Settings settings = NumberedTables();
  for (int layer = 0; layer < 3; ++layer) settings.Table(1).At(0, layer) = 12;
  for (int layer = 0; layer < 2; ++layer) settings.Table(1).At(2, layer) = 12;
  K805Window window = StartWith(run, settings);

  window.ClickCell(2, 1, MouseClick::Double);
  window.Type(L"3");
  window.Press(VK_LEFT);
  window.Press(VK_LEFT);
  window.Type(L"0");
  window.Press(VK_RETURN);

  window.ClickCell(3, 1);
  window.Press(VK_F2);
  window.Press(VK_HOME);
  window.Type(L"4");
  window.Press(VK_RETURN);

  window.ClickCell(1, 3);
  window.ClickCell(1, 3);
  window.Type(L"3");
  window.Press(VK_RIGHT);
  window.Type(L"8");
  window.Press(VK_RIGHT);
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  WidthTable expected = settings.Table(1);
  expected.At(0, 1) = 1023;
  expected.At(0, 2) = 412;
  expected.At(2, 0) = 3;
  expected.At(2, 1) = 8;
  EXPECT_EQ(written.Widths(1), expected.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("101"));
}

// What a drafter types with an input method or a Japanese keyboard: full-width digits, the minus
// look-alikes, blanks of either width, millimetres with a point and "mm". Each cell holds 7
// before; the grid shows, and the table stores, the plain integer of 1/100 mm.
TEST(editor_test, full_width_digits_minus_forms_and_blanks_are_stored_as_plain_integers) {
  K805Run run;
  Settings settings;
  for (int group = 0; group < 3; ++group) {
    for (int layer = 0; layer < 5; ++layer) settings.Table(1).At(group, layer) = 7;
  }
  K805Window window = StartWith(run, settings);
  struct Row {
    int col;
    int row;
    std::wstring typed;
    int stored;
  };
  const Row rows[] = {
      {1, 1, L"－１", -1},   {2, 1, L"ー1", -1},      {3, 1, L"−１", -1},   {4, 1, L"　１２　", 12},
      {5, 1, L" 30000 ", 30000}, {1, 2, L"0025", 25}, {2, 2, L"0.35mm", 35}, {3, 2, L"２５", 25},
      {4, 2, L"１．５ｍｍ", 150}, {5, 2, L".5 MM", 50}, {1, 3, L"\b", -1},  // Backspace: an empty cell
  };
  WidthTable expected = settings.Table(1);
  for (const Row& row : rows) {
    window.ClickCell(row.col, row.row);
    window.Type(row.typed);
    window.Press(VK_RETURN);
    EXPECT_EQ(window.StatusText().find(L"使えません"), std::wstring::npos)
        << "typed \"" << Utf8(row.typed) << "\"";
    expected.At(row.row - 1, row.col - 1) = row.stored;
  }
  window.Screenshot();
  EmptyClipboardNow();
  window.Press(Ctrl('A'));
  window.Press(Ctrl('C'));
  EXPECT_EQ(ClipboardText(), BlockText(expected)) << "the cells do not show the plain integers";
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), expected.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("25"));
}

// A table as a drafter keeps one: pen widths in 1/100 mm for the first groups and layers, the
// rest left alone. The drawing's segment (group 1, layer 2) takes 35.
Settings DrafterTable() {
  const int pens[] = {13, 18, 25, 35, 50, 70};
  Settings settings;
  settings.Table(1).comment = L"A3 1/100 平面図";
  for (int group = 0; group < 6; ++group) {
    for (int layer = 0; layer < 8; ++layer) settings.Table(1).At(group, layer) = pens[(group + layer) % 6];
  }
  return settings;
}

// A refused text stays in its cell with the editor open on it, selected, and the status line says
// why; Escape gives the cell its width back. OK with a refused edit pending stays; a second OK
// converts.
TEST(editor_test, refused_value_stays_in_its_cell_and_escape_gives_the_old_width_back) {
  K805Run run;
  const Settings settings = DrafterTable();
  K805Window window = StartWith(run, settings);
  for (const std::wstring typed : {L"40000", L"30001", L"-5", L"－２", L"-", L"ー"}) {
    SCOPED_TRACE(Utf8(typed));
    window.ClickCell(3, 2);
    window.Type(typed);
    window.Press(VK_RETURN);
    EXPECT_EQ(window.StatusText(), Refusal(typed));
    ExpectEditorHolding(window, typed);
    window.Press(VK_ESCAPE);
    EXPECT_FALSE(run.HasEnded()) << "Escape in a refused edit pressed Cancel";
    EmptyClipboardNow();
    window.Press(Ctrl('C'));
    EXPECT_EQ(ClipboardText(), L"35\r\n") << "the refused cell did not get its width back";
  }

  // A value typed into a range and given to all of it with Ctrl+Enter is refused as a whole: the
  // range stays as it was, and so does the status line's word on it. This is the guide's picture.
  window.ClickCell(2, 2);
  window.Press(Shift(VK_RIGHT));
  window.Press(Shift(VK_RIGHT));
  window.Press(Shift(VK_DOWN));
  window.Press(Shift(VK_DOWN));
  window.Type(L"40000");
  window.Press(Ctrl(VK_RETURN));
  EXPECT_EQ(window.StatusText(), Refusal(L"40000"));
  window.Screenshot("guide");
  EmptyClipboardNow();
  window.Press(Ctrl('C'));
  EXPECT_EQ(ClipboardText(), L"25\t35\t50\r\n35\t50\t70\r\n50\t70\t13\r\n") << "the range or its widths changed";

  window.ClickCell(3, 2);
  window.Type(L"40000");
  window.Click(IdButton1);
  EXPECT_FALSE(run.HasEnded()) << "OK with a refused edit closed the window";
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
  EXPECT_EQ(window.StatusText(), Refusal(L"40000"));
  window.Screenshot("ok_refused");
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), settings.tables[0].widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("35"));
}

// A decimal point or a comma is never dropped from what is typed: the text is refused as a whole
// and the status line says what to type instead. This is the picture of the refused decimal.
TEST(editor_test, typed_decimals_and_commas_are_refused_with_what_to_type_instead) {
  K805Run run;
  K805Window window = StartWith(run, DrafterTable());
  struct Row {
    std::wstring typed;
    std::wstring status;
  };
  const Row rows[] = {
      {L"0.5", L"「0.5」は使えません。線幅は 1/100 mm の整数です（0.5 mm なら 50）"},
      {L"１．５", L"「１．５」は使えません。線幅は 1/100 mm の整数です（1.5 mm なら 150）"},
      {L"1,000", L"「1,000」は使えません。線幅は 1/100 mm の整数です（桁区切りなしで 1000）"},
      {L"0.125mm", L"「0.125mm」は使えません。mm での線幅は 0〜300 mm で、0.01 mm 単位です"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.typed));
    window.ClickCell(3, 2);
    window.Type(row.typed);
    window.Press(VK_RETURN);
    EXPECT_EQ(window.StatusText(), row.status);
    ExpectEditorHolding(window, row.typed);
    if (row.typed == L"0.5") window.Screenshot("decimal");
    window.Press(VK_ESCAPE);
    EmptyClipboardNow();
    window.Press(Ctrl('C'));
    EXPECT_EQ(ClipboardText(), L"35\r\n") << "the refused cell did not keep its width";
  }
  // Millimetres are what the drafter meant: 1.5 mm is 150.
  window.Type(L"1.5mm");
  window.Press(VK_RETURN);
  window.Press(VK_UP);
  EmptyClipboardNow();
  window.Press(Ctrl('C'));
  EXPECT_EQ(ClipboardText(), L"150\r\n");
  window.Click(IdButton1);
  const WrittenSettings written = SettingsAfterEnd(run);
  EXPECT_EQ(written.Width(1, 1, 2), "150");
}

// Escape with edits asks; キャンセル returns to the window with the edit, and はい (asked again on
// Alt+F4) stores the table without converting anything.
TEST(editor_test, closing_with_edits_asks_and_yes_stores_the_table_without_converting) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  window.ClickCell(3, 2);
  window.Type(L"55");
  window.Press(VK_RETURN);
  window.Press(VK_ESCAPE);
  const ConfirmationBox question = WaitForConfirmation(window);
  window.Screenshot("question", question.handle);
  Answer(window, question, Reply::Cancel, AnswerBy::Key);
  EXPECT_FALSE(run.HasEnded()) << "キャンセル closed the window";
  window.Press(KeyChord{VK_F4, false, false, true});
  AnswerStoreQuestion(window, Reply::Yes, AnswerBy::Click);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 1, 2), "55");
  EXPECT_EQ(written.Comment(1), "table 1");
  EXPECT_EQ(written.Width(2, 1, 2), "102");
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

// Nothing is asked when the shown table is as stored: every edit undone, or stored by a switch.
TEST(editor_test, closing_asks_nothing_when_the_shown_table_is_as_stored) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  window.ClickCell(3, 2);
  window.Type(L"55");
  window.Press(VK_RETURN);
  window.Press(Ctrl('Z'));
  window.Screenshot("undone");
  window.Press(VK_ESCAPE);
  ExpectEndWithoutQuestion(run);
  EXPECT_EQ(run.ReadSettings().Width(1, 1, 2), "101");

  K805Window again(run, run.Start());
  again.ClickCell(3, 2);
  again.Type(L"55");
  again.ClickTab(1);
  again.Screenshot("switched");
  again.Click(IdButton2);
  ExpectEndWithoutQuestion(run);
  const WrittenSettings written = run.ReadSettings();
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Width(1, 1, 2), "55");
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

}  // namespace
}  // namespace guitest
