// Push buttons. BS_NOTIFY makes the button report gaining and losing the focus, which the form
// needs to move the default button's frame as a dialog does.
#include "platform/gui/Button.h"

#include "platform/gui/Form.h"

namespace gui {

Button::Button(HWND parent, const Bounds& bounds, const std::u16string& caption, int id) {
  CreateChild(WC_BUTTONW, caption, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 0, parent, bounds, id);
}

void Button::Click() {
  if (onClick) onClick();
}

// Some versions of the button take BM_SETSTYLE's word as the whole low half of the style, so the
// other button styles (BS_NOTIFY) are passed along with the new type.
void Button::ShowAsDefault(bool asDefault) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const DWORD type = asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if ((style & BS_TYPEMASK) == type) return;
  const DWORD typeBits = BS_TYPEMASK;
  SendMessageW(hwnd_, BM_SETSTYLE, (style & 0xFFFFu & ~typeBits) | type, TRUE);
}

void Button::OnCommand(WORD code) {
  if (code == BN_CLICKED) {
    Click();
  } else if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
    if (Form* form = Form::Of(hwnd_)) form->PushButtonFocusChanged(*this, code == BN_SETFOCUS);
  }
}

// Only the corners outside a classic button's frame show this colour.
HBRUSH Button::OnColor(HDC dc) { return ShowParentBackground(hwnd_, dc); }

}  // namespace gui
