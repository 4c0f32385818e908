// The one-line edit box and the read-only multi-line text.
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

// Read-only lines with a vertical scroll bar and without word wrap, on a background colour of its
// own. Tab skips it; when the user clicks into it, Tab, Enter and Escape still act for the form.
class Memo : public Control {
 public:
  Memo(HWND parent, const Bounds& bounds, const std::u16string& text, int id, COLORREF background);

  HBRUSH OnColor(HDC dc) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:

  OwnedBrush background_;
  COLORREF colour_ = 0;
};

}  // namespace gui
