// The top-level form: creation, showing, position, closing and the focus across activation. Its
// keyboard rules are in FormKeyboard_win.cpp.
#include "platform/gui/Form.h"

#include "platform/gui/Button.h"
#include "platform/gui/Dpi.h"

namespace gui {

namespace {

const wchar_t* const FormClass = L"k805.Form";
constexpr DWORD FormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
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
  const RECT frame = FrameForDpi(LayoutDpi);
  const Bounds bounds = {CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                         frame.bottom - frame.top};
  CreateOwn(FormClass, caption, FormStyle, FormExStyle, nullptr, bounds, 0);
  dpi_ = WindowDpi(hwnd_);
  const RECT sized = FrameForDpi(dpi_);
  SetWindowPos(hwnd_, nullptr, 0, 0, sized.right - sized.left, sized.bottom - sized.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetIcons();
}

RECT Form::FrameForDpi(int dpi) const {
  const RECT client = {0, 0, ScaleForDpi(clientWidth_, dpi), ScaleForDpi(clientHeight_, dpi)};
  return WindowRectForClient(client, FormStyle, FormExStyle, dpi);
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

void Form::ChangeDpi(int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  dpi_ = dpi;
  if (suggested) {
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const RECT frame = FrameForDpi(dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetIcons();
  if (onDpiChanged) onDpiChanged(dpi_);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::Show(int showCommand) {
  if (!shown_) {
    shown_ = true;
    if (onShow) onShow();
  }
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

// Posted, not sent: the close then runs after the handler that asked for it has returned, so that
// no control is destroyed while it is still inside its own click.
void Form::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

int Form::Left() const {
  if (IsIconic(hwnd_)) return restoredLeft_;
  RECT frame = {};
  GetWindowRect(hwnd_, &frame);
  return frame.left;
}

int Form::Top() const {
  if (IsIconic(hwnd_)) return restoredTop_;
  RECT frame = {};
  GetWindowRect(hwnd_, &frame);
  return frame.top;
}

// A window that the program places on a display of another DPI is scaled here: while it is still
// hidden, nothing else would tell it. When the system did send WM_DPICHANGED on the way, the DPI
// already agrees.
void Form::SetPosition(int left, int top) {
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int dpi = WindowDpi(hwnd_);
  if (dpi != dpi_) ChangeDpi(dpi, nullptr);
}

void Form::RememberPosition() {
  if (IsIconic(hwnd_)) return;
  RECT frame = {};
  GetWindowRect(hwnd_, &frame);
  restoredLeft_ = frame.left;
  restoredTop_ = frame.top;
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

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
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
    case WM_WINDOWPOSCHANGED:
      RememberPosition();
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
