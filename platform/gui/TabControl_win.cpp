// The tab strip. The system sends TCN_SELCHANGING and TCN_SELCHANGE only for the user's own
// switch, never for TCM_SETCURSEL, which is just what the events promise.
//
// The tab control is the parent of the controls on its page, so their notifications (an edit
// box's colours, a label's background) come to it; a subclass hands them on to their objects.
//
// One tooltip covers the whole strip and asks for the text of the tab under the mouse; it is
// taken down when the mouse moves on to another tab, so that the next one asks again. (The
// control's own TCS_TOOLTIPS would send its questions to the page's parent, past this object.)
#include "platform/gui/TabControl.h"

namespace gui {

namespace {

constexpr UINT_PTR TabSubclassId = 1;

// TCS_FIXEDWIDTH with one line of tabs: the row scrolls instead of wrapping.
constexpr DWORD TabStyle = TCS_TABS | TCS_SINGLELINE | TCS_FIXEDWIDTH | TCS_FOCUSONBUTTONDOWN |
                           WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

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
  SetWindowSubclass(hwnd_, &TabControl::SubclassProc, TabSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  tooltip_ = std::make_unique<Tooltip>(hwnd_, [this] {
    const int tab = TabUnderMouse();
    return (tab >= 0 && onTabHint) ? onTabHint(tab) : std::u16string();
  });
}

TabControl::~TabControl() {
  if (hwnd_ && IsWindow(hwnd_)) {
    RemoveWindowSubclass(hwnd_, &TabControl::SubclassProc, TabSubclassId);
  }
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

LRESULT CALLBACK TabControl::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR data) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &TabControl::SubclassProc, id);
  LRESULT result = 0;
  try {
    if (message == WM_MOUSEMOVE) reinterpret_cast<TabControl*>(data)->OnMouseMove();
    if (RouteToChild(message, wParam, lParam, result)) return result;
  } catch (...) {
    return 0;  // a failing handler must not unwind through the system's frames
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace gui
