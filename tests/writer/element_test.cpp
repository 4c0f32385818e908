// The element commands: the lines of each element, and the degenerate cases that queue nothing,
// on both sides of the tolerance of 1e-10.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGeometry.h"
#include "helpers/MyFunc.h"
#include "writer/QueuedLines.h"

namespace {

// Calls the element commands and compares the lines they queue, with most of the rows placed where
// an element becomes too small to write. LinesOf gives each call its own store, so what one
// element left behind cannot affect the next. The polyline cases instead keep one store over
// several calls, because the segment list lives in the store until it is reset. The constants here
// lie just inside, at and beyond the tolerance, and the tables combine them with ordinary
// coordinates to hit each side of a comparison.
constexpr double Inside = 1e-11;   // well within the tolerance
constexpr double Outside = 2e-10;  // well beyond it
// The largest double that the tolerance (compared in extended precision) still covers. The double
// nearest to 1e-10 itself lies 3.6e-27 above the extended 1e-10.
const double AtTolerance = std::nextafter(1e-10, 0.0);

// A double exactly the tolerance below the double 1e-10: the gap between the two is the tolerance
// itself, which is not "less than the tolerance".
const double ToleranceBelow1e10 =
    static_cast<double>(static_cast<long double>(1e-10) - JwwTolerance);

// True where long double has a longer mantissa than double, as with the 64 bits of the x87 format
// against 53. Where the two types are the same, the double 1e-10 and the tolerance cannot be told
// apart.
bool ExtendedPrecision() { return LDBL_MANT_DIG > DBL_MANT_DIG; }

// Runs one call on a store fresh from S_Init and returns the whole queue. The comparisons with
// exact lists therefore also rely on S_Init leaving the queue empty.
template <class Call>
Lines LinesOf(Call&& call) {
  TJGdata d;
  d.S_Init();
  call(d);
  return Queued(d);
}

}  // namespace

TEST(element_test, segment_is_four_numbers_without_keyword) {
  // The constant was rounded to double, which could have moved it off the boundary. This checks
  // that the gap is still exactly the tolerance, and stops the test otherwise, since the two rows
  // built on it would then prove nothing.
  ASSERT_EQ(static_cast<long double>(1e-10) - ToleranceBelow1e10, JwwTolerance);
  struct Row {
    double x1, y1, x2, y2;
    Lines lines;
  };
  // A segment is dropped only if both its x and its y difference are below the tolerance. Each
  // axis is judged by itself: the row with AtTolerance on both axes is dropped although its ends
  // are about 1.4e-10 apart. In the DBL_MAX row the difference is twice the largest double, and
  // the segment must still count as long enough.
  const Row rows[] = {
      {0, 0, 100, 50.5, {u"0 0 100 50.5"}},
      {0, 0, 0, 0, {}},
      {0, 0, Inside, Inside, {}},
      {5, 5, 5 + 1e-11, 5 - 1e-11, {}},
      {0, 0, AtTolerance, 0, {}},
      {0, 0, -AtTolerance, AtTolerance, {}},
      {0, 0, 1e-10, 0, {u"0 0 1E-10 0"}},  // not less than the tolerance
      // The gap is exactly the tolerance.
      {ToleranceBelow1e10, 0, 1e-10, 0, {FloatToText(ToleranceBelow1e10) + u" 0 1E-10 0"}},
      {0, ToleranceBelow1e10, 0, 1e-10, {u"0 " + FloatToText(ToleranceBelow1e10) + u" 0 1E-10"}},
      {0, 0, Outside, 0, {u"0 0 2E-10 0"}},
      {0, 0, 0, -Outside, {u"0 0 0 -2E-10"}},
      {1e300, 0, -1e300, 0, {u"1E300 0 -1E300 0"}},  // the difference must not overflow
      {-DBL_MAX, 0, DBL_MAX, 0, {u"-1.79769313486232E308 0 1.79769313486232E308 0"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Line(row.x1, row.y1, row.x2, row.y2); }), row.lines)
        << row.x1 << " " << row.y1 << " " << row.x2 << " " << row.y2;
  }
}

