// The preview window: the picture of the editor's state through gui::ImageWindow, its mouse and
// its keys, and its place on the screen.
#include "app/MainWindowPreview.h"

#include <cmath>
#include <optional>

#include "form/MainWindowLayout.h"
#include "converter/WindowSize.h"

namespace {

const std::u16string PreviewCaption = u"k805 プレビュー";
const std::u16string BeforeCaption = u"変換前";
// A notch of the wheel zooms by this much.
constexpr double WheelZoom = 1.25;

COLORREF ColourOf(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

TScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

void PreviewWindow::Create() {
  window_ = std::make_unique<gui::ImageWindow>(owner_.Handle(), PreviewCaption, BeforeCaption,
                                               DefaultPreviewSize.Width, DefaultPreviewSize.Height,
                                               ColourOf(FormColour));
  window_->onPixels = [this](int width, int height) {
    picture_.Resize(width, height);
    picture_.Take(source_());
    return picture_.Image().pixels.data();
  };
  window_->onWheel = [this](int x, int y, int delta) { Zoom(x, y, delta); };
  window_->onDrag = [this](int dx, int dy) {
    picture_.Pan(dx, dy);
    window_->Redraw();
  };
  window_->onMiddleDoubleClick = [this] {
    picture_.Fit();
    window_->Redraw();
  };
  window_->onKey = [this](WPARAM key) { return OnKey(key); };
  window_->onCheckBox = [this] {
    if (picture_.SetBefore(window_->Checked())) window_->Redraw();
  };
  window_->onCloseBox = [this] { Hide(); };
}

void PreviewWindow::Toggle() {
  if (IsShown()) {
    Hide();
    return;
  }
  if (window_) {
    picture_.Take(source_());
    window_->ShowInactive();
    window_->Redraw();
    return;
  }
  Show(TPreviewPlace{});
}

// The place is fitted as the settings file's rules say: a kept place is moved into the work area
// of its screen and shrunk to it; none opens at the main window's top, beside it.
void PreviewWindow::Show(const TPreviewPlace& place) {
  if (!window_) Create();
  opened_ = true;
  const int dpi = window_->Dpi();
  const SIZE frame = window_->FrameThickness();
  const TClientSize size{gui::ScaleForDpi(DefaultPreviewSize.Width, dpi) + frame.cx,
                         gui::ScaleForDpi(DefaultPreviewSize.Height, dpi) + frame.cy};
  std::optional<TScreenRect> kept;
  if (place.HasPlace) {
    kept = TScreenRect{place.Left, place.Top,
                       place.Left + gui::ScaleForDpi(place.Width, dpi) + frame.cx,
                       place.Top + gui::ScaleForDpi(place.Height, dpi) + frame.cy};
  }
  RECT main{};
  GetWindowRect(owner_.Handle(), &main);
  const RECT around = kept ? RECT{kept->Left, kept->Top, kept->Right, kept->Bottom} : main;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor);
  const TScreenRect fitted =
      FitPreviewPlace(kept, size, ScreenRectOf(main), ScreenRectOf(monitor.rcWork));
  window_->SetPlace(fitted.Left, fitted.Top, gui::UnscaleForDpi(fitted.Width() - frame.cx, dpi),
                    gui::UnscaleForDpi(fitted.Height() - frame.cy, dpi));
  picture_.Take(source_());
  window_->ShowInactive();
  window_->Redraw();
}

// Hidden, not destroyed: it comes back where it was, with its zoom.
void PreviewWindow::Hide() {
  if (!window_) return;
  const bool wasActive = GetActiveWindow() == window_->Handle();
  window_->Hide();
  if (wasActive) SetActiveWindow(owner_.Handle());
}

bool PreviewWindow::IsShown() const { return window_ && window_->Visible(); }

TPreviewPlace PreviewWindow::Place() const {
  TPreviewPlace place;
  if (!window_) return place;
  const RECT rect = window_->Place();
  const SIZE size = window_->ClientSizeAt96();
  place.Open = window_->Visible();
  place.HasPlace = true;
  place.Left = rect.left;
  place.Top = rect.top;
  place.Width = size.cx;
  place.Height = size.cy;
  return place;
}

void PreviewWindow::Follow() {
  if (!IsShown()) return;  // nothing is built for a picture that nobody sees
  if (picture_.Take(source_())) window_->Redraw();
}

bool PreviewWindow::TakeWheel(POINT screen, int delta) {
  return IsShown() && window_->TakeWheel(screen, delta);
}

void PreviewWindow::Zoom(int x, int y, int delta) {
  const double factor = std::pow(WheelZoom, static_cast<double>(delta) / WHEEL_DELTA);
  picture_.ZoomAbout(x, y, factor);
  window_->Redraw();
}

void PreviewWindow::ToggleBefore() {
  window_->SetChecked(!window_->Checked());
  if (picture_.SetBefore(window_->Checked())) window_->Redraw();
}

// The preview's own keys, while it is active. Escape gives the keyboard back to the main window:
// it never presses Cancel there. Undo and redo are the tables', as in the main window.
bool PreviewWindow::OnKey(WPARAM key) {
  const gui::GridModifiers modifiers{.shift = GetKeyState(VK_SHIFT) < 0,
                                     .ctrl = GetKeyState(VK_CONTROL) < 0};
  const auto command = gui::GridCommandOf(static_cast<int>(key), modifiers, GetKeyState(VK_MENU) < 0);
  if (command == gui::GridCommand::Undo || command == gui::GridCommand::Redo) {
    command_(*command);
    return true;
  }
  switch (key) {
    case VK_HOME:
      picture_.Fit();
      window_->Redraw();
      return true;
    case VK_SPACE:
      ToggleBefore();
      return true;
    case VK_F5:
      Hide();
      return true;
    case VK_ESCAPE:
      SetActiveWindow(owner_.Handle());
      return true;
    default:
      return false;
  }
}
