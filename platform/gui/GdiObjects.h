// Owners of the Win32 drawing resources: a GDI object (font, brush, bitmap), a device context and
// an object selected into one. Each releases what it holds when it goes, so that no early return
// or exception leaks a handle; each creation is checked by its caller through Valid() or by the
// constructor, which throws when the system gives nothing.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <utility>

namespace gui {

// A font, brush, bitmap or pen, deleted with DeleteObject.
template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle Get() const { return handle_; }
  bool Valid() const { return handle_ != nullptr; }
  void Reset() {
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
  }

 private:
  Handle handle_ = nullptr;
};

using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedBitmap = GdiObject<HBITMAP>;

// A solid brush; throws when the system has none left.
inline OwnedBrush MakeSolidBrush(COLORREF colour) {
  OwnedBrush brush(CreateSolidBrush(colour));
  if (!brush.Valid()) throw std::runtime_error("cannot create a brush");
  return brush;
}

// The device context of a window's client area (of the screen for nullptr), from GetDC.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC Get() const { return dc_; }
  bool Valid() const { return dc_ != nullptr; }

 private:
  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
};

// A memory device context compatible with another, from CreateCompatibleDC.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC Get() const { return dc_; }
  bool Valid() const { return dc_ != nullptr; }

 private:
  HDC dc_ = nullptr;
};

// An object selected into a device context for the life of this one; the previous object of its
// kind is selected back at the end. Selecting nullptr selects nothing, and so does a selection
// that failed (SelectObject gives nullptr then, for every kind of object but a region).
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// The painting of a window's invalid part, from BeginPaint to EndPaint; EndPaint is called also
// when BeginPaint gave no device context, which validates the part all the same.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
  ~PaintScope() { EndPaint(hwnd_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC Get() const { return dc_; }
  bool Valid() const { return dc_ != nullptr; }
  // The part to paint.
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND hwnd_ = nullptr;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// A popup menu, destroyed with DestroyMenu unless it was handed to a menu that owns it from then on.
class OwnedMenu {
 public:
  OwnedMenu() : menu_(CreatePopupMenu()) {}
  ~OwnedMenu() {
    if (menu_) DestroyMenu(menu_);
  }
  OwnedMenu(const OwnedMenu&) = delete;
  OwnedMenu& operator=(const OwnedMenu&) = delete;

  HMENU Get() const { return menu_; }
  bool Valid() const { return menu_ != nullptr; }
  // The menu now belongs to another (a submenu appended to its parent).
  HMENU Release() { return std::exchange(menu_, nullptr); }

 private:
  HMENU menu_ = nullptr;
};

}  // namespace gui
