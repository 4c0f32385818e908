// A row of tabs over one page that all tabs share: the controls on the page are the tab control's
// children and stay the same whichever tab is selected; the program shows other content on a
// switch. The row stays one line and scrolls with arrow buttons when the tabs do not fit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Control.h"
#include "platform/gui/Tooltip.h"

namespace gui {

class TabControl : public Control {
 public:
  // tabWidth: in the pixels of 96 DPI, scaled to the DPI set by SetDpi.
  TabControl(HWND parent, const Bounds& bounds, const std::vector<std::u16string>& tabs,
             int tabWidth, int id);

  // Only a switch made by the user (mouse, arrow keys, Ctrl+Tab) runs these; SetIndex runs neither.
  std::function<void()> onChanging;  // before the switch; the old tab is still selected
  std::function<void()> onChange;    // after it
  // After a click of the mouse on a tab, and after the switch it made. A click never takes the
  // focus: it stays where it was, and the keyboard reaches the strip only by the Tab key.
  std::function<void()> onClick;
  // The tooltip of the tab at index (0 first) while the mouse rests on it; empty for none.
  std::function<std::u16string(int index)> onTabHint;

  // The width the strip needs to show every tab, without its scroll arrows.
  int WholeRowWidth() const;
  int Index() const;
  void SetIndex(int index);
  // Switches to the next (or previous) tab as the user does, with both events.
  void SelectNext(bool forward);

  // The tabs' height follows the font, so their fixed width is set again with it.
  void SetFont(HFONT font) override;
  void SetDpi(int dpi) override;
  bool OnNotify(const NMHDR& header, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FixTabWidth();
  int TabUnderMouse() const;
  void OnMouseMove();
  int TabAt(LPARAM clientPoint) const;

  int tabWidth_ = 0;  // at 96 DPI
  int dpi_ = LayoutDpi;
  std::unique_ptr<Tooltip> tooltip_;
  int hintTab_ = -1;  // the tab the tooltip speaks of, -1 for none
};

}  // namespace gui
