// The degenerate-geometry tests that the element commands and the writer of stored elements share,
// at the edges of their tolerance: each row says whether the element is drawable, and both the test
// and its command must agree with the row (the command is built on the test, so the row, not the
// other one, is what each is checked against).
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

// The double nearest to 1e-10 lies just above the tolerance (1e-10 in long double), the next one
// down just below it.
const double AboveTolerance = 1e-10;

// A gap of exactly the tolerance: 1e-10 and this value differ by 1e-10 in long double.
const double OneToleranceBelow = static_cast<double>(static_cast<long double>(1e-10) - JwwTolerance);

// The lines that a command queues on a fresh writer.
template <class Call>
Lines CommandLines(Call&& call) {
  TJGdata d;
  d.S_Init();
  call(d);
  return Queued(d);
}

template <class Call>
bool Queues(Call&& call) {
  return !CommandLines(call).empty();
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
  ASSERT_EQ(static_cast<long double>(1e-10) - OneToleranceBelow, JwwTolerance);
  EXPECT_FALSE(PointsCoincide(OneToleranceBelow, 0, 1e-10, 0));
  EXPECT_FALSE(PointsCoincide(0, 1e-10, 0, OneToleranceBelow));
}

struct SizeRow {
  double a, b;
  bool drawable;
};

// A radius counts above the tolerance only; a height (and a text's or dimension's second pair)
// counts when its absolute value is above it.
TEST(geometry_test, segment_circle_and_arc_at_the_tolerance) {
  const SizeRow segments[] = {
      {0, 0, false},           {Inside, -Inside, false},     {AtTolerance, AtTolerance, false},
      {-AtTolerance, 0, false}, {AboveTolerance, 0, true},   {0, -AboveTolerance, true},
      {Outside, 0, true},      {1, 1, true},
  };
  for (const SizeRow& r : segments) {
    EXPECT_EQ(LineDrawable(0, 0, r.a, r.b), r.drawable) << r.a << ", " << r.b;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Line(0, 0, r.a, r.b); }), r.drawable) << r.a << ", " << r.b;
  }
  EXPECT_TRUE(LineDrawable(OneToleranceBelow, 0, 1e-10, 0));

  const SizeRow arcs[] = {  // radius, height
      {1, 1, true},           {AboveTolerance, 1, true},  {AtTolerance, 1, false},
      {0, 1, false},          {-1, 1, false},             {1, AboveTolerance, true},
      {1, -AboveTolerance, true}, {1, AtTolerance, false}, {1, -AtTolerance, false},
      {1, 0, false},
  };
  for (const SizeRow& r : arcs) {
    EXPECT_EQ(ArcDrawable(r.a, r.b), r.drawable) << r.a << ", " << r.b;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Arc(0, 0, r.a, 0, 90, r.b, 1); }), r.drawable)
        << r.a << ", " << r.b;
    // A circle is an arc without a height.
    const bool circle = r.a > AtTolerance;
    EXPECT_EQ(CircleDrawable(r.a), circle) << r.a;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Circle(0, 0, r.a); }), circle) << r.a;
  }
}

TEST(geometry_test, text_and_dimension_at_the_tolerance) {
  const SizeRow secondPairs[] = {
      {0, 0, false},          {AtTolerance, -AtTolerance, false}, {AboveTolerance, 0, true},
      {0, -AboveTolerance, true}, {Outside, Outside, true},
  };
  const std::u16string blank = u" \u3000\t";
  for (const SizeRow& r : secondPairs) {
    EXPECT_EQ(TextDrawable(r.a, r.b, u"A"), r.drawable) << r.a << ", " << r.b;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Text(0, 5, 5, r.a, r.b, u"A"); }), r.drawable)
        << r.a << ", " << r.b;
    EXPECT_FALSE(TextDrawable(r.a, r.b, blank));
    EXPECT_FALSE(Queues([&](TJGdata& d) { d.S_Text(0, 5, 5, r.a, r.b, blank); }));
    // A dimension needs its text's second pair and a measure line of two distinct ends; a blank
    // text is no reason to drop it (the length stands in).
    EXPECT_EQ(DimDrawable(0, 0, 1, 0, r.a, r.b), r.drawable) << r.a << ", " << r.b;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Dim(0, 0, 1, 0, 0, 0, r.a, r.b, blank); }), r.drawable)
        << r.a << ", " << r.b;
    EXPECT_EQ(DimDrawable(0, 0, r.a, r.b, 1, 0), r.drawable) << r.a << ", " << r.b;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Dim(0, 0, r.a, r.b, 0, 0, 1, 0, u"A"); }), r.drawable)
        << r.a << ", " << r.b;
  }
}

