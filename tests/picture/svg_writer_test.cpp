// The SVG writer: what a renderer reads from the file for each kind of primitive.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

#include "picture/PictureSupport.h"
#include "picture/SvgPicture.h"
#include "support/TempFolder.h"
#include "support/WriteFaults.h"

namespace {

std::string Svg(std::u16string_view lines, const TLayerTable& table = EveryCell(-1)) {
  const PictureDrawing d(lines);
  return SvgPicture(After(d.JG, table));
}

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
  EXPECT_NE(svg.find(GetParam().part), std::string::npos) << svg;
}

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
  t.text = std::u16string(500000, u'\u5B57');
  list.texts.push_back(t);
  list.empty = false;
  list.high = {segments, 1};
  return list;
}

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
  EXPECT_EQ(Count(svg, "M"), 100000u);
  EXPECT_NE(svg.find("d=\"M0 0L0.5 -1M1 0L1.5 -1M"), std::string::npos);
  EXPECT_NE(svg.find("M99999 0L99999.5 -1\"/>\n<text"), std::string::npos);
  EXPECT_EQ(Count(svg, "\xE5\xAD\x97"), 500000u);
  EXPECT_TRUE(svg.ends_with("\xE5\xAD\x97</text>\n</g>\n</svg>\n"));
}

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
    HookGuard guard([](rtl::WriteStep step, int index) {
      return step == rtl::WriteStep::Write && index == 2;
    });
    EXPECT_FALSE(SaveSvgPicture(list, folder.File("picture.svg"), error));
  }
  EXPECT_EQ(ReadBytes(folder / "picture.svg"), "old");
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"picture.svg"});
  ASSERT_TRUE(SaveSvgPicture(list, folder.File("picture.svg"), error)) << error.message;
  EXPECT_TRUE(ReadBytes(folder / "picture.svg") == SvgPicture(list));
}

TEST(svg_picture_test, an_empty_drawing_is_still_a_picture) {
  const std::string svg = SvgPicture(TDisplayList{});
  EXPECT_NE(svg.find("viewBox=\"0 -10 10 10\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
