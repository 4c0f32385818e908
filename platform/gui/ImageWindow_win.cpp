// The picture window: our own class, its check box, the pixels handed to the screen as they are,
// and the mouse and keys it passes on as typed events.
#include "platform/gui/ImageWindow.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/gui/Button.h"

#include "platform/gui/Dpi.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/WindowTestMessages.h"

namespace gui {

namespace {

// Keeps one DPI value, dpi_, from which the font, the bar's places and the picture's area are
// worked out, so whatever changes it must call LayOut afterwards. Window messages enter through
// HandleMessage, which handles them itself or passes them on through the callbacks, and an empty
// callback is skipped. Painting runs the other way: Redraw only invalidates, and the later
// WM_PAINT asks onPixels for the picture and then onTexts for the words over it.
const wchar_t* const ImageClass = L"k805.Image";
// Creation and the frame calculations share these styles, so a change here reaches both.
// WS_CLIPCHILDREN keeps the erasing of the bar's row from painting over its controls.
constexpr DWORD ImageStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                             WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD ImageExStyle = 0;
// At 96 DPI: the bar's row, the top and height of its controls, the font, the smallest client area.
constexpr int RowHeight = 24;
constexpr int ItemTop = 3;
constexpr int ItemHeight = 18;
constexpr int FontHeight = 13;
constexpr int MinimumWidth = 200;
constexpr int MinimumHeight = 150;

}  // namespace

// The DPI comes from the owner because this window does not exist yet. The frame rectangle may
// start at negative coordinates, so its size is taken as differences. CreateBar must precede
// LayOut, which gives the controls their font.
ImageWindow::ImageWindow(HWND owner, const std::u16string& caption, std::vector<BarItem> bar,
                         int clientWidth, int clientHeight, COLORREF background)
    : ContainerWindow(background), bar_(std::move(bar)) {
  dpi_ = WindowDpi(owner);
  const RECT frame = WindowRectForClient(
      {0, 0, ScaleForDpi(clientWidth, dpi_), ScaleForDpi(clientHeight, dpi_)}, ImageStyle,
      ImageExStyle, dpi_);
  CreateOwnWindow(ImageClass, CS_DBLCLKS, caption, ImageStyle, ImageExStyle, owner,
                  {CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top},
                  0);
  CreateBar();
  LayOut();
}

// Adds one entry to controls_ and one to boxes_ for each item, so an index means the same item in
// all three vectors. A push button gets a null in boxes_ to keep them in step.
void ImageWindow::CreateBar() {
  for (size_t k = 0; k < bar_.size(); ++k) {
    const BarItem& item = bar_[k];
    const Bounds bounds = ScaleForDpi(Bounds{item.left, ItemTop, item.width, ItemHeight}, dpi_);
    const int id = static_cast<int>(k) + 1;
    // The keys are the window's, not the control's: Space and the window's own keys work there
    // after a click too.
    const auto clicked = [this, k] {
      if (onBar) onBar(k);
      // The focus moves only if this window is still active, so a handler that activated another
      // window keeps its effect. The window is used after onBar returns, so the handler must not
      // destroy it.
      if (GetActiveWindow() == hwnd_) SetFocus(hwnd_);
    };
    if (item.kind == BarItem::Kind::Push) {
      auto button = std::make_unique<Button>(hwnd_, bounds, item.caption, id);
      button->onClick = clicked;
      controls_.push_back(std::move(button));
      boxes_.push_back(nullptr);
    } else {
      auto box = std::make_unique<CheckBox>(hwnd_, bounds, item.caption, id,
                                            item.kind == BarItem::Kind::Radio);
      box->onClick = clicked;
      // The plain pointer is taken before the move empties box; controls_ owns the object.
      boxes_.push_back(box.get());
      controls_.push_back(std::move(box));
    }
  }
}

bool ImageWindow::Checked(size_t item) const {
  // A push button or an index past the end counts as unchecked.
  return item < boxes_.size() && boxes_[item] != nullptr && boxes_[item]->Checked();
}

void ImageWindow::SetChecked(size_t item, bool checked) {
  if (item < boxes_.size() && boxes_[item] != nullptr) boxes_[item]->SetChecked(checked);
}

void ImageWindow::EnableItem(size_t item, bool enabled) {
  // Goes through controls_, not boxes_, so push buttons can be disabled too.
  if (item < controls_.size()) EnableWindow(controls_[item]->Handle(), enabled ? TRUE : FALSE);
}

int ImageWindow::TextWidth(const std::u16string& text) const {
  HDC dc = GetDC(hwnd_);
  if (!dc) return 0;
  const HGDIOBJ old = SelectObject(dc, font_->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.c_str()),
                        static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return size.cx;
}

int ImageWindow::LineHeight() const {
  HDC dc = GetDC(hwnd_);
  // Without a device context the height is estimated: 13 + 3 = 16 pixels at 96 DPI.
  if (!dc) return Scaled(FontHeight + 3);
  const HGDIOBJ old = SelectObject(dc, font_->Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, Scaled(FontHeight));
}

// Transparent, over the pixels just handed to the screen: the picture leaves them white.
void ImageWindow::WriteTexts(HDC dc, const RECT& area) {
  if (!onTexts) return;
  const std::vector<ImageText> texts = onTexts();
  if (texts.empty()) return;
  const HGDIOBJ old = SelectObject(dc, font_->Handle());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, RGB(0, 0, 0));
  // A text placed partly outside the picture is cut at its edge and cannot run into the bar. The
  // clip stays on dc, so anything drawn after this call would be cut as well.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  for (const ImageText& text : texts) {
    TextOutW(dc, area.left + text.x, area.top + text.y,
             reinterpret_cast<const wchar_t*>(text.text.c_str()), static_cast<int>(text.text.size()));
  }
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  SelectObject(dc, old);
}