TEST(element_test, polyline_block_keywords) {
  EXPECT_EQ(LinesOf([](TJGdata& d) {
              d.S_PLineStart();
              d.S_PLineEnd();
            }),
            (Lines{u"pl", u"#"}));
}

// S_PLineSet only collects segments in the store and queues nothing, as the last check confirms.
// The vector's size must follow t_PLineN exactly, with no spare elements.
TEST(element_test, polyline_list_grows_by_one_and_is_released_by_reset) {
  TJGdata d;
  for (int32_t k = 1; k <= 3; ++k) {
    d.S_PLineSet(k, 0, k + 1, 0);
    EXPECT_EQ(d.t_PLineN, k);
    EXPECT_EQ(d.t_PLine.size(), static_cast<size_t>(k));
  }
  // Index 1 is the second segment, set with k = 2, so it runs from x = 2 to x = 3.
  EXPECT_EQ(d.t_PLine[1].x1, 2.0);
  EXPECT_EQ(d.t_PLine[1].x2, 3.0);
  d.S_PLineReset();
  EXPECT_EQ(d.t_PLineN, 0);
  // Capacity 0 means that the memory was given back. Merely clearing the vector would pass the
  // count check above and fail here.
  EXPECT_EQ(d.t_PLine.capacity(), 0u);
  EXPECT_EQ(Queued(d), Lines{});
}

// The number of collected segments decides on the block, before short ones are dropped. Three
// segments of which one survives still stand between pl and #, and two zero-length ones leave an
// empty block. A single segment never gets a block, so a zero-length one leaves nothing at all.
TEST(element_test, polyline_list_is_written_as_one_block) {
  struct Row {
    const char* what;
    std::vector<TJwwPLine> segments;
    Lines lines;
  };
  const Row rows[] = {
      {"empty", {}, {}},
      {"one segment is a plain segment", {{0, 0, 1, 0}}, {u"0 0 1 0"}},
      {"one zero-length segment", {{1, 1, 1, 1}}, {}},
      {"two segments", {{0, 0, 1, 0}, {1, 0, 1, 1}}, {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
      {"zero-length ones are dropped inside", {{0, 0, 0, 0}, {0, 0, 2, 0}, {2, 0, 2, Inside}},
       {u"pl", u"0 0 2 0", u"#"}},
      {"two zero-length segments", {{0, 0, 0, 0}, {3, 3, 3, 3}}, {u"pl", u"#"}},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.S_Init();
    for (const TJwwPLine& s : row.segments) d.S_PLineSet(s.x1, s.y1, s.x2, s.y2);
    d.S_PLine();
    EXPECT_EQ(Queued(d), row.lines) << row.what;
  }
}

// S_PLine reads the list without emptying it, so a second call writes the same block again. A
// caller has to use S_PLineReset before the next polyline, or its segments are added to the old
// ones. After the reset, S_PLine queues nothing.
TEST(element_test, polyline_list_is_kept_after_writing) {
  TJGdata d;
  d.S_PLineSet(0, 0, 1, 0);
  d.S_PLineSet(1, 0, 1, 1);
  d.S_PLine();
  d.S_PLine();
  const Lines block = {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"};
  Lines twice = block;
  twice.insert(twice.end(), block.begin(), block.end());
  EXPECT_EQ(Queued(d), twice);
  d.S_PLineReset();
  d.S_PLine();
  EXPECT_EQ(Queued(d), twice);
}

// A point has no size that could be too small, so not even the origin is held back.
TEST(element_test, point_is_always_written) {
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Ten(10, -2.5); }), Lines{u"pt 10 -2.5"});
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Ten(0, 0); }), Lines{u"pt 0 0"});
}

