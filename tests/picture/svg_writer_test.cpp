// The SVG writer: what a renderer reads from the file for each kind of primitive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

#include "picture/PictureSupport.h"
#include "picture/SvgPicture.h"
#include "picture/TextLayout.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

// Goes the whole way from drawing lines to the file's text: the lines make a drawing, After turns
// that into a display list under the table, and SvgPicture writes the list. A test that uses this
// can therefore fail through any of the three steps.
std::string Svg(std::u16string_view lines, const TLayerTable& table = EveryCell(-1)) {
  const PictureDrawing d(lines);
  return SvgPicture(After(d.JG, table));
}

// The search goes on one character after each hit, so overlapping hits count too: "AA" is found
// twice in "AAA".
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The rows below fill the fields by position, so their order here matters. GoogleTest finds
// PrintTo through the argument's type and shows a failing case by its name.
struct SvgCase {
  const char* name;
  friend void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.name; }
  std::u16string lines;
  std::string part;  // must appear in the file
};

class svg_writer_test : public testing::TestWithParam<SvgCase> {};

// Looks only for a fragment, so the rest of the file may change without breaking a case. The
// message is the whole SVG, to show what was written instead.
TEST_P(svg_writer_test, writes) {
  const std::string svg = Svg(GetParam().lines);
  EXPECT_NE(svg.find(GetParam().part), std::string::npos) << svg;
}

// Sheet y points up and SVG y down, so each y changes sign, and a counterclockwise arc gets sweep
// flag 0. A colour number holds red in its low byte: 1193046 is 0x123456, written #563412. The
// view box is the drawing's extent with 2 mm on every side: 100 x 10 becomes 104 x 14 from (-2,
// -12). In the upright vertical text the column's middle is 10 + 1 = 11, written as 22 because the
// scale of 0.5 halves it again; its length is two heights and one spacing, 4 + 1 + 4 = 9.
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
        SvgCase{"quotes_in_a_text_stay_as_they_are", u"ch 0 0 1 0 \"a'b\"c\\d",
                ">a'b\"c\\d</text>"},
        SvgCase{"a_horizontal_text_has_no_vertical_form", u"ch 1 2 1 0 AB",
                "fill=\"#000000\" textLength="},
        // cn0 gives width 2, height 4 and spacing 1: the column's middle is 1 right of the
        // origin, written before a scale of a half across.
        SvgCase{"vertical_text_top_to_bottom_upright", u"cn0 2 4 1 2\ncv 10 20 1 0 AB",
                "x=\"22\" y=\"-20\" font-size=\"4\" fill=\"#000000\" writing-mode=\"tb\" "
                "glyph-orientation-vertical=\"0\" style=\"text-orientation:upright\" "
                "letter-spacing=\"1\" transform=\"scale(0.5 1)\" textLength=\"9\" "
                "lengthAdjust=\"spacingAndGlyphs\">AB</text>"},
        SvgCase{"vertical_text_of_square_characters_turned", u"cn0 4 4 0 2\ncv 10 20 0 1 AB",
                "x=\"12\" y=\"-20\" font-size=\"4\" fill=\"#000000\" writing-mode=\"tb\" "
                "glyph-orientation-vertical=\"0\" style=\"text-orientation:upright\" "
                "transform=\"rotate(-90 10 -20)\" textLength=\"8\""},
        SvgCase{"vertical_text_turned_and_pressed", u"cn0 2 4 0 2\ncv 10 20 0 1 AB",
                "transform=\"rotate(-90 10 -20) scale(0.5 1)\""},
        SvgCase{"text_in_utf8", u"ch 0 0 1 0 \u5B57\U0001F600", ">\u5B57\U0001F600</text>"},
        SvgCase{"text_without_what_xml_cannot_hold", u"ch 0 0 1 0 a\u0001\xD800z", ">az</text>"},
        SvgCase{"sheet_in_millimetres", u"lw0\n0 0 100 10",
                "width=\"104mm\" height=\"14mm\" viewBox=\"-2 -12 104 14\""},
        // Thousandths of a millimetre, halves away from zero (the numbers are exact in a float).
        SvgCase{"halves_round_away_from_zero", u"0 0 0.0625 -0.0625", "L0.063 0.063\""},
        SvgCase{"less_than_half_a_thousandth_is_zero_without_sign",
                u"0 0 -0.00048828125 0.00048828125", "L0 0\""},
        SvgCase{"zeros_inside_the_decimals_stay", u"0 0 3.0078125 -65536.5", "L3.008 65536.5\""},
        SvgCase{"a_kilometre_of_sheet_has_all_its_digits", u"0 0 1000000 -123456.5",
                "L1000000 123456.5\""},
        // Strokes that meet are one line; the path must still begin with a move.
        SvgCase{"a_polyline_goes_on_without_a_move", u"0 0 10 0\n10 0 10 10",
                "d=\"M0 0L10 0L10 -10\""},
        SvgCase{"a_segment_ending_where_the_last_ended_goes_on", u"0 0 10 0\n10 10 10 0",
                "d=\"M0 0L10 0L10 -10\""},
        SvgCase{"a_repeated_segment_is_left_out_either_way_round", u"0 0 10 0\n0 0 10 0\n10 0 0 0",
                "d=\"M0 0L10 0\""},
        SvgCase{"a_segment_apart_moves", u"0 0 10 0\n20 0 30 0", "d=\"M0 0L10 0M20 0L30 0\""},
        SvgCase{"after_a_mark_a_segment_moves", u"0 0 10 0\npt 20 20\n10 0 10 10",
                "L20 -20.5M10 0L10 -10\""},
        SvgCase{"after_an_arc_a_segment_moves", u"0 0 10 0\nci 10 0 5\n10 0 10 10",
                "A5 5 0 0 0 15 0M10 0L10 -10\""},
        SvgCase{"a_colour_change_starts_a_path_with_a_move", u"0 0 10 0\nlc3\n10 0 20 0",
                "stroke=\"#00c000\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" "
                "d=\"M10 0L20 0\""},
        SvgCase{"a_width_change_starts_a_path_with_a_move", u"lw50\n0 0 10 0\nlw60\n10 0 20 0",
                "stroke-width=\"0.6\" d=\"M10 0L20 0\""},
        SvgCase{"a_repeat_after_a_fill_is_drawn_again", u"0 0 10 0\nsl 0 0 1 0 1 1\n0 0 10 0",
                "d=\"M0 0L10 0\"/>\n</g>"}),
    CaseName());

