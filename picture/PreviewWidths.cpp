/*
 * Turns line widths in millimetres into pixel thicknesses, at a fixed screen density or at the
 * view's scale, and picks a scale bar length that fits; no state is kept between calls.
 */
#include "picture/PreviewWidths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double ScreenPixelsPerMmAt96 = 8;
constexpr double ShortestBar = 40, LongestBar = 400;  // pixels at 96 DPI

}  // namespace

double ScreenPixelsPerMm(int32_t step, int32_t dpi) {
  const int32_t n = std::clamp(step, MinWidthStep, MaxWidthStep);
  return ScreenPixelsPerMmAt96 * std::pow(std::sqrt(2.0), n) * std::max(dpi, 1) / 96.0;
}

int32_t ScreenThickness(double width, double pixelsPerMm) {
  const double pixels = width * pixelsPerMm;
  // Widths come from the tables (at most 300 mm): the cap only keeps a damaged number finite.
  if (!std::isfinite(pixels) || pixels < 1) return 1;
  return static_cast<int32_t>(std::lround(std::min(pixels, 1e6)));
}

double StrokeThickness(double width, double scale, double screenPixelsPerMm) {
  // Screen pixels come out whole, to-scale ones keep their fraction: 0.18 mm at 8 pixels per mm is
  // 1.44, rounded to 1, so the result is 0.
  const double pixels = screenPixelsPerMm > 0 ? ScreenThickness(width, screenPixelsPerMm)
                                              : width * scale;
  return (std::isfinite(pixels) && pixels > 1) ? pixels : 0;
}

TScaleBar ScaleBarFor(double scale, int32_t dpi) {
  const double perDpi = std::max(dpi, 1) / 96.0;
  // The order is the preference: at scale 4 and 96 DPI both 10 mm (40 pixels) and 100 mm (400)
  // fit, and 10 wins.
  for (const double millimetres : std::array{10.0, 1.0, 100.0, 1000.0}) {
    const double pixels = millimetres * scale;
    if (pixels >= ShortestBar * perDpi && pixels <= LongestBar * perDpi) {
      return {true, millimetres, pixels};
    }
  }
  return {};
}
