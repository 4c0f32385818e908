/*
 * Limits each side on its own, the minimum applied last: kept 2000, minimum 640 gives 1280 on a
 * 1280 work area, 640 on 600.
 */
#include "converter/WindowSize.h"

#include <algorithm>

namespace {

int32_t FitSide(int32_t kept, int32_t minimum, int32_t available) {
  return std::max(minimum, std::min(kept, available));
}

}  // namespace

TClientSize FitWindowSize(TClientSize kept, TClientSize minimum, TClientSize workArea) {
  if (kept.Width <= 0 || kept.Height <= 0) return minimum;
  return {FitSide(kept.Width, minimum.Width, workArea.Width),
          FitSide(kept.Height, minimum.Height, workArea.Height)};
}
