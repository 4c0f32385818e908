// The main window's frame: a dialog-like top-level window that can be resized and maximised (the
// program's other top-level window, the preview, is an ImageWindow that this form owns). It
// owns the keyboard rules of a dialog (Tab order, Enter for the default button, Escape for the
// cancel button) and ends the message loop when it is destroyed. Its default client size is given
// at 96 DPI and is also its smallest; its size follows the DPI of the display it is on: when that
// changes, it keeps its client size in 96-DPI pixels, scaled anew, and tells its owner to lay out
// its controls.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/Control.h"

namespace gui {

class Button;

class Form : public ContainerWindow {
 public:
  // A hidden window whose client area is clientWidth x clientHeight at 96 DPI, scaled to the DPI
  // of its display: its default size and the smallest that the user or anyone else can give it.
  Form(const std::u16string& caption, int clientWidth, int clientHeight, COLORREF background,
       int iconResource);

  // The DPI that the window is laid out for.
  int Dpi() const { return dpi_; }
  // After the window took the size of a new DPI: the owner scales its controls and fonts to it.
  std::function<void(int dpi)> onDpiChanged;
  // After the client area changed its size (not while minimised): the owner lays out its controls
  // for it. Also after onDpiChanged, with the new size.
  std::function<void(int width, int height)> onResize;

  std::function<void()> onShow;   // once, before the window first appears
  // A message bound for the form or one of its controls, before the form's keyboard rules; true
  // when used (a shortcut of the program's, the wheel passed on to another window).
  std::function<bool(const MSG&)> onMessage;
  // An item of the window's system menu (id a multiple of 16 below 0xF000), and the handler of
  // the items: true when it was one of ours.
  void AddSystemMenuItem(UINT id, const std::u16string& text);
  std::function<bool(UINT id)> onSystemCommand;
  // After the keyboard focus moved to another of the window's controls (a child window of one of
  // them, like the grid's cell editor, counts as that window), or away from the window
  // (nullptr).
  std::function<void(HWND focus)> onFocusChange;
  // Before every closing: false keeps the window open (the user thought better of it).
  std::function<bool()> onCloseQuery;
  std::function<void()> onClose;  // once, on the first closing; the window still exists then
  // Work left for after the message being handled: RequestDeferred asks for one call of
  // onDeferred from the message queue, however often it is asked before that call comes (so a
  // user action that changes a text several times shows it once). Modal loops (a message box, a
  // menu) deliver it too.
  std::function<void()> onDeferred;
  void RequestDeferred();

  // Runs onShow on the first call, then shows the window as showCommand (SW_...) says.
  void Show(int showCommand);
  // Closes the window as the close box does.
  void Close();

  // Left and top of the window rectangle in screen pixels. Any position is taken as it is, even
  // off every screen. While minimised or maximised, the position the window will return to (its
  // restored rectangle). A position on a display of another DPI scales the window to it, keeping
  // the top left corner.
  int Left() const;
  int Top() const;
  void SetPosition(int left, int top);

  // The client size in pixels now.
  SIZE ClientSize() const;
  // The client size of the restored rectangle, in pixels at 96 DPI: the size the window has, or
  // returns to when it is maximised or minimised.
  SIZE RestoredClientSize() const;
  bool Maximised() const;
  // The largest client size that fits the work area of the window's display, in its pixels.
  SIZE WorkAreaClientSize() const;
  // The largest client size that the work area leaves right of and below the window's top left
  // corner where it is now, in its pixels; less than nothing on a side where the corner lies
  // beyond the work area.
  SIZE RoomClientSize() const;
  // Gives the client area width x height pixels (of the window's DPI), keeping the top left
  // corner; never less than the default size.
  void SetClientSize(int width, int height);
  // The first Show maximises the window (unless it is shown minimised or hidden).
  void MaximiseOnShow(bool maximise) { maximiseOnShow_ = maximise; }

  // The buttons that Enter and Escape press (IDOK and IDCANCEL); the default button is drawn so.
  void SetDefaultButton(Button* button);
  void SetCancelButton(Button* button) { cancelButton_ = button; }
  // The controls that Tab and Shift+Tab visit, in order; a control that holds others (the tab
  // strip) takes the focus itself before its children do.
  void SetTabOrder(std::vector<HWND> order) { tabOrder_ = std::move(order); }
  // The control that has the focus when the window is first activated; the first of the Tab
  // order when none is set.
  void SetFirstFocus(HWND control) { firstFocus_ = control; }

  // Called by a push button when it gains or loses the focus: as in a dialog, the focused push
  // button looks like the default button, and Enter presses it.
  void PushButtonFocusChanged(Button& button, bool focused);

  // Called by the control layer when one of the form's windows gains or loses the focus: to is
  // the window that has it now (or will have it at once), nullptr or a window of another form
  // when the form has none.
  void FocusMoved(HWND to);

  // The dialog keys for a message bound for this window; true when the message was used.
  bool PreTranslateMessage(MSG& message);

  // The form that a window belongs to; nullptr when it is not inside one.
  static Form* Of(HWND hwnd);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool HandleTab(const MSG& message);
  bool HandleEnter();
  bool SelectNextTab(bool forward);
  void MoveFocus(bool forward);
  void FocusFirst();
  int TabOrderIndexOf(HWND hwnd) const;
  void OnCommandWithoutControl(WORD id);
  void OnClose();
  void OnActivate(bool active);
  void SetIcons();
  // The restored window rectangle in screen pixels.
  RECT RestoredRect() const;
  SIZE FrameThickness() const;      // what the frame adds to the client area, each way
  SIZE SmallestClientSize() const;  // the default size at the window's DPI
  // The smallest window rectangle's size, for WM_GETMINMAXINFO.
  void OnGetMinMaxInfo(MINMAXINFO& info) const;
  // Lays the window out for dpi: its client size kept in 96-DPI pixels, from the top left corner
  // of suggested (the rectangle that the system proposes with WM_DPICHANGED) or of the window,
  // then the controls through onDpiChanged and onResize.
  void ChangeDpi(int dpi, const RECT* suggested);
  // The window rectangle's size at 0, 0 around a client area of width x height at 96 DPI.
  RECT FrameForDpi(int dpi, int width, int height) const;

  Button* defaultButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  std::vector<HWND> tabOrder_;
  HWND savedFocus_ = nullptr;  // the focused control while the window is inactive
  HWND firstFocus_ = nullptr;
  bool shown_ = false;
  bool closing_ = false;
  bool maximiseOnShow_ = false;
  bool deferredPending_ = false;  // a DeferredMessage is in the queue
  bool changingDpi_ = false;  // the sizes of the old DPI do not count while the new one is applied
  int clientWidth_ = 0;  // the default and smallest client size, at 96 DPI
  int clientHeight_ = 0;
  int dpi_ = LayoutDpi;
  int iconResource_ = 0;
};

// Runs the message loop until the form has been destroyed; returns the exit code.
int RunMessageLoop(Form& form);

}  // namespace gui