// Corners within the tolerance of each other count as one; a solid needs distinct corners.
TEST(geometry_test, two_and_three_corner_solids_at_the_tolerance) {
  const SizeRow seconds[] = {
      {Inside, -Inside, false}, {AtTolerance, 0, false}, {AboveTolerance, 0, true}, {1, 0, true}};
  for (const SizeRow& r : seconds) {
    EXPECT_EQ(Solid2Drawable(0, 0, r.a, r.b), r.drawable) << r.a;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Solid2(0, 0, r.a, r.b); }), r.drawable) << r.a;
    // Any two of three corners may be the pair.
    EXPECT_EQ(Solid3Drawable(0, 0, r.a, r.b, 5, 5), r.drawable) << r.a;
    EXPECT_EQ(Solid3Drawable(5, 5, 0, 0, r.a, r.b), r.drawable) << r.a;
    EXPECT_EQ(Solid3Drawable(r.a, r.b, 5, 5, 0, 0), r.drawable) << r.a;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_Solid3(r.a, r.b, 5, 5, 0, 0); }), r.drawable) << r.a;
  }
}

// The four-corner rule: which pair of corners coincides decides between the four corners, a
// three-corner solid of the other three, and nothing. C is within the tolerance of (0, 0).
TEST(geometry_test, a_four_corner_solid_with_two_equal_corners) {
  constexpr double C = Inside;
  struct Row {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    Lines queued;
  };
  const Row rows[] = {
      {0, 0, 1, 0, 1, 1, 0, 1, {u"sl 0 0 1 0 1 1 0 1"}},
      {0, 0, C, 0, 1, 0, 1, 1, {u"sl 0 0 1 0 1 1"}},          // P1 = P2: P1, P3, P4
      {0, 0, 1, 0, C, 0, 1, 1, {}},                           // P1 = P3: opposite corners
      {0, 0, 1, 0, 1, 1, C, 0, {u"sl 0 0 1 0 1 1"}},          // P1 = P4: P1, P2, P3
      {0, 0, 1, 0, 1, C, 1, 1, {u"sl 0 0 1 0 1 1"}},          // P2 = P3: P1, P2, P4
      {1, 1, 0, 0, 1, 0, C, 0, {}},                           // P2 = P4: opposite corners
      {0, 0, 1, 0, 1, 1, 1, 1 + C, {u"sl 0 0 1 0 1 1"}},      // P3 = P4: P1, P2, P3
      {0, 0, C, 0, 1, 1, 1, 1 + C, {}},                       // P1 = P2 and P3 = P4: a line
      {0, 0, AboveTolerance, 0, 1, 1, 0, 1, {u"sl 0 0 1E-10 0 1 1 0 1"}},
  };
  for (const Row& r : rows) {
    const Lines queued = CommandLines(
        [&](TJGdata& d) { d.S_Solid4(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4); });
    EXPECT_EQ(queued, r.queued) << r.x2 << "," << r.y2 << " " << r.x3 << "," << r.y3;
    EXPECT_EQ(Solid4Drawable(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4), !r.queued.empty())
        << r.x2 << "," << r.y2 << " " << r.x3 << "," << r.y3;
  }
}

// "sc" takes the codes 100, 5, 0 and -1, "se" 100 and 0; both need a radius and a height.
TEST(geometry_test, round_solids_at_the_tolerance_and_their_codes) {
  struct Row {
    double r, h;
    int32_t cod;
    bool sc, se;
  };
  const Row rows[] = {
      {1, 1, 100, true, true},  {1, 1, 0, true, true},     {1, 1, 5, true, false},
      {1, 1, -1, true, false},  {1, 1, 1, false, false},   {1, 1, 99, false, false},
      {AtTolerance, 1, 0, false, false}, {AboveTolerance, 1, 0, true, true},
      {1, -AtTolerance, 0, false, false}, {1, -AboveTolerance, 0, true, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SolidCDrawable(r.r, r.h, r.cod), r.sc) << r.r << ", " << r.h << ", " << r.cod;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_SolidC(0, 0, r.r, r.h, 0, 0, 0, r.cod); }), r.sc)
        << r.r << ", " << r.h << ", " << r.cod;
    EXPECT_EQ(SolidDDrawable(r.r, r.h, r.cod), r.se) << r.r << ", " << r.h << ", " << r.cod;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_SolidD(0, 0, r.r, r.h, 0, 0, 0, r.cod); }), r.se)
        << r.r << ", " << r.h << ", " << r.cod;
  }
}

// "so" and "sg": an inner radius above the tolerance and more than the tolerance below the outer.
TEST(geometry_test, ring_solids_at_the_tolerance) {
  struct Row {
    double r, h, ri;
    bool drawable;
  };
  const Row rows[] = {
      {1, 1, 0.5, true},          {1, 1, AboveTolerance, true},  {1, 1, AtTolerance, false},
      {1, 1, 0, false},           {1, 1, 1 - 2e-10, true},       {1, 1, 1 - 5e-11, false},
      {1, 1, 1, false},           {1, 1, 2, false},              {1, AtTolerance, 0.5, false},
      {1, -AboveTolerance, 0.5, true}, {AtTolerance, 1, 0.5, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SolidODrawable(r.r, r.h, r.ri), r.drawable) << r.r << ", " << r.h << ", " << r.ri;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_SolidO(0, 0, r.r, r.h, 0, 0, 0, r.ri); }), r.drawable)
        << r.r << ", " << r.h << ", " << r.ri;
    EXPECT_EQ(Queues([&](TJGdata& d) { d.S_SolidG(0, 0, r.r, r.h, 0, 0, 0, r.ri); }), r.drawable)
        << r.r << ", " << r.h << ", " << r.ri;
  }
}