// The value of the first font-family attribute, as written (escaped).
std::string FontFamily(const std::string& svg) {
  const size_t from = svg.find("font-family=\"");
  // A marker instead of an empty string: an empty one would pass the check of a case that expects
  // no name before the fallback.
  if (from == std::string::npos) return "(none)";
  // 13 is the length of font-family=" with its opening quote. The next plain quote ends the value,
  // since a quote within a name is written as &quot;.
  const size_t start = from + 13;
  return svg.substr(start, svg.find('"', start) - start);
}

// The host's default face, in which a text without a face of its own (or one the system lacks)
// is drawn.
const std::string HostDefault = "'\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF'";

// The expected text is what stands in the file, with its apostrophes and escapes. An empty first
// means that the list begins with the fallback itself.
struct FontCase {
  const char* name;
  friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
  std::u16string fontLine;
  std::string first;  // the family list begins with this, then the fallback
};

class svg_font_test : public testing::TestWithParam<FontCase> {};

// Checks the list from both ends: the drawing's own face, then the host's default directly after
// it, and the generic family last. The other fallback faces must be there, but their order is not
// checked.
TEST_P(svg_font_test, names_the_face_first_then_the_japanese_fallback) {
  const std::string family = FontFamily(Svg(GetParam().fontLine + u"\nch 0 0 1 0 \u58C1"));
  const std::string first = GetParam().first;
  // Must hold before the list is cut at first.size(); otherwise the rest would begin at a
  // meaningless place.
  ASSERT_TRUE(family.starts_with(first)) << family;
  const std::string rest = family.substr(first.size());
  // The comma belongs to the list only when a name comes before it, so a case without a name must
  // not start with one.
  EXPECT_TRUE(rest.starts_with(first.empty() ? HostDefault : ", " + HostDefault)) << family;
  for (const char* face : {"'MS Gothic'", "'Yu Gothic'", "'IPAGothic'", "'Noto Sans CJK JP'"}) {
    EXPECT_NE(rest.find(face), std::string::npos) << face << " in " << family;
  }
  // The generic family has no quotes: in CSS a quoted sans-serif would be the name of a font.
  EXPECT_TRUE(family.ends_with(", sans-serif")) << family;
}

