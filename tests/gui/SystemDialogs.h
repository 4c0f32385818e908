// The kinds of system dialog that k805 opens: the confirmation box of the fill buttons, the
// question asked on closing with edits, and the file-open dialog of the JWF import. All are
// top-level windows of class #32770 that belong to k805's process.
#pragma once

#include <windows.h>

#include <string>

namespace guitest {

class K805Window;

// Waits for a dialog of k805's process other than its main window; throws when none comes.
HWND WaitForDialog(const K805Window& window, const std::wstring& what);
// Waits until dialog has gone and k805's window takes input again (or has closed); throws, with
// the text of any box that it opened meanwhile (such as "file not found"), when it stays.
void WaitForDialogToClose(const K805Window& window, HWND dialog);

struct ConfirmationBox {
  HWND handle = nullptr;
  std::wstring caption;
  std::wstring text;        // the message
  bool hasYes = false;
  bool hasNo = false;
  bool hasCancel = false;
  bool hasOther = false;    // any button besides Yes, No and Cancel
  POINT offCentre{};        // of the box's middle from the middle of the screen's work area
};

enum class Reply { Yes, No, Cancel };
enum class AnswerBy { Click, Key };  // a click on the button, or its key: Y, N, Escape

ConfirmationBox WaitForConfirmation(const K805Window& window);
void Answer(K805Window& window, const ConfirmationBox& box, Reply reply, AnswerBy by);

struct OpenDialog {
  HWND handle = nullptr;
  std::wstring caption;
  std::wstring fileName;    // what the file-name box proposes
  std::wstring filter;      // the file-type box's entry
  bool readOnlyBoxShown = false;
};

OpenDialog WaitForOpenDialog(const K805Window& window);
// Types name into the file-name box in place of what it holds, presses Enter and waits until the
// dialog has accepted it.
void ChooseFile(K805Window& window, const OpenDialog& dialog, const std::wstring& name);
void CancelDialog(K805Window& window, const OpenDialog& dialog);

}  // namespace guitest
