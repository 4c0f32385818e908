// The one rule by which the window grows with the display's scaling. The layout table, the fonts,
// the grid's cells and the tab width are given in the pixels of a 96-DPI display (100 %); a window
// on a display of another DPI takes every one of them through ScaleForDpi. Portable, so that the
// rule is tested without a window.
#pragma once

#include <cstdint>

namespace gui {

// The DPI at which the layout's numbers are pixels.
constexpr int LayoutDpi = 96;

// Where a window sits in its parent's client area, in pixels.
struct Bounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Bounds&) const = default;
};

// value * dpi / 96 rounded as Windows' MulDiv rounds: to the nearest integer, a half away from
// zero (1 px at 144 DPI is 2 px, at 120 DPI 1 px). The same rounding as the system's own scaling
// of its metrics, so that our sizes and the system's agree.
constexpr int ScaleForDpi(int value, int dpi) {
  const int64_t product = static_cast<int64_t>(value) * dpi;
  const int64_t half = LayoutDpi / 2;
  const int64_t scaled = product >= 0 ? (product + half) / LayoutDpi : -((-product + half) / LayoutDpi);
  return static_cast<int>(scaled);
}

// The other way: pixels at dpi as pixels at 96 DPI, rounded to the nearest (for the sizes a
// window keeps in its settings, which are given at 96 DPI).
constexpr int UnscaleForDpi(int pixels, int dpi) {
  if (dpi <= 0) return pixels;
  return static_cast<int>((static_cast<int64_t>(pixels) * LayoutDpi + dpi / 2) / dpi);
}

// A rectangle scales by its edges, not by its size: controls that meet at 96 DPI still meet at
// every DPI. At 168 DPI the window's 298 + 41 pixels of panels would otherwise grow to 522 + 72,
// one pixel more than its 339 pixels of client area, which grow to 593. Width and height are then
// each within one pixel of their own scaled size.
constexpr Bounds ScaleForDpi(const Bounds& bounds, int dpi) {
  const int left = ScaleForDpi(bounds.x, dpi);
  const int top = ScaleForDpi(bounds.y, dpi);
  return Bounds{left, top, ScaleForDpi(bounds.x + bounds.width, dpi) - left,
                ScaleForDpi(bounds.y + bounds.height, dpi) - top};
}

}  // namespace gui