// In the case with quotes and markup, an apostrophe gets a backslash and a backslash is doubled
// for CSS; then the quote, ampersand and angle brackets become entities for XML. Control
// characters are dropped, so a name made of nothing else ends up like empty brackets: no name,
// only the fallback.
INSTANTIATE_TEST_SUITE_P(
    picture, svg_font_test,
    testing::Values(
        FontCase{"no_font_line", u"", ""},
        FontCase{"a_face", u"cn\"$Gothic A", "'Gothic A'"},
        FontCase{"in_angle_brackets", u"cn\"$<\uFF2D\uFF33 \u660E\u671D>",
                 "'\uFF2D\uFF33 \u660E\u671D'"},
        FontCase{"empty_brackets", u"cn\"$<>", ""},
        // A face that could close the quote, the attribute or the element is a name and no more:
        // CSS's escapes inside XML's.
        FontCase{"quotes_and_markup", u"cn\"$x', 'IPAMincho\" a=\"&<b>\\",
                 "'x\\', \\'IPAMincho&quot; a=&quot;&amp;&lt;b&gt;\\\\'"},
        FontCase{"nothing_xml_can_hold", u"cn\"$\u0001\u0002", ""}),
    CaseName());

// Going back to A after B must name A again, and cn$ without a name returns to the host's default,
// so no face may leak from one text into the next.
TEST(svg_picture_test, each_text_names_its_own_face) {
  const std::string svg = Svg(
      u"cn\"$<A>\nch 0 0 1 0 a\ncn\"$B\nch 0 0 1 0 b\ncn\"$A\nch 0 0 1 0 c\ncn$\nch 0 0 1 0 d");
  std::vector<std::string> faces;
  // The pattern ends with the apostrophe that opens the first name, so the name starts 14
  // characters on and runs to the next apostrophe. That suits these plain names, not one with an
  // escaped apostrophe in it.
  for (size_t at = svg.find("font-family=\"'"); at != std::string::npos;
       at = svg.find("font-family=\"'", at + 1)) {
    faces.push_back(svg.substr(at + 14, svg.find('\'', at + 14) - at - 14));
  }
  // HostDefault carries its apostrophes, while the names collected above have lost theirs.
  const std::string hostDefault = HostDefault.substr(1, HostDefault.size() - 2);
  EXPECT_EQ(faces, (std::vector<std::string>{"A", "B", "A", hostDefault}));
}

// The number in the attribute name="..." of the first text, or in its transform's function.
double Attribute(const std::string& svg, const std::string& name) {
  // The space before the name keeps "x" from matching the end of a longer attribute name. The 3
  // added to its length skips that space, the equals sign and the quote. A missing attribute gives
  // NAN, which fails any EXPECT_NEAR.
  const size_t at = svg.find(" " + name + "=\"", svg.find("<text"));
  return at == std::string::npos ? NAN : std::stod(svg.substr(at + name.size() + 3));
}
// n counts the function's arguments from 0, separated by single spaces: for rotate(-90 10 -20), n
// = 1 gives 10. A function that is not in the transform gives none, so the caller passes the value
// that changes nothing.
double InTransform(const std::string& svg, const std::string& function, int n, double none) {
  size_t at = svg.find(function + "(", svg.find("<text"));
  if (at == std::string::npos) return none;
  at += function.size() + 1;
  for (int k = 0; k < n; ++k) at = svg.find(' ', at) + 1;
  return std::stod(svg.substr(at));
}

