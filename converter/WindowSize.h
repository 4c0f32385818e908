// The size the window opens at, from the size the settings file kept.
#pragma once

#include <cstdint>

// A window's client size in pixels. 0 (or less) on either side: no size.
struct TClientSize {
  int32_t Width = 0;
  int32_t Height = 0;

  bool operator==(const TClientSize&) const = default;
};

// The kept size made to fit: no size gives the minimum (the default size); otherwise each side is
// at least the minimum's and at most the work area's, the minimum winning on a screen smaller
// than it. All three in the same pixels: the caller scales the kept 96-DPI size first.
TClientSize FitWindowSize(TClientSize kept, TClientSize minimum, TClientSize workArea);