// Codes from -7 to 11 are kept, and those beyond either end become -3. A size within the tolerance
// of 0 becomes 1, judged by its magnitude: -AtTolerance is replaced, but -0.5 stays negative.
TEST(element_test, mark_replaces_unknown_codes_and_zero_sizes) {
  struct Row {
    double bai;
    int32_t cod;
    std::u16string line;
  };
  const Row rows[] = {
      {0.5, 3, u"pt 1 2 0.5 45 3"},      {0.5, 12, u"pt 1 2 0.5 45 -3"},
      {0.5, -7, u"pt 1 2 0.5 45 -7"},    {0.5, -8, u"pt 1 2 0.5 45 -3"},
      {0.5, 11, u"pt 1 2 0.5 45 11"},    {0.5, INT32_MIN, u"pt 1 2 0.5 45 -3"},
      {0, 1, u"pt 1 2 1 45 1"},          {Inside, 1, u"pt 1 2 1 45 1"},
      {-AtTolerance, 1, u"pt 1 2 1 45 1"}, {Outside, 1, u"pt 1 2 2E-10 45 1"},
      {-0.5, 1, u"pt 1 2 -0.5 45 1"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Mark(1, 2, row.bai, 45, row.cod); }), Lines{row.line})
        << row.bai << ", " << row.cod;
  }
}

// The radius is compared with its sign, so -5 is dropped like 0 and is not taken as 5.
TEST(element_test, circle_needs_a_radius_above_the_tolerance) {
  struct Row {
    double r;
    Lines lines;
  };
  const Row rows[] = {{5, {u"ci 1 2 5"}}, {Outside, {u"ci 1 2 2E-10"}}, {AtTolerance, {}},
                      {Inside, {}},      {0, {}},                      {-5, {}}};
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Circle(1, 2, row.r); }), row.lines) << row.r;
  }
}

// Compared in extended precision, the double 1e-10 is above the tolerance.
TEST(element_test, radius_of_the_double_nearest_1e_10_is_written) {
  // Without the extra precision the radius and the tolerance would be the same number, the radius
  // would not be above it, and no circle would be queued.
  if (!ExtendedPrecision()) GTEST_SKIP() << "long double is double here";
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Circle(0, 0, 1e-10); }), Lines{u"ci 0 0 1E-10"});
}

// The two limits differ. The radius r must itself be above the tolerance, so -5 fails, while the
// flatness h is judged by its magnitude, so -0.5 is written with its sign.
TEST(element_test, arc_needs_a_radius_and_a_flatness) {
  struct Row {
    double r, h;
    Lines lines;
  };
  const Row rows[] = {
      {5, 1, {u"ci 0 0 5 10 20 1 30"}},
      {5, -0.5, {u"ci 0 0 5 10 20 -0.5 30"}},
      {5, 0, {}},
      {5, Inside, {}},
      {5, -AtTolerance, {}},
      {5, -Outside, {u"ci 0 0 5 10 20 -2E-10 30"}},
      {0, 1, {}},
      {AtTolerance, 1, {}},
      {-5, 1, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Arc(0, 0, row.r, 10, 20, row.h, 30); }), row.lines)
        << row.r << ", " << row.h;
  }
}

// Kinds 1 to 9 each select their own keyword. Any other number in the table, negative or large,
// falls back to ch, the keyword of kind 0, and the text is still written.
TEST(element_test, text_keyword_follows_the_kind) {
  struct Row {
    int32_t no;
    std::u16string keyword;
  };
  const Row rows[] = {{0, u"ch"},  {1, u"cv"},  {2, u"cs"},  {3, u"cr"},    {4, u"co"},
                      {5, u"cp"},  {6, u"ct"},  {7, u"ck"},  {8, u"cz"},    {9, u"c2"},
                      {10, u"ch"}, {-1, u"ch"}, {100, u"ch"}, {INT32_MIN, u"ch"}};
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Text(row.no, 10, 20, 1, 0, u"ABC"); }),
              Lines{row.keyword + u" 10 20 1 0 \"ABC"})
        << row.no;
  }
}