// Where a renderer puts a vertical text's point and how wide its glyphs come out: the point
// (x, y) through the scale across and the turn, against the middle of the top of the column
// that the layout gives, in SVG's y downwards.
TEST(svg_picture_test, a_vertical_text_stands_in_its_column) {
  // The styles cover characters narrower and wider than they are high, with and without spacing;
  // the directions include slanted ones that are not of unit length. The text mixes full-width
  // characters with a half-width one.
  for (const std::u16string style : {u"cn0 2 4 1 2", u"cn0 5 4 0 2", u"cn0 3.3 7 0.5 2"}) {
    for (const std::u16string direction : {u"1 0", u"0 1", u"1 1", u"-3 -1"}) {
      const std::u16string lines = style + u"\ncv 12.5 -7 " + direction + u" \u58C1\u58C1A";
      const PictureDrawing d(lines);
      const TDisplayList list = After(d.JG, EveryCell(-1));
      ASSERT_EQ(list.texts.size(), 1u);
      const std::array<TSheetPoint, 4> box = BoxOfText(list.texts[0]);
      // Corners 2 and 3 are the top of the box, so their mean is the middle of the column's top;
      // the minus turns sheet y into SVG's.
      const double topX = (box[2].x + box[3].x) / 2, topY = -(box[2].y + box[3].y) / 2;
      const std::string svg = SvgPicture(list);
      // The defaults are a scale of 1 and a turn of 0 about (0, 0), so the same formula serves a
      // text whose transform lacks either part.
      const double k = InTransform(svg, "scale", 0, 1);
      const double turn = InTransform(svg, "rotate", 0, 0) * std::numbers::pi / 180;
      const double cx = InTransform(svg, "rotate", 1, 0), cy = InTransform(svg, "rotate", 2, 0);
      // SVG applies the rightmost function first: the scale acts on x, then the turn goes about
      // (cx, cy). With x="12", no scale and rotate(-90 10 -20), the offset (2, 0) turns to (0,
      // -2), and the point lands on (10, -22).
      const double x = Attribute(svg, "x") * k - cx, y = Attribute(svg, "y") - cy;
      SCOPED_TRACE(svg);
      EXPECT_NEAR(cx + x * std::cos(turn) - y * std::sin(turn), topX, 0.01);
      EXPECT_NEAR(cy + x * std::sin(turn) + y * std::cos(turn), topY, 0.01);
      EXPECT_NEAR(Attribute(svg, "font-size") * k, list.texts[0].width, 0.01) << "across";
      // The length runs down the column, where the scale across does not act, so it is compared
      // without k.
      EXPECT_NEAR(Attribute(svg, "textLength"), list.texts[0].Length(), 0.001) << "down";
    }
  }
}

// The two segments and the arc of width 50 make the first path, width 60 the second, and the
// return to 50 a third: strokes are not gathered across a change of style, which would alter the
// drawing order.
TEST(svg_picture_test, strokes_of_one_style_in_a_row_share_a_path) {
  EXPECT_EQ(Count(Svg(u"lw50\n0 0 1 0\n0 1 1 1\nci 0 0 1\nlw60\n0 0 1 0\nlw50\n0 0 1 0"), "<path"),
            3u);
  EXPECT_EQ(Count(Svg(u"sl 0 0 1 0 1 1\nsl 0 0 1 0 1 1"), "<path"), 2u) << "fills never share";
}

