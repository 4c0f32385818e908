#include "converter/WindowSize.h"

#include <algorithm>

namespace {

int32_t FitSide(int32_t kept, int32_t minimum, int32_t available) {
  return std::max(minimum, std::min(kept, available));
}

// A side of length length starting at start, moved to lie within [low, high) where it fits; at
// low where it does not. In 64 bits: a start far off the screen plus a length must not overflow.
int32_t Within(int64_t start, int64_t length, int64_t low, int64_t high) {
  return static_cast<int32_t>(std::max(low, std::min(start, high - length)));
}

// A side no longer than the work area's, and at least one pixel.
int64_t SideWithin(int64_t side, int32_t available) {
  return std::max<int64_t>(1, std::min<int64_t>(side, std::max(available, 1)));
}

}  // namespace

TClientSize FitWindowSize(TClientSize kept, TClientSize minimum, TClientSize workArea) {
  if (kept.Width <= 0 || kept.Height <= 0) return minimum;
  return {FitSide(kept.Width, minimum.Width, workArea.Width),
          FitSide(kept.Height, minimum.Height, workArea.Height)};
}

TClientSize OpeningWindowSize(TClientSize kept, TClientSize whole, TClientSize minimum,
                              TClientSize workArea, TClientSize room) {
  if (kept.Width > 0 && kept.Height > 0) return FitWindowSize(kept, minimum, workArea);
  return {FitSide(whole.Width, minimum.Width, room.Width),
          FitSide(whole.Height, minimum.Height, room.Height)};
}

TScreenRect FitPreviewPlace(std::optional<TScreenRect> kept, TClientSize size, TScreenRect main,
                            TScreenRect workArea) {
  const int64_t keptWidth = kept ? int64_t{kept->Right} - kept->Left : 0;
  const int64_t keptHeight = kept ? int64_t{kept->Bottom} - kept->Top : 0;
  const bool placed = keptWidth > 0 && keptHeight > 0;
  const int64_t width = SideWithin(placed ? keptWidth : size.Width, workArea.Width());
  const int64_t height = SideWithin(placed ? keptHeight : size.Height, workArea.Height());
  int64_t left = workArea.Right - width;  // over the main window, at the work area's right edge
  int64_t top = main.Top;
  if (placed) {
    left = kept->Left;
    top = kept->Top;
  } else if (int64_t{main.Right} + width <= workArea.Right) {
    left = main.Right;
  } else if (int64_t{main.Left} - width >= workArea.Left) {
    left = main.Left - width;
  }
  const int32_t l = Within(left, width, workArea.Left, workArea.Right);
  const int32_t t = Within(top, height, workArea.Top, workArea.Bottom);
  return {l, t, static_cast<int32_t>(l + width), static_cast<int32_t>(t + height)};
}
