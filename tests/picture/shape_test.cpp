// Arcs on their outline, in the direction the sheet has them; filled polygons and arc solids
// filling their inside and nothing else.
#include <gtest/gtest.h>

#include <cmath>

#include "picture/PreviewSupport.h"

namespace {

const double Pi = std::acos(-1.0);

// How far the sheet point p lies off the ellipse of arc, in mm along the radius (0 on it).
double OffEllipse(const TSheetArc& arc, TSheetPoint p) {
  const double tilt = arc.tilt * Pi / 180;
  const double dx = p.x - arc.centre.x, dy = p.y - arc.centre.y;
  const double u = dx * std::cos(tilt) + dy * std::sin(tilt);
  const double v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / arc.flatness;
  return std::hypot(u, v) - arc.radius;
}

struct ArcRow {
  const char* name;
  TSheetArc arc;
};

// Every pixel drawn lies on the outline (within a pixel), and the outline is drawn all along:
// no gap between the pixels of a circle of 50 px.
TEST(preview_shape_test, an_arc_s_pixels_lie_on_its_outline) {
  const ArcRow rows[] = {
      {"circle", ArcAt({0, 0}, 10)},
      {"off the centre", ArcAt({3, -2}, 7)},
      {"ellipse", ArcAt({0, 0}, 12, 0, 360, 0.5)},
      {"tilted ellipse", ArcAt({0, 0}, 12, 0, 360, 0.4, 30)},
      {"tilted arc", ArcAt({0, 0}, 12, 200, 100, 0.6, -70)},
  };
  const TPreviewView view = ViewOf(5, {0, 0}, 200, 200);
  for (const ArcRow& row : rows) {
    const TPreviewImage image = Drawn(ListMaker().Arc(row.arc).list, view);
    size_t drawn = 0;
    ForEachInked(image, view, [&](TSheetPoint p, uint32_t) {
      EXPECT_NEAR(OffEllipse(row.arc, p), 0, 1.0 / 5 * std::max(1.0, 1 / row.arc.flatness))
          << row.name << " at " << p.x << ", " << p.y;
      ++drawn;
    });
    // Along the arc every point has a drawn pixel next to it.
    for (double t = 0; t <= 1; t += 1.0 / 512) {
      const TPixelPoint q = view.ToPixels(PointOnArc(row.arc, t));
      bool near = false;
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          near |= Inked(image, static_cast<int>(q.x) + dx, static_cast<int>(q.y) + dy);
        }
      }
      EXPECT_TRUE(near) << row.name << " at t = " << t;
    }
    EXPECT_GT(drawn, 20u) << row.name;
  }
}

// The sheet's y is up: a quarter from 0 to 90 degrees lies to the right of and above its centre.
TEST(preview_shape_test, a_quarter_arc_lies_in_the_upper_right_quadrant) {
  const TPreviewView view = ViewOf(5, {0, 0}, 200, 200);
  const struct {
    double start;
    int right, up;  // the side of the centre the pixels lie on: 1 right/up, -1 left/down
  } rows[] = {{0, 1, 1}, {90, -1, 1}, {180, -1, -1}, {270, 1, -1}};
  for (const auto& row : rows) {
    const TPreviewImage image = Drawn(ListMaker().Arc(ArcAt({0, 0}, 10, row.start, 90)).list, view);
    ForEachInked(image, view, [&](TSheetPoint p, uint32_t) {
      EXPECT_GE(p.x * row.right, -0.2) << row.start;
      EXPECT_GE(p.y * row.up, -0.2) << row.start;
    });
    EXPECT_GT(InkCount(image), 50u) << row.start;
    // Up on the sheet is up on the screen: the top of the image for the upper quadrants.
    const TPixelPoint middle = view.ToPixels(PointOnArc(ArcAt({0, 0}, 10, row.start, 90), 0.5));
    EXPECT_EQ(middle.y < 100, row.up == 1);
  }
}

