// Check boxes: BS_AUTOCHECKBOX lets the control keep its own state; the object only reads it.
// Radio buttons are BS_RADIOBUTTON, not the automatic kind, which would move the check among
// its neighbours by itself and take the keys for arrow-key moves.
#include "platform/gui/CheckBox.h"

namespace gui {

CheckBox::CheckBox(HWND parent, const Bounds& bounds, const std::u16string& caption, int id,
                   bool radio) {
  CreateChild(WC_BUTTONW, caption, (radio ? BS_RADIOBUTTON : BS_AUTOCHECKBOX) | WS_TABSTOP, 0,
              parent, bounds, id);
}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::OnCommand(WORD code) {
  if (code == BN_CLICKED && onClick) onClick();
}

// The box holds the mouse from the press to the release and reports the click (BN_CLICKED)
// while it handles the release.
LRESULT CheckBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONUP) return Control::HandleMessage(message, wParam, lParam);
  const bool pressed = GetCapture() == hwnd_;
  const LRESULT released = Control::HandleMessage(message, wParam, lParam);
  if (pressed && onMouseUp) onMouseUp();
  return released;
}

// A check box asks with WM_CTLCOLORSTATIC for the colour behind its text.
HBRUSH CheckBox::OnColor(HDC dc) { return ShowParentBackground(hwnd_, dc); }

}  // namespace gui
