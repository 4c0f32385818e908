// The display list: each element kind as its primitives, placed on the sheet, with the width OK
// gives it, in its colour, filtered by layer, before and after.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "converter/Conversion.h"
#include "picture/PictureSupport.h"

namespace {

// Checks the display list itself, without drawing a pixel. Most tests read exchange-file lines
// into a TJGdata through PictureDrawing, build the list with After, and compare its primitives and
// the points, arcs and texts they index. Parameterised suites cover the kinds, the sharing of
// points, the group scales and the widths; the remaining tests cover texts, fonts, colours, layers
// and the bounding box. The width suites share one drawing, EveryWidthKind, whose ten widths
// Widths returns in a fixed order.
struct KindCase {
  const char* name;
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
  std::u16string lines;
  std::string kinds;  // the primitives, in order
};

class element_kind_test : public testing::TestWithParam<KindCase> {};

// The kinds are compared as one string, so a missing, extra or misplaced primitive fails alike;
// leftOut must stay zero, since each element here can be drawn.
TEST_P(element_kind_test, becomes_its_primitives) {
  const PictureDrawing d(GetParam().lines);
  const TDisplayList list = After(d.JG, TLayerTable{});
  EXPECT_EQ(Kinds(list), GetParam().kinds);
  EXPECT_EQ(list.leftOut, 0u);
}

// One element may give two primitives: a dimension is its line and its value, a block a mark and
// its name. A solid's kind depends on its corners, two giving a Segment and three or four a
// Polygon, and an arc solid of radius 0 falls back to a Mark. The last case mixes kinds to show
// that the list follows the order of the file and does not group elements by kind.
INSTANTIATE_TEST_SUITE_P(
    display_list, element_kind_test,
    testing::Values(
        KindCase{"segment", u"0 0 100 0", "Segment"},
        KindCase{"circle", u"ci 10 20 5", "Arc"},
        KindCase{"arc", u"ci 0 0 10 30 120 0.5 45", "Arc"},
        KindCase{"point", u"pt 1 2", "Mark"},
        KindCase{"mark", u"pt 1 2 3 0 4", "Mark"},
        KindCase{"text", u"ch 5 6 0 1 AB", "Text"},
        KindCase{"dimension", u"msg\n0 0 100 0\ncs 50 1 1 0 100", "Segment Text"},
        KindCase{"block", u"BL 3 4 door", "Mark Text"},
        KindCase{"two_corner_solid", u"sl 0 0 10 0", "Segment"},
        KindCase{"three_corner_solid", u"sl 0 0 10 0 10 10", "Polygon"},
        KindCase{"four_corner_solid", u"sl 0 0 10 0 10 10 0 10", "Polygon"},
        KindCase{"sector_solid", u"sc 0 0 10 1 0 0 90 0", "ArcSolid"},
        KindCase{"arc_solid_drawn_with_its_width", u"se 0 0 10 1 0 0 90 0", "Arc"},
        KindCase{"band_solid", u"so 0 0 10 1 0 0 90 5", "ArcSolid"},
        KindCase{"arc_solid_without_a_shape_is_a_mark", u"sg 3 4 0 1 0 0 90 5", "Mark"},
        KindCase{"in_the_order_read", u"pt 1 2\n0 0 1 0\nci 0 0 1", "Mark Segment Arc"}),
    CaseName());

// The host shows what the written file says: a blank dimension text is written as the length.
TEST(display_list_test, a_blank_dimension_text_shows_the_measured_length) {
  // The first line is 30 by 40, so its length is 50 and replaces the blank text; the second text
  // is not blank and stays "x" although its line measures 1.
  const PictureDrawing d(u"msg\n0 0 30 40\ncs 5 1 1 0 \"  \nmsg\n0 0 1 0\ncs 5 1 1 0 \"x");
  const TDisplayList list = After(d.JG, TLayerTable{});
  ASSERT_EQ(list.texts.size(), 2u);
  EXPECT_EQ(list.texts[0].text, u"50");
  EXPECT_EQ(list.texts[1].text, u"x");
}

TEST(display_list_test, segments_solids_and_marks_keep_their_points) {
  const PictureDrawing d(u"1 2 3 4\nsl 0 0 10 0 10 10 0 10\npt 7 8\nBL 3 4 door");
  const TDisplayList list = After(d.JG, TLayerTable{});
  // Four lines give five primitives, because the block at the end adds both a mark (3) and its
  // name (4).
  ASSERT_EQ(list.primitives.size(), 5u);
  const auto at = [&](size_t primitive, uint32_t k) {
    // Reads the k-th point of a primitive through its index, as points of all primitives lie in
    // one array. The coordinates used here are small whole numbers, which a float holds exactly,
    // so they can be compared with ==.
    const TSheetVertex p = list.points[list.primitives[primitive].index + k];
    return std::pair<double, double>(p.x, p.y);
  };
  EXPECT_EQ(at(0, 0), std::pair(1.0, 2.0));
  EXPECT_EQ(at(0, 1), std::pair(3.0, 4.0));
  EXPECT_EQ(list.primitives[1].count, 4u);
  EXPECT_EQ(at(1, 2), std::pair(10.0, 10.0));
  EXPECT_EQ(at(2, 0), std::pair(7.0, 8.0));
  EXPECT_EQ(at(3, 0), std::pair(3.0, 4.0));
  // A text's index counts in texts, not in points, so it must not be passed to the helper above.
  EXPECT_EQ(list.texts[list.primitives[4].index].text, u"door");
}

// A segment that goes on from the last point kept shares it, and a repeated one shares both; each
// segment still reads its own ends, in its own direction.
struct SharingCase {
  const char* name;
  friend void PrintTo(const SharingCase& c, std::ostream* os) { *os << c.name; }
  std::u16string lines;
  size_t points;  // kept in all
};

class shared_points_test : public testing::TestWithParam<SharingCase> {};

TEST_P(shared_points_test, keep_each_segment_s_own_ends) {
  const PictureDrawing d(GetParam().lines);
  const TDisplayList list = After(d.JG, TLayerTable{});
  EXPECT_EQ(list.points.size(), GetParam().points);
  // Counts segments only, to walk EntLine in step with the list. A case must therefore hold no
  // other element that becomes a Segment, such as a two-corner solid, or the two would drift
  // apart.
  size_t line = 0;
  for (const TPrimitive& p : list.primitives) {
    if (p.kind != TPrimitiveKind::Segment) continue;
    ASSERT_LT(line, d.JG.EntLine.size());
    const TJwwEntLine& e = d.JG.EntLine[line++];
    const TSheetVertex a = list.points[p.index], b = list.points[p.index + 1];
    // Both ends are compared in order, so a segment that shares the right points but runs the
    // wrong way fails. The index has already moved on, so the message counts segments from one.
    EXPECT_EQ(std::vector<double>({a.x, a.y, b.x, b.y}), std::vector<double>({e.x1, e.y1, e.x2, e.y2}))
        << "segment " << line;
  }
  // Without this, a list that lost its last segments would pass the loop.
  EXPECT_EQ(line, static_cast<size_t>(d.JG.EntLineN));
}

// Unshared, three segments would keep six points. The polyline needs 4, since the second and third
// segments add only their far ends. Going back shares (1, 0) but adds (0, 0) again, giving 3,
// because a segment reads two neighbouring points in its own direction. In the last case the list
// ends at (2, 0), which the repeated segment does not start from, so both its ends are added: 3 +
// 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    display_list, shared_points_test,
    testing::Values(SharingCase{"polyline", u"0 0 1 0\n1 0 2 0\n2 0 2 5", 4},
                    SharingCase{"repeated", u"0 0 1 0\n0 0 1 0\n0 0 1 0", 2},
                    SharingCase{"back_the_other_way", u"0 0 1 0\n1 0 0 0", 3},
                    SharingCase{"apart", u"0 0 1 0\n5 5 6 6", 4},
                    SharingCase{"from_a_polygon_s_last_corner", u"sl 0 0 10 0 10 10\n10 10 20 20", 4},
                    SharingCase{"repeating_one_before_the_last", u"0 0 1 0\n1 0 2 0\n0 0 1 0", 5}),
    CaseName());

