// Edit boxes. The memo is a multi-line edit control, which asks for every key (DLGC_WANTALLKEYS)
// so that a dialog would let it have Enter and Escape; a read-only text has no use for them, so
// its object takes that back and the form's default and cancel buttons keep working.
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

// ES_AUTOHSCROLL without WS_HSCROLL is what turns word wrap off in a multi-line edit.
Memo::Memo(HWND parent, const Bounds& bounds, const std::u16string& text, int id,
           COLORREF background)
    : background_(MakeSolidBrush(background)), colour_(background) {
  CreateChild(WC_EDITW, text,
              ES_LEFT | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL,
              WS_EX_CLIENTEDGE, parent, bounds, id);
}

// A read-only edit asks with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
HBRUSH Memo::OnColor(HDC dc) {
  SetBkColor(dc, colour_);
  return background_.Get();
}

LRESULT Memo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Control::HandleMessage(message, wParam, lParam);
  if (message != WM_GETDLGCODE) return result;
  return result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
}

}  // namespace gui
