// The top-level form: creation, showing, position, closing and the focus across activation. Its
// keyboard rules are in FormKeyboard_win.cpp.
#include "platform/gui/Form.h"

#include <algorithm>

#include "platform/gui/Button.h"
#include "platform/gui/Dpi.h"

namespace gui {

namespace {

const wchar_t* const FormClass = L"k805.Form";
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                            WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

}  // namespace

// Created at the size of 96 DPI where the system puts a new window, then sized for the DPI of the
// display that it landed on, which only the window itself can tell.
Form::Form(const std::u16string& caption, int clientWidth, int clientHeight, COLORREF background,
           int iconResource)
    : ContainerWindow(background),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      iconResource_(iconResource) {
  const RECT frame = FrameForDpi(LayoutDpi, clientWidth_, clientHeight_);
  const Bounds bounds = {CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                         frame.bottom - frame.top};
  CreateOwn(FormClass, caption, FormStyle, FormExStyle, nullptr, bounds, 0);
  dpi_ = WindowDpi(hwnd_);
  const RECT sized = FrameForDpi(dpi_, clientWidth_, clientHeight_);
  SetWindowPos(hwnd_, nullptr, 0, 0, sized.right - sized.left, sized.bottom - sized.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetIcons();
}

RECT Form::FrameForDpi(int dpi, int width, int height) const {
  const RECT client = {0, 0, ScaleForDpi(width, dpi), ScaleForDpi(height, dpi)};
  return WindowRectForClient(client, FormStyle, FormExStyle, dpi);
}

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

RECT Form::RestoredRect() const { return RestoredWindowRect(hwnd_); }

// What the frame adds to the client area, as the window has it now. Wine keeps the frame at the
// system's DPI where AdjustWindowRectExForDpi would scale it, so the window's own frame is measured
// whenever it can be; a minimised window has no client area to measure it by.
SIZE Form::FrameThickness() const {
  RECT window{};
  RECT client{};
  if (IsIconic(hwnd_) || !GetWindowRect(hwnd_, &window) || !GetClientRect(hwnd_, &client)) {
    const RECT frame = FrameForDpi(dpi_, 0, 0);
    return {Width(frame), Height(frame)};
  }
  return {Width(window) - client.right, Height(window) - client.bottom};
}

SIZE Form::ClientSize() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return {client.right, client.bottom};
}

SIZE Form::RestoredClientSize() const {
  SIZE size{};
  if (!IsIconic(hwnd_) && !IsZoomed(hwnd_)) {
    size = ClientSize();
  } else {
    const SIZE frame = FrameThickness();
    const RECT restored = RestoredRect();
    size = {Width(restored) - frame.cx, Height(restored) - frame.cy};
  }
  return {UnscaleForDpi(size.cx, dpi_), UnscaleForDpi(size.cy, dpi_)};
}

bool Form::Maximised() const { return IsZoomed(hwnd_) != FALSE; }

SIZE Form::WorkAreaClientSize() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return {GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
  }
  const SIZE frame = FrameThickness();
  return {Width(monitor.rcWork) - frame.cx, Height(monitor.rcWork) - frame.cy};
}

SIZE Form::RoomClientSize() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  RECT window{};
  if (!GetWindowRect(hwnd_, &window) ||
      !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return WorkAreaClientSize();
  }
  const SIZE frame = FrameThickness();
  return {monitor.rcWork.right - window.left - frame.cx,
          monitor.rcWork.bottom - window.top - frame.cy};
}

SIZE Form::SmallestClientSize() const {
  return {ScaleForDpi(clientWidth_, dpi_), ScaleForDpi(clientHeight_, dpi_)};
}

