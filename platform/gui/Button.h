// A push button. Which button Enter and Escape press is the form's business (Form.h).
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Control.h"

namespace gui {

class Button : public Control {
 public:
  Button(HWND parent, const Bounds& bounds, const std::u16string& caption, int id);

  std::function<void()> onClick;

  // Does what a click with the mouse does.
  void Click();
  // Draws the button with or without the thick frame of the default button.
  void ShowAsDefault(bool asDefault);

  void OnCommand(WORD code) override;
  HBRUSH OnColor(HDC dc) override;
};

}  // namespace gui
