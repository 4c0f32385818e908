// Labels are static controls. SS_NOPREFIX shows an "&" as it stands: our labels carry no
// mnemonics, and the status line shows whatever text it is given. A static control is
// transparent to the mouse unless it has SS_NOTIFY (it reads its style on every hit test), so a
// label with a tooltip gets that style when it gets the tooltip.
#include "platform/gui/Label.h"

#include <utility>

namespace gui {

Label::Label(HWND parent, const Bounds& bounds, const std::u16string& caption, int id,
             LabelAlignment alignment, bool autoSize)
    : centred_(alignment == LabelAlignment::Centre), autoSize_(autoSize) {
  const DWORD align = alignment == LabelAlignment::Centre ? SS_CENTER : SS_LEFT;
  CreateChild(WC_STATICW, caption, align | SS_NOPREFIX, 0, parent, bounds, id);
  if (autoSize_) FitToText();
}

void Label::SetCaption(const std::u16string& text) {
  SetText(text);
  if (autoSize_) FitToText();
  // The label shows its parent's background: the part behind the old text is erased too.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void Label::SetCaptionNow(const std::u16string& text) {
  SetCaption(text);
  UpdateWindow(hwnd_);
}

void Label::SetFont(HFONT font) {
  Control::SetFont(font);
  if (autoSize_) FitToText();
}

void Label::SetDpi(int dpi) {
  if (tooltip_) tooltip_->SetDpi(dpi);
}

void Label::SetHint(std::function<std::u16string()> hint) {
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  SetWindowLongPtrW(hwnd_, GWL_STYLE, style | SS_NOTIFY);
  tooltip_ = std::make_unique<Tooltip>(hwnd_, std::move(hint));
}

HBRUSH Label::OnColor(HDC dc) { return ShowParentBackground(hwnd_, dc); }

// A resize keeps the pixels of what stays, and a static control paints only what it gained; the
// text of a centred label moves with its width, so all of it is painted anew (the status line,
// which spans the window).
LRESULT Label::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && centred_) InvalidateRect(hwnd_, nullptr, TRUE);
  return Control::HandleMessage(message, wParam, lParam);
}

void Label::FitToText() {
  const std::u16string text = Text();
  const WindowDc dc(hwnd_);
  if (!dc.Valid()) return;
  const Selection font(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  RECT size = {0, 0, 0, 0};
  DrawTextW(dc.Get(), WideText(text), static_cast<int>(text.size()), &size,
            DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
  SetWindowPos(hwnd_, nullptr, 0, 0, size.right - size.left, size.bottom - size.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace gui
