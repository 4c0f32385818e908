// Edit boxes. The memo is a multi-line edit control, which asks for every key (DLGC_WANTALLKEYS)
// so that a dialog would let it have Enter and Escape; a read-only text has no use for them, so a
// subclass takes that back and the form's default and cancel buttons keep working.
#include "platform/gui/Edit.h"

#include <commctrl.h>

namespace gui {

namespace {

constexpr UINT_PTR MemoSubclassId = 1;

}  // namespace

Edit::Edit(HWND parent, const Bounds& bounds, const std::u16string& text, int id) {
  CreateChild(WC_EDITW, text, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent,
              bounds, id);
}

// ES_AUTOHSCROLL without WS_HSCROLL is what turns word wrap off in a multi-line edit.
Memo::Memo(HWND parent, const Bounds& bounds, const std::u16string& text, int id,
           COLORREF background)
    : background_(CreateSolidBrush(background)), colour_(background) {
  CreateChild(WC_EDITW, text,
              ES_LEFT | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL,
              WS_EX_CLIENTEDGE, parent, bounds, id);
  SetWindowSubclass(hwnd_, &Memo::SubclassProc, MemoSubclassId, 0);
}

Memo::~Memo() {
  if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &Memo::SubclassProc, MemoSubclassId);
  DeleteObject(background_);
}

// A read-only edit asks with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
HBRUSH Memo::OnColor(HDC dc) {
  SetBkColor(dc, colour_);
  return background_;
}

LRESULT CALLBACK Memo::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR /*data*/) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &Memo::SubclassProc, id);
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  if (message != WM_GETDLGCODE) return result;
  return result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
}

}  // namespace gui
