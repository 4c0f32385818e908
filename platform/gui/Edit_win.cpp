// Edit boxes. The memo is a multi-line edit control, which asks for every key (DLGC_WANTALLKEYS)
// so that a dialog would let it have Enter and Escape; a read-only text has no use for them, so a
// subclass takes that back and the form's default and cancel buttons keep working.
#include "platform/gui/Edit.h"

#include <commctrl.h>

namespace gui {

namespace {

constexpr UINT_PTR MemoSubclassId = 1;
constexpr UINT_PTR EditSubclassId = 2;

}  // namespace

Edit::Edit(HWND parent, const Bounds& bounds, const std::u16string& text, int id) {
  CreateChild(WC_EDITW, text, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent,
              bounds, id);
  SetWindowSubclass(hwnd_, &Edit::SubclassProc, EditSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Edit::~Edit() {
  if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &Edit::SubclassProc, EditSubclassId);
}

void Edit::OnCommand(WORD code) {
  if (code == EN_KILLFOCUS && onExit) onExit();
}

// The form's message loop hands Enter to the box only when the box asks for it; the box then
// takes the key itself, and swallows its character, which a one-line edit would beep at.
LRESULT CALLBACK Edit::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR data) {
  auto* self = reinterpret_cast<Edit*>(data);
  switch (message) {
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &Edit::SubclassProc, id);
      break;
    case WM_GETDLGCODE: {
      const LRESULT code = DefSubclassProc(hwnd, message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (self->onEnter && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        return code | DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && self->onEnter) {
        self->onEnter();
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\r' && self->onEnter) return 0;
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// ES_AUTOHSCROLL without WS_HSCROLL is what turns word wrap off in a multi-line edit.
Memo::Memo(HWND parent, const Bounds& bounds, const std::u16string& text, int id,
           COLORREF background)
    : background_(MakeSolidBrush(background)), colour_(background) {
  CreateChild(WC_EDITW, text,
              ES_LEFT | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL,
              WS_EX_CLIENTEDGE, parent, bounds, id);
  SetWindowSubclass(hwnd_, &Memo::SubclassProc, MemoSubclassId, 0);
}

Memo::~Memo() {
  if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &Memo::SubclassProc, MemoSubclassId);
}

// A read-only edit asks with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
HBRUSH Memo::OnColor(HDC dc) {
  SetBkColor(dc, colour_);
  return background_.Get();
}

LRESULT CALLBACK Memo::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR /*data*/) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &Memo::SubclassProc, id);
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  if (message != WM_GETDLGCODE) return result;
  return result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
}

}  // namespace gui
