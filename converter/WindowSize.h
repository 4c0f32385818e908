// The size the window opens at, from the size the settings file kept; the place the preview
// window opens at, from the place the settings file kept.
#pragma once

#include <cstdint>
#include <optional>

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

// The size the window opens at. A kept size is made to fit the work area, as FitWindowSize does.
// Without one (a first run, or a settings file from before the size was kept) the window opens
// at whole, the size that shows the whole table, as far as room allows (the client size that the
// work area leaves right of and below the window's place, which stays where it was read), and
// never smaller than the minimum, the default size.
TClientSize OpeningWindowSize(TClientSize kept, TClientSize whole, TClientSize minimum,
                              TClientSize workArea, TClientSize room);

// A rectangle on the screen in pixels, Right and Bottom outside it (as Win32 has them).
struct TScreenRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool operator==(const TScreenRect&) const = default;
};

// The preview window's default client size in pixels at 96 DPI.
inline constexpr TClientSize DefaultPreviewSize{480, 360};

// The preview window's rectangle. kept is where it was (none, or a rectangle of no size: it was
// never placed), size the window size it takes without one (the caller scales DefaultPreviewSize
// and adds the frame), main the main window's rectangle, workArea the work area of the screen it
// opens on. A kept place keeps its size up to the work area's and is moved into the work area;
// without one the preview opens at the main window's top, right of it where there is room, else
// left of it, else at the work area's right edge over the main window.
TScreenRect FitPreviewPlace(std::optional<TScreenRect> kept, TClientSize size, TScreenRect main,
                            TScreenRect workArea);
