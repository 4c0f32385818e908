// Where the keyboard is in the main window, and what the status line says of it. The table (the
// grid) is where the keys belong; the drafter reaches the other controls only with the Tab key,
// and on a check box or the tab strip Enter presses OK, so the status line says so there.
#pragma once

#include <string>

// The control that has the keyboard focus, by what Enter does there.
enum class TKeysPlace {
  Table,     // the grid and its cell editor: Enter commits and moves down
  Comment,   // the comment box: Enter goes to the table
  TabStrip,  // Enter presses OK
  KindBox,   // a check box of the element kinds: Enter presses OK
  Button,    // Enter presses the button itself
  Elsewhere, // no control of the window (another window is active)
};

// The note for the status line while the keys are at place; empty where Enter does what the
// drafter sees (the table, the comment box, a focused button).
std::u16string KeysHint(TKeysPlace place);

// The status line: the keys' note first, then text (a note or the counts of the current cell).
std::u16string StatusLineText(const std::u16string& keysHint, const std::u16string& text);