// Segments a millimetre apart, each its own move, and a text of 500,000 characters: a picture of
// several blocks, each part of it longer than one.
TDisplayList SeveralBlocks() {
  constexpr uint32_t segments = 100000;
  TDisplayList list;
  for (uint32_t i = 0; i < segments; ++i) {
    TPrimitive p;
    // Each segment owns two consecutive entries of points, so the index must keep step with the
    // two points pushed below.
    p.index = 2 * i;
    p.count = 2;
    list.primitives.push_back(p);
    list.points.push_back({static_cast<float>(i), 0});
    list.points.push_back({static_cast<float>(i) + 0.5f, 1});
  }
  TPrimitive text;
  text.kind = TPrimitiveKind::Text;
  list.primitives.push_back(text);
  TSheetText t;
  t.height = t.width = 1;
  // Each of these characters takes three bytes in UTF-8, so the text alone comes to 1.5 million
  // bytes.
  t.text = std::u16string(500000, u'\u5B57');
  list.texts.push_back(t);
  // The list is filled by hand here, so its empty flag and extent have to be set by hand as well.
  list.empty = false;
  list.high = {segments, 1};
  return list;
}

// Joins the blocks again and looks for losses or repeats at their borders: the counts of moves and
// characters must be exact, and the path's start, its passage into the text and the file's end
// must be intact.
TEST(svg_picture_test, a_big_picture_is_handed_over_in_blocks_that_make_the_whole) {
  const TDisplayList list = SeveralBlocks();
  std::vector<size_t> sizes;
  std::string svg;
  EXPECT_TRUE(WriteSvgPicture(list, [&](std::string_view block) {
    sizes.push_back(block.size());
    svg += block;
    return true;
  }));
  EXPECT_GE(sizes.size(), 4u);
  EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), rtl::WriteBlockSize);
  // Cuts out the value of the first d attribute, so that only the path's own moves are counted;
  // the 4 skips the pattern up to the first character of the value.
  const size_t path = svg.find(" d=\"");
  EXPECT_EQ(Count(svg.substr(path, svg.find('"', path + 4) - path), "M"), 100000u);
  EXPECT_NE(svg.find("d=\"M0 0L0.5 -1M1 0L1.5 -1M"), std::string::npos);
  EXPECT_NE(svg.find("M99999 0L99999.5 -1\"/>\n<text"), std::string::npos);
  EXPECT_EQ(Count(svg, "\xE5\xAD\x97"), 500000u);
  EXPECT_TRUE(svg.ends_with("\xE5\xAD\x97</text>\n</g>\n</svg>\n"));
}

// The callback accepts the first block and refuses the second. A count of exactly 2 shows that the
// refusal stopped the writer, as this picture needs at least four blocks.
TEST(svg_picture_test, after_a_failed_write_nothing_more_is_handed_over) {
  int writes = 0;
  EXPECT_FALSE(WriteSvgPicture(SeveralBlocks(), [&](std::string_view) { return ++writes < 2; }));
  EXPECT_EQ(writes, 2);
}

TEST(svg_picture_test, is_saved_whole_or_not_at_all) {
  const TDisplayList list = SeveralBlocks();
  TempFolder folder;
  WriteBytes(folder / "picture.svg", "old");
  rtl::FileError error;
  {
    // Makes a later write fail, when part of the picture has already gone out. The guard's block
    // ends before the second save, which has to run without the fault.
    HookGuard guard([](rtl::WriteStep step, int index) {
      return step == rtl::WriteStep::Write && index == 2;
    });
    EXPECT_FALSE(SaveSvgPicture(list, folder.File("picture.svg"), error));
  }
  // The failed save must leave the earlier file as it was and no partial file beside it.
  EXPECT_EQ(ReadBytes(folder / "picture.svg"), "old");
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"picture.svg"});
  ASSERT_TRUE(SaveSvgPicture(list, folder.File("picture.svg"), error)) << error.message;
  // Compared inside EXPECT_TRUE, so that a mismatch does not print two texts of over a megabyte
  // each.
  EXPECT_TRUE(ReadBytes(folder / "picture.svg") == SvgPicture(list));
}

// With no extent to measure, the view box is a fixed 10 x 10 square, covering sheet y from 0 to
// 10, rather than one of no size.
TEST(svg_picture_test, an_empty_drawing_is_still_a_picture) {
  const std::string svg = SvgPicture(TDisplayList{});
  EXPECT_NE(svg.find("viewBox=\"0 -10 10 10\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