// The quote only opens the text; there is no closing one, so inner quotes need no escape and
// trailing blanks are kept. A text made up only of spaces, tabs, carriage returns or the
// full-width space U+3000 counts as empty and queues nothing.
TEST(element_test, text_is_written_as_given_after_one_quote) {
  struct Row {
    std::u16string text;
    Lines lines;
  };
  const Row rows[] = {
      {u"  X", {u"ch 0 0 1 0 \"  X"}},
      {u"say \"hi\" ", {u"ch 0 0 1 0 \"say \"hi\" "}},
      {u"\u65E5\u672C", {u"ch 0 0 1 0 \"\u65E5\u672C"}},
      {u"", {}},
      {u"   ", {}},
      {u"\u3000\u3000", {}},
      {u" \t\r\u3000", {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Text(0, 0, 0, 1, 0, row.text); }), row.lines);
  }
}

// The second pair is tested itself, not its distance from the first.
TEST(element_test, text_needs_a_second_pair_away_from_zero) {
  struct Row {
    double x1, y1, x2, y2;
    bool written;
  };
  // The second pair acts as a direction. The row 5, 5, 5, 5 is written although both pairs are
  // equal, and 50, 60, 0, 0 is not, although they are far apart. One component beyond the
  // tolerance is enough.
  const Row rows[] = {
      {0, 0, 0, 0, false},        {50, 60, 0, 0, false},           {0, 0, Inside, -Inside, false},
      {0, 0, AtTolerance, -AtTolerance, false}, {0, 0, Outside, 0, true}, {0, 0, 0, -Outside, true},
      {0, 0, 0, 1, true},         {5, 5, 5, 5, true},
  };
  for (const Row& row : rows) {
    const Lines lines = LinesOf([&](TJGdata& d) { d.S_Text(1, row.x1, row.y1, row.x2, row.y2, u"A"); });
    EXPECT_EQ(lines.size(), row.written ? 1u : 0u) << row.x1 << " " << row.y1 << " " << row.x2
                                                  << " " << row.y2;
  }
}

TEST(element_test, dimension_is_three_lines) {
  // With a blank text the length of the measure line is written instead: from 0, 0 to 3, 4 it is
  // 5.
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u""); }),
            (Lines{u"msg", u"0 0 3 4", u"cs 1 2 1 0 \"5"}));
  // A given text is written unchanged, the keyword is always "cs".
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 1, 2, 0, 1, u" 12 mm"); }),
            (Lines{u"msg", u"0 0 3 4", u"cs 1 2 0 1 \" 12 mm"}));
  // The full-width space and the ordinary one count as blank here too. The line starts at -3, -4
  // and ends at the origin, so the length 5 must come from the differences and not from the end
  // point.
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Dim(-3, -4, 0, 0, 1, 2, 1, 0, u"\u3000 "); }),
            (Lines{u"msg", u"-3 -4 0 0", u"cs 1 2 1 0 \"5"}));
}

// The dimension is written whole or not at all. If either the measure line or the text direction
// is too short, the msg line is held back too, so the queue never gets a part of the three lines.
TEST(element_test, dimension_needs_a_measure_line_and_a_text_direction) {
  struct Row {
    double lx2, ly2, tx2, ty2;
    bool written;
  };
  const Row rows[] = {
      {3, 4, 1, 0, true},         {0, 0, 1, 0, false},           {Inside, -Inside, 1, 0, false},
      {1e-10, 0, 1, 0, true},     {3, 4, 0, 0, false},           {3, 4, Inside, AtTolerance, false},
      {3, 4, 0, Outside, true},   {3, 4, -Outside, 0, true},
  };
  for (const Row& row : rows) {
    const Lines lines =
        LinesOf([&](TJGdata& d) { d.S_Dim(0, 0, row.lx2, row.ly2, 7, 8, row.tx2, row.ty2, u"T"); });
    EXPECT_EQ(lines.size(), row.written ? 3u : 0u)
        << row.lx2 << " " << row.ly2 << " " << row.tx2 << " " << row.ty2;
  }
}

// The corners are tested as the ends of a segment are: a solid with no height is still written if
// its width is beyond the tolerance.
TEST(element_test, two_corner_solid) {
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Solid2(0, 0, 1, 2); }), Lines{u"sl 0 0 1 2"});
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Solid2(0, 0, Outside, 0); }), Lines{u"sl 0 0 2E-10 0"});
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Solid2(1, 1, 1 + Inside, 1); }), Lines{});
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_Solid2(1, 1, 1, 1); }), Lines{});
}

