// Our small Win32 control layer: the base of every control, and the window of our own class that
// holds controls (the form and the panels). Each control is an object that keeps its window handle;
// messages become typed events (onClick, onChanging, onChange, onShow, onClose) on the objects.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/grid/Scaling.h"
#include "platform/gui/GdiObjects.h"

namespace gui {

// Our texts are UTF-16 like the system's; these only change the character type.
inline const wchar_t* WideText(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline std::u16string FromWide(const wchar_t* text, size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}
// The text of any window, ours or a system control inside ours (the grid's EDIT).
std::u16string WindowTextOf(HWND hwnd);

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return hwnd_; }
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  virtual void SetFont(HFONT font);
  void Focus();
  // Moves and sizes the control in its parent's client area.
  void Place(const Bounds& bounds);
  // Moves it and keeps its size (a label that takes the size of its text).
  void MoveTo(int x, int y);
  // The DPI that the control's own sizes are scaled to (Scaling.h); the window sets it on every
  // control when it is laid out, before the control's font. Most controls take their sizes from
  // their rectangle and their font alone.
  virtual void SetDpi(int /*dpi*/) {}

  // The object behind a window made by this layer; nullptr for any other window.
  static Control* FromHandle(HWND hwnd);

  // What a parent passes on from the system for this control: the WM_COMMAND notification code,
  // WM_NOTIFY (true when handled, with the result), and WM_CTLCOLOR* (nullptr: system colours).
  virtual void OnCommand(WORD /*code*/) {}
  virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual HBRUSH OnColor(HDC /*dc*/) { return nullptr; }

  // The solid brush of this window's background, for children that show through to it; nullptr
  // when the window paints its background some other way (the tab control).
  virtual HBRUSH BackgroundBrush() const { return nullptr; }

 protected:
  Control() = default;
  // Creates a window of a system class as a child of parent and attaches this object to it;
  // throws when the system cannot create it.
  void CreateChild(const wchar_t* className, const std::u16string& text, DWORD style,
                   DWORD exStyle, HWND parent, const Bounds& bounds, int id);
  // Creates a window of our own class className (registered on first use, with classStyle) with
  // this object: its messages go to HandleMessage through the one window procedure of all our own
  // windows. Throws when the system cannot create it.
  void CreateOwnWindow(const wchar_t* className, UINT classStyle, const std::u16string& text,
                       DWORD style, DWORD exStyle, HWND parent, const Bounds& bounds, int id);
  // The messages of this object's window. By default the system's handling: the control's own
  // procedure for a system control, DefWindowProc for a window of our own class.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Attaches this object to a system control created elsewhere (a tooltip): its messages come to
  // HandleMessage first, until the window ends.
  void Attach(HWND hwnd);

  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK OwnWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SystemControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Enters the window in the table of objects, or takes it out as it ends (WM_NCDESTROY).
  void Register(HWND hwnd);
  void Detach();

  // The system control's own procedure, which ours stands in front of; nullptr for our own windows.
  WNDPROC controlProc_ = nullptr;
};

// Moves and sizes children of one parent together, as Place does each: the system then redraws
// once for all of them. A child given its current rectangle is left alone.
struct Placement {
  Control* control = nullptr;
  Bounds bounds;
};
void PlaceTogether(const std::vector<Placement>& placements);

// Hands the notifications that a parent receives for its children (WM_COMMAND, WM_NOTIFY,
// WM_CTLCOLOR*) to the child's object. True when the child handled it; result is the answer.
bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Makes a child look transparent: paints its parent's background into dc and returns the brush
// for the rest (the parent's own brush, or the hollow brush when the parent was painted).
HBRUSH ShowParentBackground(HWND child, HDC dc);

// A window of our own class that holds controls: the form and the panels.
class ContainerWindow : public Control {
 public:
  ~ContainerWindow() override;
  HBRUSH BackgroundBrush() const override { return background_.Get(); }

 protected:
  explicit ContainerWindow(COLORREF background);
  // Creates a window of our class className (registered on first use) with this object; throws
  // when the system cannot create it.
  void CreateOwn(const wchar_t* className, const std::u16string& text, DWORD style, DWORD exStyle,
                 HWND parent, const Bounds& bounds, int id);
  // Routes the children's notifications, paints the background, leaves the rest to the system.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillBackground(HDC dc) const;

  OwnedBrush background_;
};

}  // namespace gui
