// A tooltip for one control, whose text is asked for each time it is about to show, so that it
// says what holds at that moment (the table shown now, the tab under the mouse).
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Control.h"

namespace gui {

class Tooltip : public Control {
 public:
  // tool: the control the tip belongs to, as a whole. An empty text shows no tip. The system asks
  // for the text through the tool's parent, which hands the notification on to this object.
  Tooltip(HWND tool, std::function<std::u16string()> text);

  // Takes the tip down, so that the next rest of the mouse asks for the text again.
  void Pop();
  // Wide lists wrap at a width that grows with the DPI.
  void SetDpi(int dpi) override;
  bool OnNotify(const NMHDR& header, LRESULT& result) override;

 private:
  std::function<std::u16string()> text_;
  std::u16string shown_;  // the text while it is shown: the system reads it after the answer
};

}  // namespace gui