ImageWindow::~ImageWindow() {
  // boxes_ points into controls_, so it goes first. The controls go before their parent window,
  // whose destruction would take their windows along. The system destroys an owned window with its
  // owner, hence the IsWindow test.
  boxes_.clear();
  controls_.clear();
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

int ImageWindow::Scaled(int pixels) const { return ScaleForDpi(pixels, dpi_); }

// Works from the 96 DPI numbers in bar_, not from the present places, so repeated DPI changes add
// up no rounding errors. At 144 DPI a control's height of 18 becomes 27. The font is a new object
// each time, so every control must be handed its handle again.
void ImageWindow::LayOut() {
  font_ = std::make_unique<Font>(FaceForJapanese(u"Tahoma"), Scaled(FontHeight), DEFAULT_CHARSET,
                                 DEFAULT_PITCH);
  for (size_t k = 0; k < controls_.size(); ++k) {
    const BarItem& item = bar_[k];
    controls_[k]->Place(ScaleForDpi(Bounds{item.left, ItemTop, item.width, ItemHeight}, dpi_));
    controls_[k]->SetFont(font_->Handle());
  }
}

// SW_SHOWNOACTIVATE leaves the focus where it is: in the form's grid, where the drafter types.
void ImageWindow::ShowInactive() {
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ImageWindow::Hide() { ShowWindow(hwnd_, SW_HIDE); }

bool ImageWindow::Visible() const { return IsWindowVisible(hwnd_) != FALSE; }

RECT ImageWindow::Place() const { return RestoredWindowRect(hwnd_); }

SIZE ImageWindow::ClientSizeAt96() const {
  // The reverse of SetPlace: at 96 DPI, a window 616 wide with 16 of frame gives 600.
  const RECT restored = Place();
  const SIZE frame = FrameThickness();
  return {UnscaleForDpi(restored.right - restored.left - frame.cx, dpi_),
          UnscaleForDpi(restored.bottom - restored.top - frame.cy, dpi_)};
}

// The frame is measured from the window as it is (Wine keeps it at the system's DPI).
void ImageWindow::SetPlace(int left, int top, int width, int height) {
  // Moves first and sizes second, because the DPI is known only once the window is on its display.
  // With a width of 400 at 144 DPI and 16 of frame, the second call sets 600 + 16 = 616.
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int dpi = WindowDpi(hwnd_);
  if (dpi != dpi_) {
    dpi_ = dpi;
    LayOut();
  }
  const SIZE frame = FrameThickness();
  SetWindowPos(hwnd_, nullptr, 0, 0, Scaled(width) + frame.cx, Scaled(height) + frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE ImageWindow::FrameThickness() const {
  RECT window{};
  RECT client{};
  GetWindowRect(hwnd_, &window);
  GetClientRect(hwnd_, &client);
  return {window.right - window.left - client.right, window.bottom - window.top - client.bottom};
}

void ImageWindow::Redraw() {
  const RECT area = PictureArea();
  InvalidateRect(hwnd_, &area, FALSE);
}

RECT ImageWindow::PictureArea() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // In a client area shorter than the row, top stops at bottom: the area is empty, never inverted,
  // and Paint asks for no pixels.
  client.top = std::min<LONG>(client.bottom, Scaled(RowHeight));
  return client;
}

bool ImageWindow::TakeWheel(POINT screen, int delta) {
  if (!Visible()) return false;
  // Fails when another window covers this one at that point, and also over a bar control, which is
  // a window of its own.
  HWND under = WindowFromPoint(screen);
  if (under != hwnd_) return false;
  POINT client = screen;
  ScreenToClient(hwnd_, &client);
  const RECT area = PictureArea();
  if (!PtInRect(&area, client)) return false;
  if (onWheel) onWheel(client.x - area.left, client.y - area.top, delta);
  return true;
}

// The picture straight from our pixels: a top-down 32-bit bitmap's memory, no copy.
void ImageWindow::Paint() {
  const PaintScope paint(hwnd_);
  const HDC dc = paint.Get();
  ++paintCount_;
  const RECT area = PictureArea();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // The callback must return at least width * height values that stay valid until the drawing
  // below is done. Rows follow each other without padding.
  const uint32_t* pixels = (width > 0 && height > 0 && onPixels) ? onPixels(width, height) : nullptr;
  if (dc && pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                      0, 0, 0, static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
    WriteTexts(dc, area);
  } else if (dc) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
}

LRESULT ImageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      // Only the check box's row: the picture covers the rest, and erasing it would flicker.
      RECT row{};
      GetClientRect(hwnd_, &row);
      // The row ends where the picture begins, so erasing and painting together cover the client
      // area.
      row.bottom = PictureArea().top;
      FillRect(reinterpret_cast<HDC>(wParam), &row, BackgroundBrush());
      return 1;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case PaintCountMessage:
      return paintCount_;
    // A new size needs a picture of that size, so all of it is invalidated, not just the part
    // gained.
    case WM_SIZE:
      Redraw();
      return 0;
    case WM_GETMINMAXINFO: {
      auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
      // The system wants the smallest size of the whole window, so the frame is added to the
      // client minimum, which is 300 x 225 at 144 DPI.
      const RECT frame = WindowRectForClient({0, 0, Scaled(MinimumWidth), Scaled(MinimumHeight)},
                                             ImageStyle, ImageExStyle, dpi_);
      info.ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_MOUSEACTIVATE:
      // The middle button pans without taking the focus from the form.
      if (HIWORD(lParam) == WM_MBUTTONDOWN || HIWORD(lParam) == WM_MBUTTONDBLCLK) return MA_NOACTIVATE;
      break;
    case WM_MBUTTONDOWN:
      // With the capture, moves keep arriving when the cursor leaves the window; coordinates may
      // then be negative, which the signed GET_X_LPARAM and GET_Y_LPARAM preserve.
      SetCapture(hwnd_);
      dragging_ = true;
      dragFrom_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (onDrag && (at.x != dragFrom_.x || at.y != dragFrom_.y)) {
          onDrag(at.x - dragFrom_.x, at.y - dragFrom_.y);
        }
        // Each move is reported relative to the one before, not to the press: going from x 100 to
        // 105 to 112 reports 5, then 7.
        dragFrom_ = at;
      }
      return 0;
    case WM_MBUTTONUP:
    case WM_CAPTURECHANGED:
      // ReleaseCapture sends WM_CAPTURECHANGED, which comes back into this case and only clears
      // dragging_. Losing the capture to another window ends the drag the same way.
      if (dragging_ && GetCapture() == hwnd_ && message == WM_MBUTTONUP) ReleaseCapture();
      dragging_ = false;
      return 0;
    // With CS_DBLCLKS the second press arrives here instead of as WM_MBUTTONDOWN, so it starts no
    // drag.
    case WM_MBUTTONDBLCLK:
      if (onMiddleDoubleClick) onMiddleDoubleClick();
      return 0;
    case WM_MOUSEWHEEL: {
      // Unlike the other mouse messages, this one carries screen coordinates, which is what
      // TakeWheel expects.
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      TakeWheel(screen, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    }
    case WM_GETDLGCODE:
      // Keeps dialog-style key handling from taking Tab, Enter or the arrows before WM_KEYDOWN
      // reaches onKey.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (onKey && onKey(wParam)) return 0;
      break;
    case WM_ACTIVATE:
      // The focus goes to the window itself, not to a bar control, so that onKey gets the keys.
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd_);
      return 0;
    case WM_CLOSE:
      // Returning without the default handling keeps the window alive; closing it by default would
      // destroy it.
      if (onCloseBox) onCloseBox();
      return 0;
    case WM_DPICHANGED: {
      // Set before the resize below, whose WM_SIZE already works out the picture's area from dpi_.
      dpi_ = HIWORD(wParam);
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LayOut();
      if (onDpiChanged) onDpiChanged(dpi_);
      // The whole client area with erasing, since Redraw would leave out the bar's row, whose
      // height has changed.
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    }
    default:
      break;
  }
  return ContainerWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace gui
