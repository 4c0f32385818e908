// The degenerate-geometry tests that the element commands and the writer of stored elements share:
// a test must say "drawable" exactly when its command queues something.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "writer/QueuedLines.h"

namespace {

constexpr double Inside = 1e-11;
constexpr double Outside = 2e-10;
const double AtTolerance = std::nextafter(1e-10, 0.0);

// Values on both sides of every tolerance test.
const std::vector<double> Sizes = {-1, -Outside, -AtTolerance, 0, Inside, AtTolerance, 1e-10,
                                   Outside, 1, 1 - Inside, 1 - Outside};

struct Point {
  double x, y;
};
// Corners that coincide with the first (within the tolerance) or lie apart, and two that coincide
// with their neighbours but not with each other.
const std::vector<Point> Corners = {{0, 0}, {Inside, -Inside}, {1, 0},      {1, 1},
                                    {0, 1 + Inside}, {6e-11, 0},      {1.2e-10, 0}};

template <class Call>
bool Queues(Call&& call) {
  TJGdata d;
  d.S_Init();
  call(d);
  return d.t_MemN > 0;
}

}  // namespace

TEST(geometry_test, dimension_text_is_the_length_rounded_to_the_tolerance) {
  struct Row {
    double lx1, ly1, lx2, ly2;
    std::u16string text;
  };
  const Row rows[] = {
      {0, 0, 3, 4, u"5"},
      {-3, -4, 0, 0, u"5"},
      {0, 0, 100, 100, u"141.4213562373"},
      {0, 0, 1000, 0, u"1000"},
      {0, 0, 1.23456789012345, 0, u"1.2345678901"},
      {0, 0, 1.6e-10, 0, u"2E-10"},
      {0, 0, 1.4e-10, 0, u"1E-10"},
      {0, 0, 4e-11, 0, u"0"},
      // Divided by the tolerance this is far beyond any integer type.
      {0, 0, 1e150, 0, u"1E150"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DimLengthText(row.lx1, row.ly1, row.lx2, row.ly2), row.text)
        << row.lx1 << " " << row.ly1 << " " << row.lx2 << " " << row.ly2;
  }
}

// The squares of the differences overflow a double: the length must still come out finite.
TEST(geometry_test, dimension_text_of_a_length_of_1e300) {
  EXPECT_EQ(DimLengthText(0, 0, 1e300, 0), u"1E300");
  EXPECT_EQ(DimLengthText(-1e300, 0, 0, 0), u"1E300");
}

TEST(geometry_test, points_coincide_within_the_tolerance_in_both_directions) {
  EXPECT_TRUE(PointsCoincide(0, 0, Inside, -Inside));
  EXPECT_TRUE(PointsCoincide(1e6, 1e6, 1e6, 1e6));
  EXPECT_FALSE(PointsCoincide(0, 0, Outside, 0));
  EXPECT_FALSE(PointsCoincide(0, 0, 0, -Outside));
  EXPECT_FALSE(PointsCoincide(0, 0, 1e-10, 0));
  EXPECT_TRUE(PointsCoincide(0, 0, AtTolerance, AtTolerance));
  // A gap of exactly the tolerance is not less than it.
  const double below = static_cast<double>(static_cast<long double>(1e-10) - JwwTolerance);
  ASSERT_EQ(static_cast<long double>(1e-10) - below, JwwTolerance);
  EXPECT_FALSE(PointsCoincide(below, 0, 1e-10, 0));
  EXPECT_FALSE(PointsCoincide(0, 1e-10, 0, below));
}

TEST(geometry_test, segment_circle_and_arc_tests_match_their_commands) {
  for (double a : Sizes) {
    EXPECT_EQ(CircleDrawable(a), Queues([&](TJGdata& d) { d.S_Circle(0, 0, a); })) << a;
    EXPECT_EQ(LineDrawable(0, 0, a, 0), Queues([&](TJGdata& d) { d.S_Line(0, 0, a, 0); })) << a;
    for (double b : Sizes) {
      EXPECT_EQ(LineDrawable(0, 0, a, b), Queues([&](TJGdata& d) { d.S_Line(0, 0, a, b); }))
          << a << ", " << b;
      EXPECT_EQ(ArcDrawable(a, b), Queues([&](TJGdata& d) { d.S_Arc(0, 0, a, 0, 90, b, 1); }))
          << a << ", " << b;
    }
  }
}

TEST(geometry_test, text_and_dimension_tests_match_their_commands) {
  for (const std::u16string& m : {std::u16string(u"A"), std::u16string(u" \u3000\t")}) {
    for (double a : Sizes) {
      for (double b : Sizes) {
        EXPECT_EQ(TextDrawable(a, b, m), Queues([&](TJGdata& d) { d.S_Text(0, 5, 5, a, b, m); }))
            << a << ", " << b;
        EXPECT_EQ(DimDrawable(0, 0, a, b, 1, 0),
                  Queues([&](TJGdata& d) { d.S_Dim(0, 0, a, b, 0, 0, 1, 0, m); }))
            << a << ", " << b;
        EXPECT_EQ(DimDrawable(0, 0, 1, 0, a, b),
                  Queues([&](TJGdata& d) { d.S_Dim(0, 0, 1, 0, 0, 0, a, b, m); }))
            << a << ", " << b;
      }
    }
  }
}

TEST(geometry_test, solid_tests_match_their_commands) {
  for (const Point& p1 : Corners) {
    for (const Point& p2 : Corners) {
      EXPECT_EQ(Solid2Drawable(p1.x, p1.y, p2.x, p2.y),
                Queues([&](TJGdata& d) { d.S_Solid2(p1.x, p1.y, p2.x, p2.y); }));
      for (const Point& p3 : Corners) {
        EXPECT_EQ(Solid3Drawable(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y),
                  Queues([&](TJGdata& d) { d.S_Solid3(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y); }));
        for (const Point& p4 : Corners) {
          EXPECT_EQ(Solid4Drawable(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y),
                    Queues([&](TJGdata& d) {
                      d.S_Solid4(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
                    }))
              << p1.x << "," << p1.y << " " << p2.x << "," << p2.y << " " << p3.x << "," << p3.y
              << " " << p4.x << "," << p4.y;
        }
      }
    }
  }
}

TEST(geometry_test, round_solid_tests_match_their_commands) {
  for (double r : Sizes) {
    for (double h : Sizes) {
      for (int32_t cod : {100, 5, 0, -1, 1, 99}) {
        EXPECT_EQ(SolidCDrawable(r, h, cod),
                  Queues([&](TJGdata& d) { d.S_SolidC(0, 0, r, h, 0, 0, 0, cod); }));
        EXPECT_EQ(SolidDDrawable(r, h, cod),
                  Queues([&](TJGdata& d) { d.S_SolidD(0, 0, r, h, 0, 0, 0, cod); }));
      }
      for (double ri : Sizes) {
        const bool drawable = SolidODrawable(r, h, ri);
        EXPECT_EQ(drawable, Queues([&](TJGdata& d) { d.S_SolidO(0, 0, r, h, 0, 0, 0, ri); }))
            << r << ", " << h << ", " << ri;
        EXPECT_EQ(drawable, Queues([&](TJGdata& d) { d.S_SolidG(0, 0, r, h, 0, 0, 0, ri); }))
            << r << ", " << h << ", " << ri;
      }
    }
  }
}
