// Ranges and the clipboard in the real window: what the keys and the mouse select, what k805 puts
// on the system clipboard, what it takes from a spreadsheet's copy, and the grid's context menu.
// The clipboard is the real one, read and written by the driver as another program would.
#include <gtest/gtest.h>

#include <functional>

#include "form/ControlIds.h"
#include "tests/gui/Clipboard.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

const WidthTable Counting = CountingTable().Table(1);

std::wstring PasteRefusal(const std::wstring& cell, const std::wstring& text) {
  return cell + L" の「" + text + L"」は幅として使えません（-1〜30000の整数）。何も貼り付けていません";
}

struct SelectionCase {
  const char* name;
  std::function<void(K805Window&)> select;
  CellBlock selected;
  KeyChord copy = Ctrl('C');
};

// Every case starts from a click on group 0, layer 0. Cells are (column, row) of the view: column
// c is layer c - 1, row r group r - 1; column 0 and row 0 are the headers.
const SelectionCase SelectionCases[] = {
    {"shift_arrows",
     [](K805Window& w) {
       w.Press(Shift(VK_RIGHT));
       w.Press(Shift(VK_RIGHT));
       w.Press(Shift(VK_DOWN));
     },
     {.firstGroup = 0, .lastGroup = 1, .firstLayer = 0, .lastLayer = 2}},
    {"shift_arrows_up_and_left",
     [](K805Window& w) {
       w.ClickCell(3, 3);
       w.Press(Shift(VK_LEFT));
       w.Press(Shift(VK_UP));
       w.Press(Shift(VK_UP));
     },
     {.firstGroup = 0, .lastGroup = 2, .firstLayer = 1, .lastLayer = 2}},
    {"shift_click",
     [](K805Window& w) {
       w.ClickCell(2, 2);
       w.ClickCell(4, 5, MouseClick::WithShift);
     },
     {.firstGroup = 1, .lastGroup = 4, .firstLayer = 1, .lastLayer = 3}},
    {"drag", [](K805Window& w) { w.DragCells(4, 4, 2, 1); },
     {.firstGroup = 0, .lastGroup = 3, .firstLayer = 1, .lastLayer = 3}},
    {"layer_header", [](K805Window& w) { w.ClickCell(3, 0); },
     {.firstGroup = 0, .lastGroup = 15, .firstLayer = 2, .lastLayer = 2}},
    {"layer_headers_with_shift",
     [](K805Window& w) {
       w.ClickCell(2, 0);
       w.ClickCell(4, 0, MouseClick::WithShift);
     },
     {.firstGroup = 0, .lastGroup = 15, .firstLayer = 1, .lastLayer = 3}},
    {"group_header", [](K805Window& w) { w.ClickCell(0, 2); },
     {.firstGroup = 1, .lastGroup = 1, .firstLayer = 0, .lastLayer = 15}},
    {"group_headers_dragged", [](K805Window& w) { w.DragCells(0, 2, 0, 4); },
     {.firstGroup = 1, .lastGroup = 3, .firstLayer = 0, .lastLayer = 15}},
    {"corner", [](K805Window& w) { w.ClickCell(0, 0); }, {}},
    {"ctrl_a", [](K805Window& w) { w.Press(Ctrl('A')); }, {}},
    // Escape only drops the range: the current cell, where Shift+Down left it, stays selected.
    {"escape_drops_the_range",
     [](K805Window& w) {
       w.Press(Shift(VK_DOWN));
       w.Press(Shift(VK_DOWN));
       w.Press(VK_ESCAPE);
     },
     {.firstGroup = 2, .lastGroup = 2, .firstLayer = 0, .lastLayer = 0}},
    {"ctrl_insert_copies", [](K805Window& w) { w.Press(Shift(VK_RIGHT)); },
     {.firstGroup = 0, .lastGroup = 0, .firstLayer = 0, .lastLayer = 1}, KeyChord{VK_INSERT, false, true}},
};

TEST(clipboard_test, ranges_chosen_by_keys_and_mouse_are_copied_as_tab_separated_rows) {
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  for (const SelectionCase& selection : SelectionCases) {
    SCOPED_TRACE(selection.name);
    window.ClickCell(1, 1);
    selection.select(window);
    window.Screenshot(selection.name);
    EmptyClipboardNow();
    window.Press(selection.copy);
    EXPECT_EQ(ClipboardText(), BlockText(Counting, selection.selected));
    ASSERT_FALSE(run.HasEnded()) << "the window closed";
  }
  window.ClickCell(1, 1);
  window.Press(VK_ESCAPE);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), Counting.widths) << "copying changed the table";
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawing);
}

// A spreadsheet's copy: quoted fields, blanks, a full-width number. Its top-left value goes to the
// selected cell; the pasted block is selected afterwards and shows the plain integers.
TEST(clipboard_test, block_from_a_spreadsheet_is_pasted_at_the_selected_cell_and_converted) {
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  PutOnClipboard(L"13\t\" 25\"\r\n\"-1\"\t１８\r\n");
  window.ClickCell(2, 1);
  window.Press(Ctrl('V'));
  EXPECT_EQ(window.StatusText().find(L"使えません"), std::wstring::npos);
  window.Screenshot();
  EmptyClipboardNow();
  window.Press(Ctrl('C'));
  EXPECT_EQ(ClipboardText(), L"13\t25\r\n-1\t18\r\n");
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  WidthTable expected = Counting;
  expected.At(0, 1) = 13;
  expected.At(0, 2) = 25;
  expected.At(1, 1) = -1;
  expected.At(1, 2) = 18;
  EXPECT_EQ(written.Widths(1), expected.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("18"));
}

