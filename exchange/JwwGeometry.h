// The degenerate-geometry tests of the element commands, shared with the writer of stored elements
// (which must know before it queues an element's attribute lines whether the element will be
// written at all) and with the adders. All comparisons are made in long double.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Every geometric test uses this tolerance, in drawing units.
constexpr long double JwwTolerance = 1e-10L;

// Two points coincide when they differ by less than the tolerance in x and in y.
bool PointsCoincide(double x1, double y1, double x2, double y2);

// "Small": the absolute value is at most the tolerance (heights, mark sizes).
bool WithinTolerance(double v);

// A mark's size as the host draws it: a size of zero (within the tolerance) is 1.
double MarkScale(double bai);

// The corners of a solid, P1 to P4.
struct TSolidCorner {
  double x = 0, y = 0;
};

// The four-corner rule of the element commands and the adders: two equal corners leave a
// three-corner solid of the other three (Count 3, in Corners[0..2]), or nothing at all when the
// equal corners are opposite ones (Count 0); otherwise the four corners stand (Count 4). The
// tests run in a fixed order and the first that holds decides.
struct TSolid4Outline {
  int32_t Count = 4;
  std::array<TSolidCorner, 4> Corners{};
};
TSolid4Outline Solid4Outline(TSolidCorner p1, TSolidCorner p2, TSolidCorner p3, TSolidCorner p4);

// True when the element command of that kind queues its element (the same tests, in the same order).
bool LineDrawable(double x1, double y1, double x2, double y2);
bool CircleDrawable(double r);
bool ArcDrawable(double r, double h);
bool TextDrawable(double x2, double y2, const std::u16string& m);
bool DimDrawable(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2);
bool Solid2Drawable(double x1, double y1, double x2, double y2);
bool Solid3Drawable(double x1, double y1, double x2, double y2, double x3, double y3);
bool Solid4Drawable(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4);
bool SolidCDrawable(double r, double h, int32_t cod);  // "sc"
bool SolidDDrawable(double r, double h, int32_t cod);  // "se"
bool SolidODrawable(double r, double h, double ri);    // "so" and "sg"

// The text of a dimension whose text is blank: the length of its measure line, rounded to the
// nearest multiple of the tolerance.
std::u16string DimLengthText(double lx1, double ly1, double lx2, double ly2);
// The text a dimension is written with, and so shown: its own, or that length when it is blank.
std::u16string DimText(const std::u16string& m, double lx1, double ly1, double lx2, double ly2);
