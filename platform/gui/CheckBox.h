// A check box that the user ticks and clears with a click or the space bar; or a radio button,
// whose state the program sets (a click only reports it).
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Control.h"

namespace gui {

class CheckBox : public Control {
 public:
  CheckBox(HWND parent, const Bounds& bounds, const std::u16string& caption, int id,
           bool radio = false);

  bool Checked() const;
  void SetChecked(bool checked);

  std::function<void()> onClick;  // after the user changed the box
  // After the left button, pressed on the box, was released: on the box (after onClick) or
  // beside it (the box unchanged).
  std::function<void()> onMouseUp;

  void OnCommand(WORD code) override;

  HBRUSH OnColor(HDC dc) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace gui
