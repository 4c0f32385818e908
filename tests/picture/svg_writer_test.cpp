// The SVG writer: what a renderer reads from the file for each kind of primitive.
#include <gtest/gtest.h>

#include <ostream>

#include "converter/SvgPicture.h"
#include "picture/PictureSupport.h"

namespace {

// Takes exchange-file lines through the reader, the display list and the writer, so a failing case
// can have its cause in any of the three.
std::string Svg(std::u16string_view lines, const TLayerTable& table = EveryCell(-1)) {
  const PictureDrawing d(lines);
  return SvgPicture(After(d.JG, table));
}

// Restarting one character after each hit would also count overlapping matches.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct SvgCase {
  const char* name;
  friend void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.name; }
  std::u16string lines;
  std::string part;  // must appear in the file
};

class svg_writer_test : public testing::TestWithParam<SvgCase> {};

TEST_P(svg_writer_test, writes) {
  const std::string svg = Svg(GetParam().lines);
  // The part may stand anywhere in the file, so a case fixes its own piece of the output and stays
  // valid when other attributes change.
  EXPECT_NE(svg.find(GetParam().part), std::string::npos) << svg;
}

// The writer negates y, so a counterclockwise arc has sweep flag 0 and a tilt of 90 is written as
// -90. Colours hold red in the low byte: 1193046 is 0x123456 and comes out as #563412. In
// tilted_flat_arc, radius 10 and flatness 0.5 give the radii 10 and 5. The band returns along its
// inner arc with sweep flag 1. The sheet adds 2 mm on each side: 100 by 10 becomes 104 by 14, with
// its top at -(10 + 2) = -12.
INSTANTIATE_TEST_SUITE_P(
    picture, svg_writer_test,
    testing::Values(
        SvgCase{"y_upwards", u"lw50\n0 10 100 10", "d=\"M0 -10L100 -10\""},
        SvgCase{"width_in_millimetres", u"lw50\n0 10 100 10", "stroke-width=\"0.5\""},
        SvgCase{"width_zero_as_one_pixel", u"lw0\n0 0 1 0",
                "stroke-width=\"1\" vector-effect=\"non-scaling-stroke\""},
        SvgCase{"pen_colour", u"lc6\n0 0 1 0", "stroke=\"#0000ff\""},
        SvgCase{"solid_colour", u"lc10 1193046\nsl 0 0 1 0 1 1", "fill=\"#563412\""},
        SvgCase{"polygon", u"sl 0 0 10 0 10 10", "d=\"M0 0L10 0L10 -10Z\""},
        SvgCase{"arc_counterclockwise", u"ci 0 0 10 0 90 1 0",
                "d=\"M10 0A10 10 0 0 0 0 -10\""},
        SvgCase{"tilted_flat_arc", u"ci 0 0 10 0 180 0.5 90", "d=\"M0 -10A10 5 -90 0 0 0 10\""},
        SvgCase{"large_arc", u"ci 0 0 10 0 270 1 0", "d=\"M10 0A10 10 0 1 0 0 10\""},
        SvgCase{"circle_in_two_halves", u"ci 0 0 10", "d=\"M10 0A10 10 0 0 0 -10 0A10 10 0 0 0 10 0\""},
        SvgCase{"sector", u"sc 0 0 10 1 0 0 90 0", "d=\"M0 0L10 0A10 10 0 0 0 0 -10Z\""},
        SvgCase{"band", u"so 0 0 10 1 0 0 90 5", "M10 0A10 10 0 0 0 0 -10L0 -5A5 5 0 0 1 5 0Z"},
        SvgCase{"mark", u"pt 5 5", "d=\"M4.5 -5L5.5 -5M5 -4.5L5 -5.5\""},
        SvgCase{"text", u"cn0 3 4 0 2\nch 1 2 0 1 AB",
                "x=\"1\" y=\"-2\" font-size=\"4\" fill=\"#000000\" transform=\"rotate(-90 1 -2)\" "
                "textLength=\"3\" lengthAdjust=\"spacingAndGlyphs\">AB</text>"},
        SvgCase{"text_escaped", u"ch 0 0 1 0 a<&>b", ">a&lt;&amp;&gt;b</text>"},
        SvgCase{"text_in_utf8", u"ch 0 0 1 0 \u5B57\U0001F600", ">\u5B57\U0001F600</text>"},
        SvgCase{"text_without_what_xml_cannot_hold", u"ch 0 0 1 0 a\u0001\xD800z", ">az</text>"},
        SvgCase{"sheet_in_millimetres", u"lw0\n0 0 100 10",
                "width=\"104mm\" height=\"14mm\" viewBox=\"-2 -12 104 14\""}),
    CaseName());

TEST(svg_picture_test, strokes_of_one_style_in_a_row_share_a_path) {
  // Two segments and the circle at lw50 share the first path, lw60 opens the second, and the
  // return to lw50 opens the third: a path is not taken up again once another style came between,
  // which keeps the drawing order.
  EXPECT_EQ(Count(Svg(u"lw50\n0 0 1 0\n0 1 1 1\nci 0 0 1\nlw60\n0 0 1 0\nlw50\n0 0 1 0"), "<path"),
            3u);
  EXPECT_EQ(Count(Svg(u"sl 0 0 1 0 1 1\nsl 0 0 1 0 1 1"), "<path"), 2u) << "fills never share";
}

TEST(svg_picture_test, an_empty_drawing_is_still_a_picture) {
  const std::string svg = SvgPicture(TDisplayList{});
  // Without elements there is no box to take the sheet from, so a 10 by 10 sheet is expected; a
  // viewBox of no size would show nothing.
  EXPECT_NE(svg.find("viewBox=\"0 -10 10 10\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