TEST(element_test, three_corner_solid_needs_three_distinct_corners) {
  struct Row {
    double x1, y1, x2, y2, x3, y3;
    Lines lines;
  };
  // Every pair of corners is checked, including the closing pair of third and first. Only
  // coinciding corners count, so three distinct corners on one line still give a solid.
  const Row rows[] = {
      {0, 0, 1, 0, 0, 1, {u"sl 0 0 1 0 0 1"}},
      {0, 0, Inside, 0, 0, 1, {}},  // 1 and 2
      {0, 0, 1, 0, 1, Inside, {}},  // 2 and 3
      {0, 0, 1, 0, 0, Inside, {}},  // 3 and 1
      {0, 0, 1, 0, 0, Outside, {u"sl 0 0 1 0 0 2E-10"}},
      {0, 0, 1, 0, 2, 0, {u"sl 0 0 1 0 2 0"}},  // collinear corners are the host's business
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Solid3(row.x1, row.y1, row.x2, row.y2, row.x3, row.y3); }),
              row.lines);
  }
}

TEST(element_test, four_corner_solid_with_equal_corners) {
  // Corners of the unit square, P1 to P4 counter-clockwise; E is a point within the tolerance.
  struct Row {
    const char* what;
    // The x and y of P1 to P4 in turn, so c[4] and c[5] are P3.
    double c[8];
    Lines lines;
  };
  const double E = Inside;
  // If two neighbouring corners coincide, one is dropped and a triangle remains. If opposite
  // corners coincide, P1 with P3 or P2 with P4, nothing is written. The triangle still has to pass
  // the three-corner test, which fails when both pairs of neighbours coincide. In the last two
  // rows one corner is within the tolerance of two others. With P3 = P2 tested before P3 = P1, the
  // first of them would give a triangle instead of nothing.
  const Row rows[] = {
      {"all distinct", {0, 0, 1, 0, 1, 1, 0, 1}, {u"sl 0 0 1 0 1 1 0 1"}},
      {"P1 = P2: P1 P3 P4", {0, 0, E, 0, 1, 1, 0, 1}, {u"sl 0 0 1 1 0 1"}},
      {"P3 = P1: nothing", {0, 0, 1, 0, E, E, 0, 1}, {}},
      {"P4 = P1: P1 P2 P3", {0, 0, 1, 0, 1, 1, 0, E}, {u"sl 0 0 1 0 1 1"}},
      {"P3 = P2: P1 P2 P4", {0, 0, 1, 0, 1, E, 0, 1}, {u"sl 0 0 1 0 0 1"}},
      {"P4 = P2: nothing", {0, 0, 1, 0, 1, 1, 1, E}, {}},
      {"P4 = P3: P1 P2 P3", {0, 0, 1, 0, 1, 1, 1, 1 + E}, {u"sl 0 0 1 0 1 1"}},
      {"P1 = P2 and P3 = P4: the triangle fails too", {0, 0, 0, 0, 1, 1, 1, 1}, {}},
      {"just apart", {0, 0, Outside, 0, 1, 1, 0, 1}, {u"sl 0 0 2E-10 0 1 1 0 1"}},
      // Coinciding is not transitive: the order of the tests decides these.
      {"P1 = P2 = P3, P1 and P3 apart: P1 P3 P4", {0, 0, 6e-11, 0, 1.2e-10, 0, 0, 1},
       {u"sl 0 0 1.2E-10 0 0 1"}},
      {"P3 = P1 before P3 = P2", {0, 0, 1.2e-10, 0, 6e-11, 0, 0, 1}, {}},
      {"P4 = P1 before P4 = P2", {0, 0, 1.2e-10, 0, 1, 1, 6e-11, 0}, {u"sl 0 0 1.2E-10 0 1 1"}},
  };
  for (const Row& row : rows) {
    const double* c = row.c;
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_Solid4(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]); }),
              row.lines)
        << row.what;
  }
}

