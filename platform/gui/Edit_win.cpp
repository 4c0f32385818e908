// The one-line edit box.
#include "platform/gui/Edit.h"

#include <commctrl.h>

namespace gui {

Edit::Edit(HWND parent, const Bounds& bounds, const std::u16string& text, int id) {
  CreateChild(WC_EDITW, text, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent,
              bounds, id);
}

void Edit::OnCommand(WORD code) {
  if (code == EN_KILLFOCUS && onExit) onExit();
}

// The form's message loop hands Enter to the box only when the box asks for it; the box then
// takes the key itself, and swallows its character, which a one-line edit would beep at.
LRESULT Edit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      const LRESULT code = Control::HandleMessage(message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (onEnter && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        return code | DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && onEnter) {
        onEnter();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\r' && onEnter) return 0;
      break;
    default:
      break;
  }
  return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace gui
