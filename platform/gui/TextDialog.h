// A small modal dialog of our own for editing a text file's lines: a note above, a multi-line box
// with the text, a line for what is wrong, OK and Cancel. Enter in the box is a new line (and an
// input method's Enter only ends its conversion), so only the OK button or Alt+O accepts; Escape
// and the close box cancel. OK hands the text to a check, which may keep the dialog open.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace gui {

// Why the text was not taken: said on the dialog's message line, the box's line `line` (from 1;
// 0 for none) selected and brought into view.
struct TextRefusal {
  std::u16string message;
  int line = 0;
};

struct TextDialogOptions {
  std::u16string caption;
  std::u16string note;      // above the box, up to three lines
  std::u16string fontFace;  // of every control, at 9 points of the display
};

// The box's text when OK is pressed: nullopt takes it and closes the dialog.
using TextCheck = std::function<std::optional<TextRefusal>(const std::u16string& text)>;

// Shows the dialog, modal to owner and centred on it, with text in the box (lines ended by CR
// LF). True when it closed by OK; text is then what the box held.
bool EditTextModal(HWND owner, const TextDialogOptions& options, std::u16string& text,
                   const TextCheck& check);

// The controls' identifiers, which the window tests find them by.
enum TextDialogId : int {
  TextDialogNoteId = 1001,
  TextDialogBoxId = 1002,
  TextDialogMessageId = 1003,
};

}  // namespace gui