void Form::SetClientSize(int width, int height) {
  const SIZE frame = FrameThickness();
  const SIZE smallest = SmallestClientSize();
  SetWindowPos(hwnd_, nullptr, 0, 0, std::max<int>(width, smallest.cx) + frame.cx,
               std::max<int>(height, smallest.cy) + frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The smallest size is the default one. Windows and Wine hold every resize to it through the
// default handling of WM_WINDOWPOSCHANGING, whoever asks for the resize.
void Form::OnGetMinMaxInfo(MINMAXINFO& info) const {
  const SIZE frame = FrameThickness();
  const SIZE smallest = SmallestClientSize();
  info.ptMinTrackSize = {smallest.cx + frame.cx, smallest.cy + frame.cy};
}

// The icons in the sizes of the window's DPI; LR_SHARED icons belong to the system.
void Form::SetIcons() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto load = [&](int widthMetric, int heightMetric) {
    return reinterpret_cast<LPARAM>(LoadImageW(
        instance, MAKEINTRESOURCEW(iconResource_), IMAGE_ICON,
        SystemMetricForDpi(widthMetric, dpi_), SystemMetricForDpi(heightMetric, dpi_), LR_SHARED));
  };
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}

// The system's suggestion scales the whole window rectangle, frame included, which rounds the
// client size differently at every DPI; the client size in 96-DPI pixels is kept instead, so that
// a window moved to another display and back has its size again. A maximised window takes the
// system's rectangle (the new display's), and keeps its restored size for later.
void Form::ChangeDpi(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  const SIZE kept = RestoredClientSize();
  dpi_ = dpi;
  changingDpi_ = true;
  if (IsZoomed(hwnd_)) {
    if (suggested) {
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, Width(*suggested),
                   Height(*suggested), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else {
    // The system's rectangle first, which gives the window the frame of the new DPI; then the
    // client size kept, with that frame.
    if (suggested) {
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, Width(*suggested),
                   Height(*suggested), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetClientSize(ScaleForDpi(kept.cx, dpi_), ScaleForDpi(kept.cy, dpi_));
  }
  changingDpi_ = false;
  SetIcons();
  if (onDpiChanged) onDpiChanged(dpi_);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::Show(int showCommand) {
  if (!shown_) {
    shown_ = true;
    if (onShow) onShow();
    if (maximiseOnShow_ && (showCommand == SW_SHOWNORMAL || showCommand == SW_SHOW ||
                            showCommand == SW_SHOWDEFAULT)) {
      showCommand = SW_SHOWMAXIMIZED;
    }
  }
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

void Form::AddSystemMenuItem(UINT id, const std::u16string& text) {
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (!menu) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, id, WideText(text));
}

// Posted, not sent: the close then runs after the handler that asked for it has returned, so that
// no control is destroyed while it is still inside its own click.
void Form::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

int Form::Left() const { return RestoredRect().left; }

int Form::Top() const { return RestoredRect().top; }

// A window that the program places on a display of another DPI is scaled here: while it is still
// hidden, nothing else would tell it. When the system did send WM_DPICHANGED on the way, the DPI
// already agrees.
void Form::SetPosition(int left, int top) {
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int dpi = WindowDpi(hwnd_);
  if (dpi != dpi_) ChangeDpi(dpi, nullptr);
}

void Form::SetDefaultButton(Button* button) {
  defaultButton_ = button;
  if (button) button->ShowAsDefault(true);
}

void Form::PushButtonFocusChanged(Button& button, bool focused) {
  if (focused) {
    button.ShowAsDefault(true);
    if (defaultButton_ && defaultButton_ != &button) defaultButton_->ShowAsDefault(false);
    return;
  }
  if (&button != defaultButton_) button.ShowAsDefault(false);
  if (defaultButton_) defaultButton_->ShowAsDefault(true);
}

Form* Form::Of(HWND hwnd) {
  return dynamic_cast<Form*>(Control::FromHandle(GetAncestor(hwnd, GA_ROOT)));
}

namespace {

// Posted to the form by RequestDeferred.
constexpr UINT DeferredMessage = WM_APP + 0x20;

}  // namespace

void Form::RequestDeferred() {
  if (deferredPending_ || !hwnd_) return;
  deferredPending_ = PostMessageW(hwnd_, DeferredMessage, 0, 0) != 0;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case DeferredMessage:
      deferredPending_ = false;
      if (onDeferred) onDeferred();
      return 0;
    case WM_COMMAND:
      if (RouteToChild(message, wParam, lParam, result)) return result;
      OnCommandWithoutControl(LOWORD(wParam));
      return 0;
    case DM_GETDEFID:
      if (!defaultButton_) return 0;
      return MAKELRESULT(GetDlgCtrlID(defaultButton_->Handle()), DC_HASDEFID);
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_ACTIVATE:
      if (HIWORD(wParam)) break;  // minimised: the focus stays where it is
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SETFOCUS:
      OnActivate(true);
      return 0;
    case WM_SYSCOMMAND:
      if (onSystemCommand && onSystemCommand(static_cast<UINT>(wParam & 0xFFF0))) return 0;
      break;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && !changingDpi_ && onResize) {
        onResize(LOWORD(lParam), HIWORD(lParam));
      }
      break;
    case WM_DPICHANGED:
      // The new DPI in both words of wParam; the rectangle that keeps the window where the user
      // moved it, at its new size, in lParam.
      ChangeDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      break;
  }
  return ContainerWindow::HandleMessage(message, wParam, lParam);
}

// IsDialogMessageW sends Enter and Escape to the form as WM_COMMAND IDOK and IDCANCEL. It names
// the button only when it can find it, which it cannot for IDCANCEL inside a panel.
void Form::OnCommandWithoutControl(WORD id) {
  if (id == IDOK && defaultButton_) defaultButton_->Click();
  if (id == IDCANCEL && cancelButton_) cancelButton_->Click();
}

void Form::OnClose() {
  if (closing_) return;
  if (onCloseQuery && !onCloseQuery()) return;
  closing_ = true;
  if (onClose) onClose();
  DestroyWindow(hwnd_);
}

// A plain window forgets its focused control when it is deactivated; a dialog does not.
void Form::OnActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
    return;
  }
  if (savedFocus_ && IsWindow(savedFocus_) && IsChild(hwnd_, savedFocus_)) {
    SetFocus(savedFocus_);
    return;
  }
  FocusFirst();
}

}  // namespace gui
