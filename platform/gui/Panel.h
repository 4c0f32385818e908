// A panel: a plain rectangle in the form's colour that holds controls.
#pragma once

#include "platform/gui/Control.h"

namespace gui {

class Panel : public ContainerWindow {
 public:
  Panel(HWND parent, const Bounds& bounds, COLORREF background, int id);
};

}  // namespace gui