TEST(element_test, round_solids_sc_and_se_take_only_their_codes) {
  struct Row {
    int32_t cod;
    std::u16string text;
    bool sc, se;
  };
  // An unknown code queues nothing here, whereas S_Mark replaces one. Both commands take 100 and
  // 0, while 5 and -1 are accepted by sc only.
  const Row rows[] = {{100, u"100", true, true},  {5, u"5", true, false},
                      {0, u"0", true, true},      {-1, u"-1", true, false},
                      {1, u"1", false, false},    {6, u"6", false, false},
                      {-2, u"-2", false, false},  {101, u"101", false, false}};
  for (const Row& row : rows) {
    const std::u16string numbers = u"1 2 5 0.5 0 90 180 " + row.text;
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_SolidC(1, 2, 5, 0.5, 0, 90, 180, row.cod); }),
              row.sc ? Lines{u"sc " + numbers} : Lines{})
        << row.cod;
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_SolidD(1, 2, 5, 0.5, 0, 90, 180, row.cod); }),
              row.se ? Lines{u"se " + numbers} : Lines{})
        << row.cod;
  }
}

// Code 0 is accepted by both commands, so only radius and flatness decide here. As for arcs, the
// radius is compared with its sign and the flatness by its magnitude.
TEST(element_test, round_solids_sc_and_se_need_radius_and_flatness) {
  struct Row {
    double r, h;
    bool written;
  };
  const Row rows[] = {{5, 1, true},         {5, -Outside, true}, {5, 0, false},
                      {5, -AtTolerance, false}, {AtTolerance, 1, false}, {Outside, 1, true},
                      {-5, 1, false}};
  for (const Row& row : rows) {
    const size_t expected = row.written ? 1u : 0u;
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_SolidC(0, 0, row.r, row.h, 0, 0, 0, 0); }).size(), expected)
        << row.r << ", " << row.h;
    EXPECT_EQ(LinesOf([&](TJGdata& d) { d.S_SolidD(0, 0, row.r, row.h, 0, 0, 0, 0); }).size(), expected)
        << row.r << ", " << row.h;
  }
}

TEST(element_test, ring_solids_so_and_sg_need_an_inner_radius_inside_the_outer) {
  struct Row {
    double r, h, ri;
    bool written;
  };
  // The inner radius must be above the tolerance and also below the outer one by more than the
  // tolerance: with r = 1, a gap of 1e-11 fails and one of 2e-10 passes. In the last row -1 lies
  // well below r = 0, but the outer radius fails.
  const Row rows[] = {
      {1, 1, 0.5, true},
      {1, 1, 1, false},           // ri = r
      {1, 1, 2, false},
      {1, 1, 1 - Inside, false},  // within the tolerance of r
      {1, 1, 1 - Outside, true},
      {1, 1, 0, false},
      {1, 1, AtTolerance, false},
      {1, 1, Outside, true},
      {1, 0, 0.5, false},
      {1, -Inside, 0.5, false},
      {1, -0.5, 0.5, true},
      {0, 1, -1, false},
  };
  for (const Row& row : rows) {
    const Lines so = LinesOf([&](TJGdata& d) { d.S_SolidO(3, 4, row.r, row.h, 0, 90, 180, row.ri); });
    const Lines sg = LinesOf([&](TJGdata& d) { d.S_SolidG(3, 4, row.r, row.h, 0, 90, 180, row.ri); });
    EXPECT_EQ(so.size(), row.written ? 1u : 0u) << row.r << ", " << row.h << ", " << row.ri;
    // Compared with the so result rather than with the row, which ties the two commands to the
    // same conditions.
    EXPECT_EQ(sg.size(), so.size()) << row.r << ", " << row.h << ", " << row.ri;
  }
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_SolidO(3, 4, 2, 1, 0, 90, 180, 0.5); }),
            Lines{u"so 3 4 2 1 0 90 180 0.5"});
  EXPECT_EQ(LinesOf([](TJGdata& d) { d.S_SolidG(3, 4, 2, 1, 0, 90, 180, 0.5); }),
            Lines{u"sg 3 4 2 1 0 90 180 0.5"});
}
