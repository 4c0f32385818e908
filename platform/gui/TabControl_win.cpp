// The tab strip. The system sends TCN_SELCHANGING and TCN_SELCHANGE only for the user's own
// switch, never for TCM_SETCURSEL, which is just what the events promise.
//
// The tab control is the parent of the controls on its page, so their notifications (an edit
// box's colours, a label's background) come to it; its object hands them on to theirs.
//
// The system's tab control class asks for a whole repaint, children and all, whenever the
// control's size changes (CS_HREDRAW, CS_VREDRAW). The control invalidates itself on WM_SIZE
// anyway, and the controls on the page, which clip it out (WS_CLIPCHILDREN), keep their place and
// their pixels: without the two styles a resize of the window no longer repaints every label
// there, each of which paints the page behind it first. The class is the program's own copy, and
// this is its only tab control.
//
// One tooltip covers the whole strip and asks for the text of the tab under the mouse; it is
// taken down when the mouse moves on to another tab, so that the next one asks again. (The
// control's own TCS_TOOLTIPS would send its questions to the page's parent, past this object.)
#include "platform/gui/TabControl.h"

namespace gui {

namespace {

// TCS_FIXEDWIDTH with one line of tabs: the row scrolls instead of wrapping. TCS_FOCUSNEVER: a
// click switches the table and leaves the keys where they were, as a spreadsheet's sheet tabs do;
// on the strip Enter would press the window's default button.
constexpr DWORD TabStyle = TCS_TABS | TCS_SINGLELINE | TCS_FIXEDWIDTH | TCS_FOCUSNEVER |
                           WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// Pixels at 96 DPI at each end of the row of tabs: the frame and the selected tab's bulge.
constexpr int TabRowMargin = 4;

}  // namespace

TabControl::TabControl(HWND parent, const Bounds& bounds, const std::vector<std::u16string>& tabs,
                       int tabWidth, int id)
    : tabWidth_(tabWidth) {
  CreateChild(WC_TABCONTROLW, u"", TabStyle, WS_EX_CONTROLPARENT, parent, bounds, id);
  for (size_t i = 0; i < tabs.size(); ++i) {
    std::u16string text = tabs[i];
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(WideText(text));
    SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  FixTabWidth();
  const ULONG_PTR classStyle = GetClassLongPtrW(hwnd_, GCL_STYLE);
  SetClassLongPtrW(hwnd_, GCL_STYLE,
                   static_cast<LONG_PTR>(classStyle & ~static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW)));
  tooltip_ = std::make_unique<Tooltip>(hwnd_, [this] {
    const int tab = TabUnderMouse();
    return (tab >= 0 && onTabHint) ? onTabHint(tab) : std::u16string();
  });
}

// The row from the first tab's left edge to the last one's right edge, wherever the row is scrolled
// to, and a margin at each end for the frame and for the selected tab, which stands out beyond
// its neighbours.
int TabControl::WholeRowWidth() const {
  const auto count = static_cast<int>(SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0));
  RECT first{};
  RECT last{};
  if (count <= 0 || !SendMessageW(hwnd_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)) ||
      !SendMessageW(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                    reinterpret_cast<LPARAM>(&last))) {
    return 0;
  }
  return last.right - first.left + 2 * ScaleForDpi(TabRowMargin, dpi_);
}

int TabControl::Index() const { return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

void TabControl::SetIndex(int index) { SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0); }

void TabControl::SelectNext(bool forward) {
  const int count = static_cast<int>(SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;
  const int current = Index() < 0 ? 0 : Index();
  const int next = (current + (forward ? 1 : count - 1)) % count;
  if (onChanging) onChanging();
  SetIndex(next);
  if (onChange) onChange();
}

void TabControl::SetFont(HFONT font) {
  Control::SetFont(font);
  FixTabWidth();
}

void TabControl::SetDpi(int dpi) {
  dpi_ = dpi;
  FixTabWidth();
  tooltip_->SetDpi(dpi);
}

int TabControl::TabUnderMouse() const {
  TCHITTESTINFO hit = {};
  if (!GetCursorPos(&hit.pt) || !ScreenToClient(hwnd_, &hit.pt)) return -1;
  return static_cast<int>(SendMessageW(hwnd_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int TabControl::TabAt(LPARAM clientPoint) const {
  TCHITTESTINFO hit = {};
  hit.pt = {static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
  return static_cast<int>(SendMessageW(hwnd_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void TabControl::OnMouseMove() {
  const int tab = TabUnderMouse();
  if (tab == hintTab_ || !tooltip_) return;
  hintTab_ = tab;
  tooltip_->Pop();
}

bool TabControl::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.code == TCN_SELCHANGING) {
    if (onChanging) onChanging();
    result = FALSE;  // the switch is always allowed
    return true;
  }
  if (header.code == TCN_SELCHANGE) {
    if (onChange) onChange();
    result = 0;
    return true;
  }
  return false;
}

// A height of 0 leaves the tabs as high as the control works out for its font.
void TabControl::FixTabWidth() {
  SendMessageW(hwnd_, TCM_SETITEMSIZE, 0, MAKELPARAM(ScaleForDpi(tabWidth_, dpi_), 0));
}

// The control switches on the button's press (TCN_SELCHANGING and TCN_SELCHANGE come while it
// handles WM_LBUTTONDOWN), so the click is reported once the press has been handled.
LRESULT TabControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) OnMouseMove();
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const bool onTab = TabAt(lParam) >= 0;
    const LRESULT pressed = Control::HandleMessage(message, wParam, lParam);
    if (onTab && onClick) onClick();
    return pressed;
  }
  LRESULT result = 0;
  if (RouteToChild(message, wParam, lParam, result)) return result;
  return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace gui
