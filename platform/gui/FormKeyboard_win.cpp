// The form's keyboard rules and the message loop.
//
// The form is an ordinary window, not a dialog, so the dialog manager's keyboard rules come from
// IsDialogMessageW in the loop: Enter for the default button, Escape for the cancel button, the
// "&" mnemonics of the buttons. Tab is ours: the dialog manager never stops on a window that holds
// other controls (WS_EX_CONTROLPARENT), but our tab strip takes the focus itself before the comment
// box and the grid on its page do.
#include "platform/gui/Form.h"

#include "platform/gui/Button.h"
#include "platform/gui/TabControl.h"

namespace gui {

namespace {

bool CanTakeFocus(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

void FocusAsDialogDoes(HWND hwnd) {
  SetFocus(hwnd);
  // An edit box entered with Tab has its whole text selected, as in a dialog.
  if (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
  }
}

}  // namespace

bool Form::PreTranslateMessage(MSG& message) {
  if (!hwnd_ || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))) return false;
  if (onMessage && onMessage(message)) return true;
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && HandleTab(message)) return true;
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && HandleEnter()) return true;
  return IsDialogMessageW(hwnd_, &message) != 0;
}

bool Form::HandleTab(const MSG& message) {
  if (GetKeyState(VK_MENU) < 0) return false;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  if (GetKeyState(VK_CONTROL) < 0 && SelectNextTab(!backwards)) return true;
  HWND focus = GetFocus();
  const LRESULT wanted =
      focus ? SendMessageW(focus, WM_GETDLGCODE, message.wParam,
                           reinterpret_cast<LPARAM>(&message))
            : 0;
  if (wanted & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) return false;
  MoveFocus(!backwards);
  return true;
}

// Enter presses the focused push button, whichever it is, as in a dialog.
bool Form::HandleEnter() {
  auto* button = dynamic_cast<Button*>(Control::FromHandle(GetFocus()));
  if (!button) return false;
  button->Click();
  return true;
}

// Ctrl+Tab and Ctrl+Shift+Tab switch the tab strip that holds the focus, as the user's switch.
bool Form::SelectNextTab(bool forward) {
  for (HWND hwnd = GetFocus(); hwnd && hwnd != hwnd_; hwnd = GetParent(hwnd)) {
    if (auto* tabs = dynamic_cast<TabControl*>(Control::FromHandle(hwnd))) {
      tabs->SelectNext(forward);
      return true;
    }
  }
  return false;
}

void Form::MoveFocus(bool forward) {
  const int count = static_cast<int>(tabOrder_.size());
  const int current = TabOrderIndexOf(GetFocus());
  for (int step = 1; step <= count; ++step) {
    int index = 0;
    if (current < 0) {
      index = forward ? step - 1 : count - step;
    } else {
      index = (current + (forward ? step : count - step)) % count;
    }
    if (!CanTakeFocus(tabOrder_[static_cast<size_t>(index)])) continue;
    FocusAsDialogDoes(tabOrder_[static_cast<size_t>(index)]);
    SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    return;
  }
}

void Form::FocusFirst() {
  if (firstFocus_ && CanTakeFocus(firstFocus_)) {
    SetFocus(firstFocus_);
    return;
  }
  for (HWND hwnd : tabOrder_) {
    if (!CanTakeFocus(hwnd)) continue;
    SetFocus(hwnd);
    return;
  }
}

// The place in the Tab order of a window or of the nearest of its parents that has one (the
// grid's in-place edit box counts as the grid).
int Form::TabOrderIndexOf(HWND hwnd) const {
  for (; hwnd && hwnd != hwnd_; hwnd = GetParent(hwnd)) {
    for (size_t i = 0; i < tabOrder_.size(); ++i) {
      if (tabOrder_[i] == hwnd) return static_cast<int>(i);
    }
  }
  return -1;
}

// The form itself only passes the focus on to one of its controls, which reports it then.
void Form::FocusMoved(HWND to) {
  if (to == hwnd_ || !onFocusChange) return;
  onFocusChange((to && IsChild(hwnd_, to)) ? to : nullptr);
}

int RunMessageLoop(Form& form) {
  MSG message = {};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 1;
    bool used = false;
    try {
      used = form.PreTranslateMessage(message);
    } catch (...) {
      used = true;  // a handler reached from the keyboard failed; the key is spent
    }
    if (used) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace gui
