// The degenerate-geometry tests. Values are widened to long double before they are subtracted or
// compared, as the host's own tests are made in extended precision: a difference of two doubles
// is then exact, and the double nearest to 1e-10 (which lies slightly above it) is not taken for
// the tolerance itself.
#include "exchange/JwwGeometry.h"

#include <cmath>

#include "helpers/MyFunc.h"

namespace {

long double Gap(double a, double b) {
  return fabsl(static_cast<long double>(a) - static_cast<long double>(b));
}

// A radius counts only above the tolerance; zero and negative radii are degenerate.
bool RadiusTooSmall(double r) { return static_cast<long double>(r) <= JwwTolerance; }

}  // namespace

bool PointsCoincide(double x1, double y1, double x2, double y2) {
  return Gap(x1, x2) < JwwTolerance && Gap(y1, y2) < JwwTolerance;
}

bool WithinTolerance(double v) { return fabsl(static_cast<long double>(v)) <= JwwTolerance; }

double MarkScale(double bai) { return WithinTolerance(bai) ? 1.0 : bai; }

TSolid4Outline Solid4Outline(TSolidCorner p1, TSolidCorner p2, TSolidCorner p3, TSolidCorner p4) {
  const auto same = [](TSolidCorner p, TSolidCorner q) { return PointsCoincide(p.x, p.y, q.x, q.y); };
  const auto three = [](TSolidCorner a, TSolidCorner b, TSolidCorner c) {
    return TSolid4Outline{3, {a, b, c, TSolidCorner{}}};
  };
  if (same(p1, p2)) return three(p1, p3, p4);
  if (same(p3, p1)) return TSolid4Outline{0, {}};
  if (same(p4, p1)) return three(p1, p2, p3);
  if (same(p3, p2)) return three(p1, p2, p4);
  if (same(p4, p2)) return TSolid4Outline{0, {}};
  if (same(p4, p3)) return three(p1, p2, p3);
  return TSolid4Outline{4, {p1, p2, p3, p4}};
}

bool LineDrawable(double x1, double y1, double x2, double y2) {
  return !PointsCoincide(x1, y1, x2, y2);
}

bool CircleDrawable(double r) { return !RadiusTooSmall(r); }

bool ArcDrawable(double r, double h) { return !RadiusTooSmall(r) && !WithinTolerance(h); }

// The text's second pair is tested itself, not its distance from the first.
bool TextDrawable(double x2, double y2, const std::u16string& m) {
  if (WithinTolerance(x2) && WithinTolerance(y2)) return false;
  return !StripBlanks(m).empty();
}

bool DimDrawable(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2) {
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return false;
  return !(WithinTolerance(tx2) && WithinTolerance(ty2));
}

bool Solid2Drawable(double x1, double y1, double x2, double y2) {
  return !PointsCoincide(x1, y1, x2, y2);
}

bool Solid3Drawable(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (PointsCoincide(x1, y1, x2, y2)) return false;
  if (PointsCoincide(x2, y2, x3, y3)) return false;
  return !PointsCoincide(x3, y3, x1, y1);
}

// A four-corner solid with two equal corners may still be written as a three-corner one.
bool Solid4Drawable(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4) {
  const TSolid4Outline o = Solid4Outline({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4});
  if (o.Count != 3) return o.Count == 4;
  const auto& c = o.Corners;
  return Solid3Drawable(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
}

bool SolidCDrawable(double r, double h, int32_t cod) {
  if (RadiusTooSmall(r) || WithinTolerance(h)) return false;
  return cod == 100 || cod == 5 || cod == 0 || cod == -1;
}

bool SolidDDrawable(double r, double h, int32_t cod) {
  if (RadiusTooSmall(r) || WithinTolerance(h)) return false;
  return cod == 100 || cod == 0;
}

bool SolidODrawable(double r, double h, double ri) {
  const long double outer = r;
  const long double inner = ri;
  if (outer <= JwwTolerance || inner <= JwwTolerance) return false;
  if (inner >= outer - JwwTolerance) return false;
  return !WithinTolerance(h);
}

// Rounded with truncl, never through an integer type: a length of 1e300 divided by the tolerance
// is far beyond any integer.
std::u16string DimLengthText(double lx1, double ly1, double lx2, double ly2) {
  const double d = PointDistance(lx1, ly1, lx2, ly2);
  const long double steps = truncl(static_cast<long double>(d) / JwwTolerance + 0.5L);
  const double length = static_cast<double>(steps * JwwTolerance);
  return FloatToText(length);
}

std::u16string DimText(const std::u16string& m, double lx1, double ly1, double lx2, double ly2) {
  return StripBlanks(m).empty() ? DimLengthText(lx1, ly1, lx2, ly2) : m;
}
