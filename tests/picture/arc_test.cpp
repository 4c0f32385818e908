// Where an arc runs: counterclockwise from its start angle, on an ellipse turned by its tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "picture/PictureSupport.h"

namespace {

struct ArcCase {
  const char* name;
  friend void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }
  TSheetArc arc;
  // Share of the sweep travelled from the start angle, 0 at the start and 1 at the end: with start
  // 350 and sweep 20, 0.5 gives 360 degrees, which is (110, 200).
  double t;
  double x, y;
};

class point_on_arc_test : public testing::TestWithParam<ArcCase> {};

TEST_P(point_on_arc_test, lies_where_the_host_draws_it) {
  // Compared within 1e-9 because sines and cosines round.
  const TSheetPoint p = PointOnArc(GetParam().arc, GetParam().t);
  EXPECT_NEAR(p.x, GetParam().x, 1e-9);
  EXPECT_NEAR(p.y, GetParam().y, 1e-9);
}

const double H = 10 * std::sqrt(0.5);  // 10 cos 45°
TSheetArc ArcOf(double radius, double flatness, double tilt, double start, double sweep) {
  TSheetArc arc;
  arc.centre = {100, 200};
  arc.radius = radius;
  arc.flatness = flatness;
  arc.tilt = tilt;
  arc.start = start;
  arc.sweep = sweep;
  return arc;
}

// The flatness shortens the ellipse's second axis before the tilt turns it. In tilted_middle the
// angle of 45 degrees gives (H, H / 2) from the centre, and the turn by 90 makes that (-H / 2, H).
INSTANTIATE_TEST_SUITE_P(
    display_list, point_on_arc_test,
    testing::Values(
        ArcCase{"start", ArcOf(10, 1, 0, 0, 90), 0, 110, 200},
        ArcCase{"middle_is_counterclockwise", ArcOf(10, 1, 0, 0, 90), 0.5, 100 + H, 200 + H},
        ArcCase{"end", ArcOf(10, 1, 0, 0, 90), 1, 100, 210},
        ArcCase{"through_zero", ArcOf(10, 1, 0, 350, 20), 0.5, 110, 200},
        ArcCase{"flat_ellipse", ArcOf(10, 0.5, 0, 0, 360), 0.25, 100, 205},
        ArcCase{"tilted_start", ArcOf(10, 0.5, 90, 0, 90), 0, 100, 210},
        ArcCase{"tilted_middle", ArcOf(10, 0.5, 90, 0, 90), 0.5, 100 - H / 2, 200 + H}),
    CaseName());

}  // namespace
