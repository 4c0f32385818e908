// A window of its own beside the program's form that shows a picture the program draws into
// pixels of its own: owned by the form (it closes and minimises with it, and has no taskbar
// button), resizable, crisp at the DPI of its display. It shows without taking the keyboard focus,
// and the middle button and the wheel work on it without taking it either: a drafter goes on
// typing in the form while looking at the picture. A left click activates it, for its keys.
// A row at the top holds the window's bar: check boxes, radio buttons and push buttons. Texts the
// program gives are written over the picture with the window's font.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/CheckBox.h"
#include "platform/gui/Control.h"
#include "platform/gui/Font.h"

namespace gui {

// One control of the bar, placed at left with width, pixels at 96 DPI. Its control id is its
// index in the bar plus 1. A radio button's state is the program's: a click only reports.
struct BarItem {
  enum class Kind { Check, Radio, Push };
  Kind kind = Kind::Check;
  std::u16string caption;
  int left = 0, width = 0;
};

// A text written over the picture: its top-left corner in the picture's pixels.
struct ImageText {
  int x = 0, y = 0;
  std::u16string text;
};

class ImageWindow : public ContainerWindow {
 public:
  // A hidden window owned by owner, with the bar's controls in its top row; its client area is
  // clientWidth x clientHeight at 96 DPI. Throws when the system cannot create it.
  ImageWindow(HWND owner, const std::u16string& caption, std::vector<BarItem> bar,
              int clientWidth, int clientHeight, COLORREF background);
  ~ImageWindow() override;

  // Shows it at its place without activating it, or hides it.
  void ShowInactive();
  void Hide();
  bool Visible() const;
  // The window rectangle's left and top in screen pixels, and the client size at 96 DPI.
  RECT Place() const;
  SIZE ClientSizeAt96() const;
  // Puts the window at left, top with a client area of width x height at 96 DPI (scaled for the
  // DPI of the display there).
  void SetPlace(int left, int top, int width, int height);
  int Dpi() const { return dpi_; }
  // The state of a check box or radio button of the bar, by its index.
  bool Checked(size_t item) const;
  void SetChecked(size_t item, bool checked);
  void EnableItem(size_t item, bool enabled);
  // A text's width and a line's height in pixels, in the font the texts are written in.
  int TextWidth(const std::u16string& text) const;
  int LineHeight() const;
  // The picture changed: it is painted anew once, when the system next paints.
  void Redraw();
  // How many times the picture has been painted; the window tests read it with
  // PaintCountMessage.
  int PaintCount() const { return paintCount_; }
  // What the frame adds to the client area, each way, as the window has it now.
  SIZE FrameThickness() const;
  // The picture's area in client pixels (below the check box's row).
  RECT PictureArea() const;
  // A wheel turned over the picture while another window has the focus: the form passes it on.
  // screen is the cursor's place; true when it was over the picture and used.
  bool TakeWheel(POINT screen, int delta);

  // Asked on every paint for the picture's pixels: width x height of them, 0x00RRGGBB, rows top
  // to bottom; nullptr for none (the area stays white).
  std::function<const uint32_t*(int width, int height)> onPixels;
  // The mouse: the wheel turned (delta in WHEEL_DELTA steps) at a point of the picture's area;
  // the picture dragged by the middle button by dx, dy pixels; the middle button clicked twice.
  std::function<void(int x, int y, int delta)> onWheel;
  std::function<void(int dx, int dy)> onDrag;
  std::function<void()> onMiddleDoubleClick;
  // A key while the window is active; true when used.
  std::function<bool(WPARAM key)> onKey;
  // The texts to write over the picture just painted.
  std::function<std::vector<ImageText>()> onTexts;
  std::function<void(size_t item)> onBar;  // the user clicked a control of the bar
  std::function<void()> onCloseBox;   // the close box or Alt+F4: the owner decides
  std::function<void(int dpi)> onDpiChanged;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LayOut();
  void Paint();
  int Scaled(int pixels) const;

  void CreateBar();
  void WriteTexts(HDC dc, const RECT& area);

  std::vector<BarItem> bar_;
  std::vector<std::unique_ptr<Control>> controls_;  // one for each item of bar_
  std::vector<CheckBox*> boxes_;  // the check boxes and radio buttons among them; null for others
  std::unique_ptr<Font> font_;
  int dpi_ = 96;
  bool dragging_ = false;  // by the middle button
  POINT dragFrom_{};
  int paintCount_ = 0;
};

}  // namespace gui
