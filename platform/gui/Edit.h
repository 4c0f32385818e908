// The one-line edit box.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Control.h"

namespace gui {

// One line of text that scrolls sideways as the user types; Text() and SetText() give its content.
class Edit : public Control {
 public:
  Edit(HWND parent, const Bounds& bounds, const std::u16string& text, int id);

  // Enter in the box; while set, Enter no longer presses the form's default button.
  std::function<void()> onEnter;
  std::function<void()> onExit;  // the box lost the focus

  void OnCommand(WORD code) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace gui