// A thick arc is a ring as thick as the width: measured across it where it crosses the x axis.
TEST(preview_shape_test, a_thick_arc_is_as_thick_as_its_width) {
  const TPreviewView view = ViewOf(10, {0, 0}, 300, 300);
  for (const double width : {0.5, 1.0, 3.0}) {
    const TPreviewImage image = Drawn(ListMaker().Arc(ArcAt({0, 0}, 10), width).list, view);
    int across = 0;
    for (int x = 150; x < 300; ++x) across += Inked(image, x, 150);
    EXPECT_NEAR(across, width * 10, 1) << width;
    EXPECT_FALSE(Inked(image, 150, 150)) << width;
    // No gap around the ring: every direction crosses it.
    for (int k = 0; k < 360; ++k) {
      const double a = k * Pi / 180;
      const TPixelPoint q = view.ToPixels({10 * std::cos(a), 10 * std::sin(a)});
      EXPECT_TRUE(Inked(image, static_cast<int>(q.x), static_cast<int>(q.y))) << width << " " << k;
    }
  }
  // An open thick arc ends square, half the width beyond its end.
  const TPreviewImage open = Drawn(ListMaker().Arc(ArcAt({0, 0}, 10, 0, 90), 2).list, view);
  EXPECT_TRUE(Inked(open, 250, 150 + 9));
  EXPECT_FALSE(Inked(open, 250, 150 + 11));
  EXPECT_FALSE(Inked(open, 50, 150));
}

// A square of 10 mm at 10 px/mm on the pixels' edges is exactly 100 x 100 pixels: shapes that
// share an edge share no pixel and leave none out.
TEST(preview_shape_test, a_filled_polygon_fills_its_inside) {
  const TPreviewView view = ViewOf(10, {0, 0}, 300, 300);
  const TPreviewImage square =
      Drawn(ListMaker().Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Red).list, view);
  EXPECT_EQ(InkCount(square), 10000u);
  EXPECT_EQ(square.At(150, 149), RedPixel);
  EXPECT_EQ(square.At(249, 50), RedPixel);
  EXPECT_FALSE(Inked(square, 250, 50));
  EXPECT_FALSE(Inked(square, 150, 150));
  const TPreviewImage halves = Drawn(ListMaker()
                                         .Polygon({{0, 0}, {10, 0}, {10, 10}}, Red)
                                         .Polygon({{0, 0}, {10, 10}, {0, 10}}, Blue)
                                         .list,
                                     view);
  EXPECT_EQ(InkCount(halves), 10000u);
  EXPECT_EQ(halves.At(240, 140), RedPixel);  // below the diagonal
  EXPECT_EQ(halves.At(160, 60), BluePixel);   // above it
  // On the pixels' centres the edge rule decides: the left and top edges take the pixels on
  // them, the right and bottom ones do not, so the two halves drawn alone add up to the square.
  // At 2 px/mm the corners (0.25, 0.25) and (50.25, 50.25) lie exactly on pixels' centres.
  const TPreviewView centres = ViewOf(2, {0, 0}, 300, 300);
  const TSheetPoint a{0.25, 0.25}, b{50.25, 0.25}, c{50.25, 50.25}, d{0.25, 50.25};
  EXPECT_EQ(InkCount(Drawn(ListMaker().Polygon({a, b, c, d}).list, centres)), 10000u);
  EXPECT_EQ(InkCount(Drawn(ListMaker().Polygon({a, b, c}).list, centres)) +
                InkCount(Drawn(ListMaker().Polygon({a, c, d}).list, centres)),
            10000u);
  // A diamond's side corners lie on the centre of row 149: each of their two edges ends there,
  // and only the one that goes down from it counts, so the row is drawn from corner to corner.
  const TPreviewImage diamond = Drawn(
      ListMaker().Polygon({{0.25, -24.75}, {25.25, 0.25}, {0.25, 25.25}, {-24.75, 0.25}}).list,
      centres);
  EXPECT_EQ(InkInRow(diamond, 149), 100);
  EXPECT_EQ(InkInRow(diamond, 148), 98);
  // A triangle's pixels: its area, within its outline's length.
  const TPreviewImage triangle =
      Drawn(ListMaker().Polygon({{-10, -10}, {12, -7}, {1, 11.5}}).list, view);
  const double area = 0.5 * std::fabs(22 * 21.5 - 3 * 11) * 100;
  EXPECT_NEAR(static_cast<double>(InkCount(triangle)), area, 0.5 * (22 + 25 + 25) * 10);
  EXPECT_TRUE(Inked(triangle, 150, 150));
  EXPECT_FALSE(Inked(triangle, 150 - 105, 150 - 105));
  // A four-corner solid whose corners cross over (a bow tie) fills both of its triangles.
  const TPreviewImage bow =
      Drawn(ListMaker().Polygon({{-10, -10}, {10, 10}, {10, -10}, {-10, 10}}).list, view);
  EXPECT_TRUE(Inked(bow, 150 - 90, 150));
  EXPECT_TRUE(Inked(bow, 150 + 90, 150));
  EXPECT_FALSE(Inked(bow, 150, 150 - 90));
}

