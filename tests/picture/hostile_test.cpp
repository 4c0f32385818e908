// Hostile drawings through the display list and the SVG writer: numbers that are no place on a
// sheet are left out and counted, and nothing grows beyond what the drawing holds.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "picture/PictureSupport.h"
#include "picture/SvgPicture.h"

namespace {

// NaN makes every ordered comparison false, so a check such as r <= 0 lets it through; the rows
// try it apart from zero and negative values.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct HostileCase {
  const char* name;
  // Found by argument-dependent lookup, so GoogleTest prints a failing case by its name and not as
  // the raw bytes of the struct.
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
  // A plain function pointer: the lambdas in the table convert to it only while they capture
  // nothing.
  void (*fill)(TJGdata& JG);
  size_t drawn;     // primitives
  // Each row that adds an element expects drawn + leftOut to be 1, so nothing can vanish
  // uncounted.
  size_t leftOut;   // elements
};

class hostile_element_test : public testing::TestWithParam<HostileCase> {};

TEST_P(hostile_element_test, is_drawn_or_left_out_and_counted) {
  TJGdata JG;
  GetParam().fill(JG);
  const TDisplayList list = After(JG, EveryCell(200));
  EXPECT_EQ(list.primitives.size(), GetParam().drawn);
  EXPECT_EQ(list.leftOut, GetParam().leftOut);
  const std::string svg = SvgPicture(list);
  // Searched even where nothing is drawn, since a bad number could also reach the text by way of
  // the picture's bounds.
  EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
}

void Line(TJGdata& JG, double x1, double y1, double x2, double y2) {
  TJwwEntLine e;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  Append(JG, JG.EntLine, JG.EntLineN, kindLine, e);
}

// The defaults make an ordinary arc, so a row can spoil one number and leave the rest good.
void Arc(TJGdata& JG, double r, double he, double sa = 0, double ea = 90, double ka = 0) {
  TJwwEntArc e;
  e.cx = 1, e.cy = 1, e.cr = r, e.he = he, e.sa = sa, e.ea = ea, e.ka = ka;
  Append(JG, JG.EntArc, JG.EntArcN, kindArc, e);
}

void Circle(TJGdata& JG, double cx, double r) {
  TJwwEntCircle e;
  e.cx = cx, e.cy = 0, e.cr = r;
  Append(JG, JG.EntCirc, JG.EntCircN, kindCircle, e);
}

// Unlike an arc or a circle, this one is still drawn with radius 0, as a mark; only a centre that
// is no place leaves it out.
void SolidArc(TJGdata& JG, double cx, double r, double he) {
  TJwwEntSldC e;
  e.cx = cx, e.cr = r, e.he = he, e.da = 90;
  Append(JG, JG.EntSldC, JG.EntSldCN, kindSolidC, e);
}

// One number sets both height and width, so the row with height 0 has characters of no width
// either.
void Text(TJGdata& JG, double x, double height) {
  TJwwEntText e;
  e.x1 = x, e.x2 = 1, e.mh = height, e.mw = height, e.st = u"A";
  Append(JG, JG.EntText, JG.EntTextN, kindText, e);
}

