// The degenerate-geometry tests of the element commands, shared with the writer of stored elements
// (which must know before it queues an element's attribute lines whether the element will be
// written at all) and with the adders. All comparisons are made in long double.
#pragma once

#include <cstdint>
#include <string>

// Every geometric test uses this tolerance, in drawing units.
constexpr long double JwwTolerance = 1e-10L;

// Two points coincide when they differ by less than the tolerance in x and in y.
bool PointsCoincide(double x1, double y1, double x2, double y2);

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