TEST(clipboard_test, one_value_fills_the_selection_and_what_falls_outside_is_cut_off) {
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  WidthTable expected = Counting;

  PutOnClipboard(L"7\r\n");
  window.ClickCell(2, 1);
  window.ClickCell(3, 2, MouseClick::WithShift);
  window.Press(Shift(VK_INSERT));
  EXPECT_EQ(window.StatusText().find(L"使えません"), std::wstring::npos);
  for (int group : {0, 1}) {
    for (int layer : {1, 2}) expected.At(group, layer) = 7;
  }

  PutOnClipboard(L"1\t2\t3\r\n4\t5\t6\r\n");
  window.ClickCell(1, 3);
  window.Press(VK_END);  // group 2, layer F: two of the three columns fall outside
  window.Press(Ctrl('V'));
  EXPECT_EQ(window.StatusText(), L"はみ出した 2 列は貼り付けていません");
  window.Screenshot("cut_off");
  expected.At(2, 15) = 1;
  expected.At(3, 15) = 4;

  PutOnClipboard(L"9\t9\r\n9\t9\r\n");
  window.Press(Ctrl(VK_END));  // group F, layer F
  window.Press(Ctrl('V'));
  EXPECT_EQ(window.StatusText(), L"はみ出した 1 行・1 列は貼り付けていません");
  expected.At(15, 15) = 9;
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), expected.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("7"));
}

// Each paste holds one bad value (or none at all); the status line names the first bad one and
// its cell, and the table stays exactly as it was. Both paste keys say it.
TEST(clipboard_test, paste_with_a_bad_value_changes_nothing_and_names_the_value_and_its_cell) {
  struct Row {
    std::wstring clipboard;
    POINT from;  // the cell clicked, and the one Shift-clicked after it
    POINT to;
    std::wstring status;
    KeyChord paste = Ctrl('V');
  };
  const Row rows[] = {
      {L"13\t25\r\nabc\t18\r\n", {2, 1}, {2, 1}, PasteRefusal(L"G1 L1", L"abc")},
      {L"13\t25\r\nabc\t18\r\n", {2, 1}, {2, 1}, PasteRefusal(L"G1 L1", L"abc"), Shift(VK_INSERT)},
      {L"5\t40000\r\n", {3, 2}, {3, 2}, PasteRefusal(L"G1 L3", L"40000")},
      {L"3.5\r\n", {1, 1}, {3, 2},
       L"G0 L0 の「3.5」は使えません。線幅は 1/100 mm の整数です（3.5 mm なら 350）。何も貼り付けていません",
       Shift(VK_INSERT)},
      {L"\"25x\"\t1\r\n", {3, 2}, {3, 2}, PasteRefusal(L"G1 L2", L"25x")},
      {L"1\t2\r\n3\t－\r\n", {2, 1}, {2, 1}, PasteRefusal(L"G1 L2", L"－"), Shift(VK_INSERT)},
      {L"-5", {4, 4}, {4, 4}, PasteRefusal(L"G3 L3", L"-5")},
      {L"", {1, 1}, {1, 1}, L"クリップボードに貼り付けられる値がありません", Shift(VK_INSERT)},
  };
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.clipboard));
    PutOnClipboard(row.clipboard);
    window.ClickCell(row.from.x, row.from.y);
    if (row.to.x != row.from.x || row.to.y != row.from.y) {
      window.ClickCell(row.to.x, row.to.y, MouseClick::WithShift);
    }
    window.Press(row.paste);
    EXPECT_EQ(window.StatusText(), row.status) << (row.paste.ctrl ? "Ctrl+V" : "Shift+Insert");
  }
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), Counting.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("102"));
}

TEST(clipboard_test, cut_delete_and_ctrl_enter_change_the_whole_selection) {
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  WidthTable expected = Counting;

  window.ClickCell(1, 1);
  window.ClickCell(2, 2, MouseClick::WithShift);
  window.Press(Ctrl('X'));
  EXPECT_EQ(ClipboardText(), L"0\t1\r\n100\t101\r\n");
  for (int group : {0, 1}) {
    for (int layer : {0, 1}) expected.At(group, layer) = -1;
  }

  window.DragCells(4, 1, 4, 3);
  window.Press(VK_DELETE);
  for (int group : {0, 1, 2}) expected.At(group, 3) = -1;

  // The value typed into the range's current cell goes into every cell of the range.
  window.ClickCell(3, 2);
  window.Press(Shift(VK_RIGHT));
  window.Press(Shift(VK_DOWN));
  window.Type(L"35");
  window.Screenshot("typed_in_range");
  window.Press(Ctrl(VK_RETURN));
  for (int group : {1, 2}) {
    for (int layer : {2, 3}) expected.At(group, layer) = 35;
  }
  window.Screenshot();
  EmptyClipboardNow();
  window.Press(Ctrl('A'));
  window.Press(Ctrl('C'));
  EXPECT_EQ(ClipboardText(), BlockText(expected));
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), expected.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("35"));
}

}  // namespace
}  // namespace guitest