struct SolidRow {
  const char* name;
  TSheetArc arc;
  double area;                  // mm^2
  TSheetPoint inside, outside;  // a point of each
};

TEST(preview_shape_test, an_arc_solid_fills_its_inside) {
  const double r = 10;
  const SolidRow rows[] = {
      {"disc", ArcAt({0, 0}, r), Pi * r * r, {0, 0}, {8, 8}},
      {"quarter sector", ArcAt({0, 0}, r, 0, 90), Pi * r * r / 4, {4, 4}, {-1, 4}},
      {"three quarter sector", ArcAt({0, 0}, r, 0, 270), Pi * r * r * 3 / 4, {-4, -4}, {4, -4}},
      {"quarter segment", Chord(ArcAt({0, 0}, r, 0, 90)), Pi * r * r / 4 - r * r / 2, {6, 6},
       {3, 3}},
      {"half segment", Chord(ArcAt({0, 0}, r, 0, 180)), Pi * r * r / 2, {0, 1}, {0, -1}},
      {"ring", Band(ArcAt({0, 0}, r), 5), Pi * (r * r - 25), {7.5, 0}, {0, 0}},
      {"quarter band", Band(ArcAt({0, 0}, r, 0, 90), 5), Pi * (r * r - 25) / 4, {5.3, 5.3},
       {2, 2}},
      {"flat ellipse", ArcAt({0, 0}, r, 0, 360, 0.5), Pi * r * r * 0.5, {0, 4}, {0, 6}},
      {"tilted ellipse", ArcAt({0, 0}, r, 0, 360, 0.5, 90), Pi * r * r * 0.5, {4, 0}, {6, 0}},
      // Turned so that the outline turns down a hair after angle 0: no loop may stick there.
      {"ellipse turned 270 degrees", ArcAt({0, 0}, r, 0, 360, 0.5, 270), Pi * r * r * 0.5, {-4, 0},
       {-6, 0}},
      {"half turned -90 degrees", ArcAt({0, 0}, r, 0, 180, 1, -90), Pi * r * r / 2, {4, 0}, {-4, 0}},
  };
  const TPreviewView view = ViewOf(10, {0, 0}, 300, 300);
  for (const SolidRow& row : rows) {
    const TPreviewImage image = Drawn(ListMaker().ArcSolid(row.arc, Red).list, view);
    const double perimeter = 2 * Pi * r * 10;
    EXPECT_NEAR(static_cast<double>(InkCount(image)), row.area * 100, perimeter / 2) << row.name;
    const TPixelPoint in = view.ToPixels(row.inside), out = view.ToPixels(row.outside);
    EXPECT_EQ(image.At(static_cast<int>(in.x), static_cast<int>(in.y)), RedPixel) << row.name;
    EXPECT_FALSE(Inked(image, static_cast<int>(out.x), static_cast<int>(out.y))) << row.name;
    // Nothing beyond the outer ellipse.
    ForEachInked(image, view, [&](TSheetPoint p, uint32_t) {
      EXPECT_LE(OffEllipse(row.arc, p), 0.15 / row.arc.flatness) << row.name;
    });
  }
}

}  // namespace
