// Panels. WS_EX_CONTROLPARENT lets the dialog manager look inside for mnemonics and arrow keys;
// WS_CLIPCHILDREN keeps the panel from painting over its controls.
#include "platform/gui/Panel.h"

namespace gui {

Panel::Panel(HWND parent, const Bounds& bounds, COLORREF background, int id)
    : ContainerWindow(background) {
  CreateOwn(L"k805.Panel", u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
            parent, bounds, id);
}

}  // namespace gui