INSTANTIATE_TEST_SUITE_P(
    display_list, hostile_element_test,
    testing::Values(
        HostileCase{"nan_end", [](TJGdata& JG) { Line(JG, 0, 0, NaN, 1); }, 0, 1},
        HostileCase{"infinite_end", [](TJGdata& JG) { Line(JG, -Inf, 0, 1, 1); }, 0, 1},
        HostileCase{"far_end", [](TJGdata& JG) { Line(JG, 0, 0, 1e300, 1); }, 0, 1},
        HostileCase{"far_end_on_a_large_scale",
                    [](TJGdata& JG) {
                      // The far end comes to 1e300 / 1e300 = 1 on the sheet, so the line is drawn;
                      // far_end has the same coordinate without this scale and is left out. What
                      // counts is the place after scaling.
                      JG.LGrpScale[0] = 1e300;
                      Line(JG, 0, 0, 1e300, 1);
                    },
                    1, 0},
        HostileCase{"nan_scale_counts_as_one",
                    [](TJGdata& JG) {
                      // Used as it stands, a NaN scale would turn both ends into NaN and lose a
                      // good line.
                      JG.LGrpScale[0] = NaN;
                      Line(JG, 0, 0, 1, 1);
                    },
                    1, 0},
        HostileCase{"radius_zero", [](TJGdata& JG) { Arc(JG, 0, 1); }, 0, 1},
        HostileCase{"radius_negative", [](TJGdata& JG) { Circle(JG, 0, -5); }, 0, 1},
        HostileCase{"radius_nan", [](TJGdata& JG) { Circle(JG, 0, NaN); }, 0, 1},
        HostileCase{"radius_far", [](TJGdata& JG) { Circle(JG, 0, 1e300); }, 0, 1},
        HostileCase{"flatness_zero", [](TJGdata& JG) { Arc(JG, 1, 0); }, 0, 1},
        HostileCase{"flatness_negative", [](TJGdata& JG) { Arc(JG, 1, -1); }, 0, 1},
        HostileCase{"start_angle_infinite", [](TJGdata& JG) { Arc(JG, 1, 1, Inf); }, 0, 1},
        HostileCase{"tilt_nan", [](TJGdata& JG) { Arc(JG, 1, 1, 0, 90, NaN); }, 0, 1},
        HostileCase{"huge_angles", [](TJGdata& JG) { Arc(JG, 1, 1, 1e300, -1e300, 1e300); }, 1, 0},
        HostileCase{"solid_without_a_shape_is_a_mark", [](TJGdata& JG) { SolidArc(JG, 0, 0, 1); }, 1, 0},
        HostileCase{"solid_nowhere", [](TJGdata& JG) { SolidArc(JG, NaN, 1, 1); }, 0, 1},
        HostileCase{"text_of_no_height", [](TJGdata& JG) { Text(JG, 0, 0); }, 0, 1},
        HostileCase{"text_nowhere", [](TJGdata& JG) { Text(JG, Inf, 1); }, 0, 1},
        HostileCase{"order_list_beyond_the_arrays",
                    [](TJGdata& JG) {
                      // These entries name an index past an empty array, a negative index and a
                      // kind of 99. None leads to an element, so both counts stay 0: leftOut
                      // counts elements, not bad entries.
                      JG.SetEntNo(kindLine, 5);
                      JG.SetEntNo(kindCircle, -1);
                      JG.SetEntNo(99, 0);
                    },
                    0, 0}),
    CaseName());

TEST(hostile_drawing_test, a_text_of_100000_characters_is_held_once) {
  TJGdata JG;
  TJwwEntText e;
  e.mh = e.mw = 2;
  e.x2 = 1;
  // The character takes one UTF-16 unit, 2 bytes, so the text is 200000 bytes in memory and 300000
  // as UTF-8.
  e.st = std::u16string(100000, u'\u5B57');
  Append(JG, JG.EntText, JG.EntTextN, kindText, e);
  const TDisplayList list = After(JG, TLayerTable{});
  ASSERT_EQ(list.texts.size(), 1u);
  // One copy of 200000 bytes fits with 50000 to spare; a second would make 400000 and fail.
  EXPECT_LT(list.Bytes(), 250000u);
  const std::string svg = SvgPicture(list);
  EXPECT_LT(svg.size(), 301000u);  // three bytes a character
  // 100000 characters, each 2 wide, starting from x = 0.
  EXPECT_DOUBLE_EQ(list.high.x, 200000) << "the box reaches the end of the text";
  EXPECT_DOUBLE_EQ(list.high.y, 2) << "and its top";
}

TEST(hostile_drawing_test, a_million_elements_at_one_point_stay_small) {
  TJGdata JG;
  constexpr int32_t n = 1000000;
  JG.EntLine.resize(n);
  JG.EntNo.resize(n);
  // Filled by hand in place of Append: each order entry pairs the kind with an index into EntLine,
  // and both counts must then be set to match the arrays.
  for (int32_t i = 0; i < n; ++i) JG.EntNo[static_cast<size_t>(i)] = {kindLine, i};
  JG.EntLineN = JG.EntN = n;
  JG.WidF = true;
  const TDisplayList list = After(JG, EveryCell(50));
  // Lines of no length lying on one another are all kept; none is merged or dropped.
  ASSERT_EQ(list.primitives.size(), static_cast<size_t>(n));
  // A primitive and its two points.
  EXPECT_LE(list.Bytes(), n * (sizeof(TPrimitive) + 2 * sizeof(TSheetVertex)) + 4096);
  const std::string svg = SvgPicture(list);
  EXPECT_LE(svg.size(), list.Bytes());
  // A width of 50 in the table is 0.5 mm, so the stroke reaches 0.25 to either side of x = 0.
  EXPECT_EQ(std::pair(list.low.x, list.high.x), std::pair(-0.25, 0.25));
}

}  // namespace
