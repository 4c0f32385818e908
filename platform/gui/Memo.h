// The read-only multi-line text.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/Control.h"
#include "platform/gui/GdiObjects.h"

namespace gui {

// Read-only lines with a vertical scroll bar and without word wrap, on a background colour of its
// own, drawn by a window of our own class. It never takes the focus, so Tab skips it and Enter
// and Escape stay the form's; the scroll bar and the mouse wheel scroll it. (A read-only edit
// control would do the same, but under Wine it works out the layout of every line it shows each
// time it paints, and draws its scroll bar twice when it is resized: the help text cost a third
// of every step of a resize of the window.)
class Memo : public Control {
 public:
  Memo(HWND parent, const Bounds& bounds, const std::u16string& text, int id, COLORREF background);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int VisibleLines() const;
  // The scroll bar for the lines and the room now; redraw false where the frame is painted anew
  // anyway.
  void UpdateScrollBar(bool redraw);
  void ScrollTo(int top);
  void OnScroll(WORD code);
  void OnWheel(int delta);
  void Paint();
  void FitLines();

  OwnedBrush background_;
  HFONT font_ = nullptr;
  std::vector<int> spacing_;  // each line's extra pixels between letters: 0, or less to fit
  std::vector<std::u16string> lines_;
  int lineHeight_ = 1;
  int margin_ = 1;   // left of the text, in pixels
  int top_ = 0;
  int shownLines_ = 0;  // the whole lines the window had room for when last sized
  int wheel_ = 0;    // wheel turns not yet a whole line
};

}  // namespace gui
