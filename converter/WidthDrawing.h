// How the drafter chose to have the preview draw line widths, as the settings file keeps it: in
// screen pixels whatever the zoom, a step thicker or thinner, or to scale on the sheet; and whether
// the legend shows. The picture draws by it (picture/PreviewWidths.h).
#pragma once

#include <cstdint>

enum class TWidthWay : int32_t {
  Screen = 0,  // 「画面の線幅」: pixels per millimetre fixed, whatever the zoom
  Sheet = 1,   // 「用紙の線幅」: to scale on the sheet at the current zoom
};

inline constexpr int32_t MinWidthStep = -4;
inline constexpr int32_t MaxWidthStep = 4;

// What the drafter chose, as the settings file keeps it.
struct TWidthDrawing {
  TWidthWay Way = TWidthWay::Screen;
  int32_t Step = 0;     // MinWidthStep..MaxWidthStep: each step is sqrt 2 thicker
  bool Legend = true;   // the legend in the picture's lower right corner

  bool operator==(const TWidthDrawing&) const = default;
};
