#include "picture/PreviewView.h"

#include <algorithm>
#include <cmath>

namespace {

// The white space left around a fitted drawing: this share of the client on each side.
constexpr double FitMargin = 0.03;
// A centre beyond this (mm) is no place on any sheet: panning stops there, so that no amount of
// panning makes the numbers grow without end.
constexpr double CentreLimit = 1e9;

double ClampScale(double scale) { return std::clamp(scale, MinPreviewScale, MaxPreviewScale); }

double ClampCentre(double v) { return std::clamp(v, -CentreLimit, CentreLimit); }

int32_t Side(int32_t n) { return std::max(n, 0); }

// The scale at which length mm fill pixels; 0 when length gives no scale (a box without width).
double ScaleFor(double pixels, double length) { return length > 0 ? pixels / length : 0; }

}  // namespace

TPreviewView FitView(const TDisplayList& list, int32_t width, int32_t height, int32_t band) {
  TPreviewView view;
  view.width = Side(width);
  view.height = Side(height);
  TSheetPoint low{0, 0}, high{420, 297};
  if (!list.empty) {
    low = list.low;
    high = list.high;
  }
  view.centre = {ClampCentre((low.x + high.x) / 2), ClampCentre((low.y + high.y) / 2)};
  const double usable = 1 - 2 * FitMargin;
  const double across = ScaleFor(std::max(view.width, 1) * usable, high.x - low.x);
  // The band never takes more than half the client: a tiny window still shows the drawing.
  const int32_t bandPixels = std::clamp(band, 0, view.height / 2);
  const double down = ScaleFor(std::max(view.height - bandPixels, 1) * usable, high.y - low.y);
  // A box of no width or no height (one line along an axis) is fitted by its other side alone;
  // a box of neither (one point) keeps the scale of 1 pixel per mm.
  double scale = 1;
  if (across > 0 && down > 0) {
    scale = std::min(across, down);
  } else if (across > 0 || down > 0) {
    scale = std::max(across, down);
  }
  view.scale = ClampScale(scale);
  // The box's middle at the middle of what the band leaves, half the band above the client's.
  view.centre.y = ClampCentre(view.centre.y - bandPixels / 2.0 / view.scale);
  return view;
}

TPreviewView ZoomAbout(const TPreviewView& view, double x, double y, double factor) {
  if (!std::isfinite(factor) || factor <= 0 || !std::isfinite(x) || !std::isfinite(y)) {
    return view;
  }
  const TSheetPoint fixed = view.ToSheet({x, y});
  TPreviewView zoomed = view;
  zoomed.scale = ClampScale(view.scale * factor);
  zoomed.centre = {ClampCentre(fixed.x - (x - view.width / 2.0) / zoomed.scale),
                   ClampCentre(fixed.y + (y - view.height / 2.0) / zoomed.scale)};
  return zoomed;
}

TPreviewView Pan(const TPreviewView& view, double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return view;
  TPreviewView moved = view;
  moved.centre = {ClampCentre(view.centre.x - dx / view.scale),
                  ClampCentre(view.centre.y + dy / view.scale)};
  return moved;
}

TPreviewView Resized(const TPreviewView& view, int32_t width, int32_t height) {
  TPreviewView resized = view;
  resized.width = Side(width);
  resized.height = Side(height);
  return resized;
}