// The file gives a start and an end angle, the list a start and a sweep: 30 to 120 becomes 90.
// From 350 to 10 the difference is -340, and a full turn added makes it 20.
TEST(display_list_test, arcs_keep_the_host_s_numbers_in_degrees) {
  const PictureDrawing d(u"ci 1 2 10 30 120 0.5 45\nci 0 0 3\nci 0 0 1 350 10 1 0");
  const TDisplayList list = After(d.JG, TLayerTable{});
  ASSERT_EQ(list.arcs.size(), 3u);
  const TSheetArc& arc = list.arcs[0];
  EXPECT_EQ(std::pair(arc.centre.x, arc.centre.y), std::pair(1.0, 2.0));
  EXPECT_EQ(arc.radius, 10);
  EXPECT_EQ(arc.flatness, 0.5);
  EXPECT_EQ(arc.tilt, 45);
  EXPECT_EQ(arc.start, 30);
  EXPECT_EQ(arc.sweep, 90);
  EXPECT_EQ(list.arcs[1].sweep, 360) << "a circle is a full turn";
  EXPECT_EQ(list.arcs[2].sweep, 20) << "350 to 10 runs counterclockwise through 0";
}

// The direction is given as a vector: (0, 1) is 90 degrees and (-1, 0) is 180. The "cn0" line sets
// width 4, height 5 and spacing 0.5, so "AB" is 2 + 2 + 0.5 = 4.5 mm long; the spacing counts
// between characters, not after the last.
TEST(display_list_test, texts_keep_position_direction_and_character_size) {
  const PictureDrawing d(u"cn0 4 5 0.5 2\nch 5 6 0 1 AB\nhs 1 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                         u"lg1\ncn0 4 5 0.5 2\nch 10 10 -1 0 X");
  const TDisplayList list = After(d.JG, TLayerTable{});
  ASSERT_EQ(list.texts.size(), 2u);
  const TSheetText& t = list.texts[0];
  EXPECT_EQ(std::pair(t.origin.x, t.origin.y), std::pair(5.0, 6.0));
  EXPECT_DOUBLE_EQ(t.angle, 90);
  EXPECT_EQ(t.height, 5);
  EXPECT_EQ(t.width, 4);
  EXPECT_EQ(t.text, u"AB");
  EXPECT_DOUBLE_EQ(t.Length(), 2 * 0.5 * 4 + 0.5) << "two half-width characters and one space";
  // The position is on the group's scale; the characters are sized on paper already.
  EXPECT_EQ(std::pair(list.texts[1].origin.x, list.texts[1].height), std::pair(5.0, 5.0));
  EXPECT_DOUBLE_EQ(list.texts[1].angle, 180);
}

// "cv" is the host's vertical text; every other kind, a dimension's value and a block's name
// run along their base line.
TEST(display_list_test, a_cv_text_is_vertical_and_no_other) {
  // Gives six texts in file order: the four text kinds, then the dimension's value and the block's
  // name.
  const PictureDrawing d(u"cv 0 0 1 0 縦書き\nch 0 0 1 0 横\ncs 0 0 1 0 cs\nc2 0 0 1 0 c2\n"
                         u"msg\n0 0 100 0\ncs 50 1 1 0 100\nBL 3 4 door");
  const TDisplayList list = After(d.JG, TLayerTable{});
  std::vector<bool> vertical;
  for (const TSheetText& t : list.texts) vertical.push_back(t.vertical);
  EXPECT_EQ(vertical, (std::vector<bool>{true, false, false, false, false, false}));
  // Three characters each take one full height down the column, whereas along a base line it is
  // the width that counts.
  EXPECT_DOUBLE_EQ(list.texts[0].Length(), 3 * list.texts[0].height) << "down its column";
}

// The faces the texts name, each once after the empty face; a name in angle brackets is the
// font inside them. The host writes its default 「<ＭＳ ゴシック>」 where no font line came.
TEST(display_list_test, each_font_face_is_listed_once_without_its_brackets) {
  // The seven texts, in order: the default face (1), a second face (2), the same two again in
  // brackets or without (1, 2), an empty name and empty brackets (both 0), and the block's name
  // (0). The face set last is missing from the list because only a block follows it, and a block's
  // name does not use the current face.
  const PictureDrawing d(u"ch 0 0 1 0 a\n"
                         u"cn\"$ＭＳ 明朝\nch 0 0 1 0 b\n"
                         u"cn\"$<ＭＳ ゴシック>\nch 0 0 1 0 c\n"
                         u"cn\"$<ＭＳ 明朝>\ncv 0 0 1 0 d\n"
                         u"cn$\nch 0 0 1 0 e\n"
                         u"cn$<>\nch 0 0 1 0 f\n"
                         u"cn$Arial\nBL 3 4 door");
  const TDisplayList list = After(d.JG, TLayerTable{});
  EXPECT_EQ(list.fonts, (std::vector<std::u16string>{u"", u"ＭＳ ゴシック", u"ＭＳ 明朝"}));
  std::vector<int> fonts;
  for (const TSheetText& t : list.texts) fonts.push_back(t.font);
  EXPECT_EQ(fonts, (std::vector<int>{1, 2, 1, 2, 0, 0, 0})) << "no face named: the empty one; a block's name too";
}

// The box the view fits holds every character: 「壁壁壁」 4 mm wide with -10 mm between runs back
// from its start at 0 to -12 mm, and 5 mm up; a vertical one spaced so runs up from its top.
TEST(display_list_test, the_box_holds_characters_spaced_backwards) {
  // Each character starts 4 - 10 = -6 mm after the one before: at 0, -6 and -12. The first still
  // reaches right to 4, so the box needs both ends of the run and not just its start and last
  // character.
  const PictureDrawing d(u"cn0 4 5 -10 2\nch 0 0 1 0 壁壁壁");
  const TDisplayList list = After(d.JG, TLayerTable{});
  EXPECT_LE(list.low.x, -12);
  EXPECT_GE(list.high.x, 4);
  EXPECT_GE(list.high.y, 5);
  // In a column the step is height plus spacing, 5 - 10 = -5, so each character sits 5 mm higher:
  // the tops lie at 0, 5 and 10, and the first character reaches down to -5.
  const PictureDrawing column(u"cn0 4 5 -10 2\ncv 0 0 1 0 壁壁壁");
  const TDisplayList up = After(column.JG, TLayerTable{});
  EXPECT_GE(up.high.y, 10) << "the last character's top";
  EXPECT_LE(up.low.y, -5) << "the first character's bottom";
  EXPECT_GE(up.high.x, 4);
}

// A drawing naming more faces than an index holds draws the rest in the empty face.
TEST(display_list_test, faces_past_the_index_draw_in_the_empty_face) {
  // The records are appended directly, without the reader. The index has 16 bits and 0 is the
  // empty face, which leaves room for 65535 named faces, fewer than the 70000 texts here.
  TJGdata JG;
  const int32_t count = 70000;
  TJwwEntText e;
  e.mh = e.mw = 1;
  e.st = std::u16string(1, u'x');
  e.fo = std::u16string(3, u'F');
  for (int32_t k = 0; k < count; ++k) {
    // The last digit of k goes into one character and the rest into the next, so no two names
    // agree: k = 12 gives '2' and 0x4E01.
    e.fo[1] = static_cast<char16_t>(u'0' + k % 10);  // a face of each text's own
    e.fo[2] = static_cast<char16_t>(0x4E00 + k / 10);
    Append(JG, JG.EntText, JG.EntTextN, kindText, e);
  }
  const TDisplayList list = After(JG, TLayerTable{});
  ASSERT_EQ(list.texts.size(), static_cast<size_t>(count));
  EXPECT_EQ(list.fonts.size(), size_t{UINT16_MAX} + 1);
  // Text 65534 is the 65535th face and takes the last index; the text after it already falls back
  // to 0.
  EXPECT_EQ(list.fonts[list.texts[UINT16_MAX - 1].font], list.fonts.back());
  EXPECT_EQ(list.texts[UINT16_MAX].font, 0) << "the first face that has no index";
  EXPECT_EQ(list.texts.back().font, 0);
}

// Where an element's numbers land on the sheet.
struct PlaceCase {
  const char* name;
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
  std::u16string header;  // lines before "lg1" and the elements
  double factor;          // what the host's numbers are divided by
};

class placement_test : public testing::TestWithParam<PlaceCase> {};

// With factor 50 the segment's 100 and 400 land at 2 and 8 and the radius 50 becomes 1, so lengths
// are scaled as well as positions. The factors used give whole numbers, which the float points
// hold exactly.
TEST_P(placement_test, divides_by_the_group_scale) {
  const PictureDrawing d(GetParam().header + u"\nlg1\n100 200 300 400\nci 100 200 50\nsl 0 0 100 0 100 100");
  const TDisplayList list = After(d.JG, TLayerTable{});
  const double f = GetParam().factor;
  ASSERT_EQ(list.primitives.size(), 3u);
  EXPECT_DOUBLE_EQ(list.points[0].x, 100 / f);
  EXPECT_DOUBLE_EQ(list.points[1].y, 400 / f);
  EXPECT_DOUBLE_EQ(list.arcs[0].centre.y, 200 / f);
  EXPECT_DOUBLE_EQ(list.arcs[0].radius, 50 / f);
  // Goes through the primitive's index, since the solid's corners follow the segment's points in
  // the same array.
  EXPECT_DOUBLE_EQ(list.points[list.primitives[2].index + 2].x, 100 / f);
}

// "hs" lists sixteen scales, one for each layer group from 0, so "lg1" takes the second number. A
// 50 in first place must have no effect, a 0 must not be divided by, and "bz" turns the division
// off even where a scale is set.
INSTANTIATE_TEST_SUITE_P(
    display_list, placement_test,
    testing::Values(
        PlaceCase{"no_scale_line", u"", 1},
        PlaceCase{"group_scale", u"hs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1", 50},
        PlaceCase{"another_group_s_scale_is_not_this_one_s", u"hs 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", 1},
        PlaceCase{"scale_zero_counts_as_one", u"hs 1 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1", 1},
        PlaceCase{"data_on_paper_already", u"hs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nbz", 1}),
    CaseName());

// Every width-carrying kind on layer group 1, layer 2, with its own width 35.
const std::u16string EveryWidthKind =
    u"lw35\nlg1\nly2\n0 0 1 0\nci 0 0 1\nci 0 0 1 0 90 1 0\npt 1 1\npt 1 1 1 0 2\n"
    u"msg\n0 0 10 0\ncs 5 1 1 0 10\nlc3\nsl 0 0 1 0\nse 0 0 1 1 0 0 90 0\n"
    u"lc10 255\nsl 0 0 1 0\nse 0 0 1 1 0 0 90 0\n";

// The width of each of the ten elements above, in order (the dimension's text excepted).
std::vector<double> Widths(const TDisplayList& list) {
  // Texts are skipped so that the positions stay fixed: 0 to 2 are the segment, circle and arc, 3
  // and 4 the points, 5 the dimension's line, 6 and 7 the solids in colour 3, 8 and 9 those in
  // colour 10.
  std::vector<double> widths;
  for (const TPrimitive& p : list.primitives) {
    if (p.kind != TPrimitiveKind::Text) widths.push_back(p.width);
  }
  return widths;
}

struct WidthCase {
  // In hundredths of a millimetre; -1 leaves the element its own width.
  int32_t tableWidth;
  double mm;
  friend void PrintTo(const WidthCase& c, std::ostream* os) { *os << "table width " << c.tableWidth; }
};

class table_width_test : public testing::TestWithParam<WidthCase> {};

// The table gives every cell one width, so all ten elements must show it whatever their kind. The
// case of -1 expects 0.35, the "lw35" of the drawing. The widths are compared exactly, with no
// tolerance.
TEST_P(table_width_test, is_a_hundredth_of_a_millimetre) {
  const PictureDrawing d(EveryWidthKind);
  const TDisplayList list = After(d.JG, EveryCell(GetParam().tableWidth));
  EXPECT_EQ(Widths(list), std::vector<double>(10, GetParam().mm));
}

INSTANTIATE_TEST_SUITE_P(display_list, table_width_test,
                         testing::Values(WidthCase{0, 0}, WidthCase{13, 0.13}, WidthCase{50, 0.5},
                                         WidthCase{200, 2}, WidthCase{-1, 0.35}),
                         [](const testing::TestParamInfo<WidthCase>& c) {
                           // A test name may not contain a minus sign, so the width is shifted by
                           // one: -1 becomes "width_0" and 13 becomes "width_14".
                           return "width_" + std::to_string(c.param.tableWidth + 1);
                         });

struct CheckBoxCase {
  const char* name;
  friend void PrintTo(const CheckBoxCase& c, std::ostream* os) { *os << c.name; }
  // The flags are, in order, points, dimensions, solids and solids of any colour, as the cases
  // below show.
  TElementKinds kinds;
  std::vector<double> widths;
};

class check_box_test : public testing::TestWithParam<CheckBoxCase> {};

TEST_P(check_box_test, off_keeps_the_element_s_own_width) {
  const PictureDrawing d(EveryWidthKind);
  EXPECT_EQ(Widths(After(d.JG, EveryCell(200), GetParam().kinds)), GetParam().widths);
}

constexpr double A = 2, O = 0.35;  // the table's width, the element's own
// The table asks for 2 mm everywhere, so each O marks an element that its switched-off box
// protects. Solids off protects all four solids, any colour off only the two drawn with "lc10";
// the segment, circle and arc follow the table in every case.
INSTANTIATE_TEST_SUITE_P(
    display_list, check_box_test,
    testing::Values(
        CheckBoxCase{"all_on", {true, true, true, true}, {A, A, A, A, A, A, A, A, A, A}},
        CheckBoxCase{"points_off", {false, true, true, true}, {A, A, A, O, O, A, A, A, A, A}},
        CheckBoxCase{"dimensions_off", {true, false, true, true}, {A, A, A, A, A, O, A, A, A, A}},
        CheckBoxCase{"solids_off", {true, true, false, true}, {A, A, A, A, A, A, O, O, O, O}},
        CheckBoxCase{"any_colour_off", {true, true, true, false}, {A, A, A, A, A, A, A, A, O, O}}),
    CaseName());

// The table asks for 2 mm, yet the width stays 0, because without an "lw" line the table is not
// applied.
TEST(display_list_test, a_file_without_width_lines_keeps_every_width) {
  const PictureDrawing d(u"lg1\nly2\n0 0 1 0");
  EXPECT_EQ(Widths(After(d.JG, EveryCell(200))), std::vector<double>{0});
}

// The table's -1 keeps the element's own width, so the 0 seen here comes from reading 40000 and
// not from the table.
TEST(display_list_test, a_width_outside_the_range_counts_as_zero) {
  const PictureDrawing d(u"lw40000\n0 0 1 0");
  EXPECT_EQ(Widths(After(d.JG, EveryCell(-1))), std::vector<double>{0});
}

TEST(display_list_test, before_shows_the_file_s_widths_and_after_the_table_s) {
  const PictureDrawing d(u"lw35\nlg1\nly2\n0 0 1 0\nly3\n0 0 1 0");
  TLayerTable table;
  // Cells are numbered group * 16 + layer, so group 1, layer 2 is cell 18. The segment on layer 3
  // lies in a cell left at its default and keeps 0.35 in both pictures.
  table.lay[1 * 16 + 2] = 200;
  const TDisplayList before = BuildDisplayList(d.JG, table, TElementKinds{}, TPictureWidths::Before);
  const TDisplayList after = BuildDisplayList(d.JG, table, TElementKinds{}, TPictureWidths::After);
  EXPECT_EQ(Widths(before), (std::vector<double>{0.35, 0.35}));
  EXPECT_EQ(Widths(after), (std::vector<double>{2, 0.35}));
}

// The picture shows a change exactly where OK makes one.
TEST(display_list_test, widths_change_where_the_conversion_changes_them) {
  const PictureDrawing d(EveryWidthKind);
  TLayerTable table;
  table.lay[1 * 16 + 2] = 35;  // the width the elements already have
  const TDisplayList same = After(d.JG, table);
  EXPECT_EQ(Widths(same), std::vector<double>(10, 0.35));
}

// Line, point, solid and text each take their colour from a different setting. After "lc10" the
// number on the line is the colour itself, 1193046 being 0x123456, while "lc4" sends the next
// solid back to the pen table.
TEST(display_list_test, colours_come_from_the_pen_table_and_solids_as_given) {
  const PictureDrawing d(u"lc6\n0 0 1 0\npn2\npt 1 1\nlc10 1193046\nsl 0 0 1 0 1 1\n"
                         u"lc4\nsl 0 0 1 0 1 1\ncn0 2 2 0 8\nch 0 0 1 0 A");
  const TDisplayList list = After(d.JG, TLayerTable{});
  std::vector<int32_t> colours;
  for (const TPrimitive& p : list.primitives) colours.push_back(p.colour);
  // Packed as red + 256 green + 65536 blue.
  const int32_t blue = 255 << 16, black = 0, yellow = 192 + (192 << 8), pink = 255 + (128 << 16);
  EXPECT_EQ(colours, (std::vector<int32_t>{blue, black, 0x123456, yellow, pink}));
  EXPECT_EQ(colours[0], d.JG.GetColorDisp(6));
}

// The results are positions in primitives. Layer 2 of group 1 is used twice with other layers
// between, so 0 is followed by 3 and 4, the block's mark and name. Groups run from 0 to 15, and
// asking for group 16 gives an empty result.
TEST(display_list_test, one_layer_s_primitives_can_be_asked_for) {
  const PictureDrawing d(u"lg1\nly2\n0 0 1 0\nly3\n0 0 1 0\nlg2\nly2\n0 0 1 0\nlg1\nly2\nBL 0 0 n");
  const TDisplayList list = After(d.JG, TLayerTable{});
  EXPECT_EQ(list.OfLayer(1, 2), (std::vector<size_t>{0, 3, 4}));
  EXPECT_EQ(list.OfLayer(1, 3), (std::vector<size_t>{1}));
  EXPECT_EQ(list.OfLayer(2, 2), (std::vector<size_t>{2}));
  EXPECT_TRUE(list.OfLayer(0, 0).empty());
  EXPECT_TRUE(list.OfLayer(16, 0).empty());
}

// The table's -1 keeps the file's 2 mm, so the box grows by half of that, 1 mm. The segment sets
// the lower corner and the right side at 101; the circle sets the top, 50 + 10 + 1 = 61.
TEST(display_list_test, the_box_holds_everything_drawn_with_its_width) {
  const PictureDrawing d(u"lw200\n0 0 100 0\nci 50 50 10");
  const TDisplayList list = After(d.JG, EveryCell(-1));
  EXPECT_EQ(std::pair(list.low.x, list.low.y), std::pair(-1.0, -1.0));
  EXPECT_EQ(std::pair(list.high.x, list.high.y), std::pair(101.0, 61.0));
}

}  // namespace
