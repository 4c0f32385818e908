// The preview window: the picture of the editor's state through gui::ImageWindow, its mouse and
// its keys, and its place on the screen.
#include "app/MainWindowPreview.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "converter/WindowSize.h"
#include "form/MainWindowLayout.h"

namespace {

const std::u16string PreviewCaption = u"k805 プレビュー";

// The bar, left to right (pixels at 96 DPI); the window tests find the controls by these ids.
enum BarIndex : size_t { BeforeItem, ScreenItem, SheetItem, ThinnerItem, ThickerItem, LegendItem };
std::vector<gui::BarItem> PreviewBar() {
  using Kind = gui::BarItem::Kind;
  return {{Kind::Check, u"変換前", 6, 62},        {Kind::Radio, u"画面の線幅", 74, 84},
          {Kind::Radio, u"用紙の線幅", 162, 84},  {Kind::Push, u"\u2212", 252, 22},
          {Kind::Push, u"+", 276, 22},           {Kind::Check, u"凡例", 306, 50}};
}
// A notch of the wheel zooms by this much.
constexpr double WheelZoom = 1.25;

COLORREF ColourOf(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

TScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

void PreviewWindow::Create() {
  window_ = std::make_unique<gui::ImageWindow>(owner_.Handle(), PreviewCaption, PreviewBar(),
                                               DefaultPreviewSize.Width, DefaultPreviewSize.Height,
                                               ColourOf(FormColour));
  glyphs_ = std::make_unique<PreviewGlyphs>();
  picture_.SetGlyphs(glyphs_.get());
  picture_.SetWidthDrawing(widths_);
  Restyle();
  ShowDrawing();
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
  window_->onBar = [this](size_t item) { OnBar(item); };
  window_->onTexts = [this] {
    std::vector<gui::ImageText> texts;
    for (const TPictureText& t : picture_.Texts()) texts.push_back({t.x, t.y, t.text});
    return texts;
  };
  window_->onDpiChanged = [this](int) {
    Restyle();
    window_->Redraw();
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
  window_->SetChecked(BeforeItem, !window_->Checked(BeforeItem));
  if (picture_.SetBefore(window_->Checked(BeforeItem))) window_->Redraw();
}

// The legend and the screen widths are measured in the window's pixels and font.
void PreviewWindow::Restyle() {
  TOverlayStyle style;
  style.dpi = window_->Dpi();
  style.lineHeight = window_->LineHeight();
  style.measure = [this](const std::u16string& text) { return window_->TextWidth(text); };
  picture_.SetStyle(style);
}

void PreviewWindow::ShowDrawing() {
  const TWidthDrawing& d = picture_.WidthDrawing();
  const bool screen = d.Way == TWidthWay::Screen;
  window_->SetChecked(ScreenItem, screen);
  window_->SetChecked(SheetItem, !screen);
  window_->SetChecked(LegendItem, d.Legend);
  // The step is of screen widths: to scale there is nothing to make thicker.
  window_->EnableItem(ThinnerItem, screen && d.Step > MinWidthStep);
  window_->EnableItem(ThickerItem, screen && d.Step < MaxWidthStep);
}

void PreviewWindow::SetDrawing(TWidthDrawing drawing) {
  drawing.Step = std::clamp(drawing.Step, MinWidthStep, MaxWidthStep);
  widths_ = drawing;
  const bool changed = picture_.SetWidthDrawing(drawing);
  ShowDrawing();
  if (changed) window_->Redraw();
}

void PreviewWindow::OnBar(size_t item) {
  TWidthDrawing d = picture_.WidthDrawing();
  switch (item) {
    case BeforeItem:
      if (picture_.SetBefore(window_->Checked(BeforeItem))) window_->Redraw();
      return;
    case ScreenItem: d.Way = TWidthWay::Screen; break;
    case SheetItem: d.Way = TWidthWay::Sheet; break;
    case ThinnerItem: --d.Step; break;
    case ThickerItem: ++d.Step; break;
    case LegendItem: d.Legend = window_->Checked(LegendItem); break;
    default: return;
  }
  SetDrawing(d);
}

// The preview's own keys, while it is active. Escape gives the keyboard back to the main window:
// it never presses Cancel there. Undo and redo are the tables', as in the main window. "+" is
// Shift+";" on a Japanese keyboard and "=" on others: the key counts with or without Shift, as
// does the keypad's.
bool PreviewWindow::OnKey(WPARAM key) {
  const gui::GridModifiers modifiers{.shift = GetKeyState(VK_SHIFT) < 0,
                                     .ctrl = GetKeyState(VK_CONTROL) < 0};
  const auto command = gui::GridCommandOf(static_cast<int>(key), modifiers, GetKeyState(VK_MENU) < 0);
  if (command == gui::GridCommand::Undo || command == gui::GridCommand::Redo) {
    command_(*command);
    return true;
  }
  TWidthDrawing d = picture_.WidthDrawing();
  const bool screen = d.Way == TWidthWay::Screen;
  switch (key) {
    case 'W':
      d.Way = screen ? TWidthWay::Sheet : TWidthWay::Screen;
      SetDrawing(d);
      return true;
    case 'L':
      d.Legend = !d.Legend;
      SetDrawing(d);
      return true;
    case VK_OEM_PLUS:
    case VK_ADD:
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
      if (!screen) return true;
      d.Step += (key == VK_OEM_PLUS || key == VK_ADD) ? 1 : -1;
      SetDrawing(d);
      return true;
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
