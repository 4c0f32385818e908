// The lines of the exchange file that store elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "reader/ReaderTestSupport.h"
#include "support/At.h"

namespace {

// Braced expected values are positional: IPNo, LGrp, Lay, Col, Ltp, Wid, Attr. For example {4, 0,
// 0, 5, 1, 0, 1} is what hhp4, lc5 and z1 give, with Ltp 1 as the default. A failure is reported
// at the line inside this helper, so a caller that loops needs to pass `where` to tell its cases
// apart.
void ExpectAttr(const TJwwEntAttr& att, TJwwEntAttr expected, const std::string& where = {}) {
  EXPECT_EQ(att, expected) << where;
}

// The attributes of the element that the order list names at position k.
const TJwwEntAttr& AttrOf(const TJGdata& d, int32_t k) {
  // An order list entry has two parts: yn picks the array and no is the index inside that array,
  // not the position in the drawing.
  const TJwwEntNo& entry = At(d.EntNo, k);
  switch (entry.yn) {
    case kindLine: return At(d.EntLine, entry.no).att;
    case kindCircle: return At(d.EntCirc, entry.no).att;
    case kindArc: return At(d.EntArc, entry.no).att;
    case kindText: return At(d.EntText, entry.no).att;
    case kindPoint: return At(d.EntPnt, entry.no).att;
    case kindMark: return At(d.EntMark, entry.no).att;
    case kindDim: return At(d.EntDim, entry.no).att;
    case kindBlock: return At(d.EntBlk, entry.no).att;
    case kindSolid2: return At(d.EntSld2, entry.no).att;
    case kindSolid3: return At(d.EntSld3, entry.no).att;
    case kindSolid4: return At(d.EntSld4, entry.no).att;
    case kindSolidC: return At(d.EntSldC, entry.no).att;
    case kindSolidE: return At(d.EntSldE, entry.no).att;
    case kindSolidO: return At(d.EntSldO, entry.no).att;
    // kindSolidG has no case of its own and lands here with every code not listed above. A new
    // kind needs its own case, or its index would be looked up in EntSldG.
    default: return At(d.EntSldG, entry.no).att;
  }
}

// One line of each element kind, with the kind code it is stored with.
struct KindLine {
  std::u16string line;
  int32_t kind;
};

// The dimension is absent because it takes several lines (msg, a segment, cs), while callers
// expect one line to give one element. The text line leaves its quote open and keeps everything up
// to the line end, so callers put further input on separate lines.
const std::vector<KindLine>& OneLineOfEachKind() {
  static const std::vector<KindLine> lines = {
      {u"0 0 100 0", kindLine},
      {u"ci 1 2 3", kindCircle},
      {u"ci 1 2 3 0 90 1 0", kindArc},
      {u"ch 0 0 1 0 \"abc", kindText},
      {u"pt 1 2", kindPoint},
      {u"pt 1 2 1 0 3", kindMark},
      {u"BL 0 0 block", kindBlock},
      {u"sl 0 0 1 1", kindSolid2},
      {u"sl 0 0 1 0 1 1", kindSolid3},
      {u"sl 0 0 1 0 1 1 0 1", kindSolid4},
      {u"sc 0 0 1 1 0 0 90 1", kindSolidC},
      {u"se 0 0 1 1 0 0 90 1", kindSolidE},
      {u"so 0 0 1 1 0 0 90 0.5", kindSolidO},
      {u"sg 0 0 1 1 0 0 90 0.5", kindSolidG},
  };
  return lines;
}

}  // namespace

// Each kind occurs once, so each order entry must hold its kind code with index 0, and the
// position in EntNo alone shows the file order.
TEST(reader_elements_test, every_kind_goes_into_its_array_in_file_order) {
  std::u16string text;
  for (const KindLine& k : OneLineOfEachKind()) text += k.line + u"\n";
  // These three lines make the one dimension: msg opens it, the segment becomes its line and cs
  // closes it. The total is therefore 14 + 1 = 15 elements, and the segment must not raise
  // EntLineN to 2.
  text += u"msg\n0 0 1 0\ncs 0 0 1 0 \"1\n";
  ReadDrawing r(text);
  ASSERT_EQ(r.d.EntN, static_cast<int32_t>(OneLineOfEachKind().size()) + 1);
  for (size_t k = 0; k < OneLineOfEachKind().size(); ++k) {
    EXPECT_TRUE((r.d.EntNo[k] == TJwwEntNo{OneLineOfEachKind()[k].kind, 0}))
        << testing::PrintToString(OneLineOfEachKind()[k].line);
  }
  EXPECT_TRUE((At(r.d.EntNo, r.d.EntN - 1) == TJwwEntNo{kindDim, 0}));
  const int32_t counts[] = {r.d.EntLineN, r.d.EntCircN, r.d.EntArcN,  r.d.EntTextN, r.d.EntPntN,
                            r.d.EntMarkN, r.d.EntDimN,  r.d.EntBlkN,  r.d.EntSld2N, r.d.EntSld3N,
                            r.d.EntSld4N, r.d.EntSldCN, r.d.EntSldEN, r.d.EntSldON, r.d.EntSldGN};
  for (int32_t count : counts) EXPECT_EQ(count, 1);
}

// The values differ from field to field, except that ly2 and z2 share the 2, so a value stored in
// the wrong field shows up. The setting lines come first because an element takes what is in force
// when its own line is read.
TEST(reader_elements_test, every_kind_takes_the_working_attributes) {
  for (const KindLine& k : OneLineOfEachKind()) {
    ReadDrawing r(u"lg1\nly2\nlc3\nlt4\nlw5\nz2\nhhp6\n" + k.line);
    const std::string name = testing::PrintToString(k.line);
    ASSERT_EQ(r.d.EntN, 1) << name;
    const TJwwEntAttr& att = AttrOf(r.d, 0);
    EXPECT_EQ(att.IPNo, 6) << name;
    EXPECT_EQ(att.LGrp, 1) << name;
    EXPECT_EQ(att.Lay, 2) << name;
    EXPECT_EQ(att.Ltp, 4) << name;
    EXPECT_EQ(att.Wid, 5) << name;
    EXPECT_EQ(att.Attr, 2) << name;
    // Texts take the colour of their style, points and marks the point colour.
    const bool ownColour = k.kind == kindText || k.kind == kindPoint || k.kind == kindMark;
    // The colours left out here are checked by the tests on style rows, free text sizes and the
    // point colour.
    if (!ownColour) {
      EXPECT_EQ(att.Col, 3) << name;
    }
  }
}

// The same line is read twice after a single z1 and hhp9. The first copy gets Attr 1 and IPNo 9
// and uses them up, so the second must have 0 in both.
TEST(reader_elements_test, marks_and_number_belong_to_one_element_only) {
  for (const KindLine& k : OneLineOfEachKind()) {
    ReadDrawing r(u"z1\nhhp9\n" + k.line + u"\n" + k.line);
    const std::string name = testing::PrintToString(k.line);
    ASSERT_EQ(r.d.EntN, 2) << name;
    EXPECT_EQ(AttrOf(r.d, 0).Attr, 1) << name;
    EXPECT_EQ(AttrOf(r.d, 0).IPNo, 9) << name;
    EXPECT_EQ(AttrOf(r.d, 1).Attr, 0) << name;
    EXPECT_EQ(AttrOf(r.d, 1).IPNo, 0) << name;
  }
}

TEST(reader_elements_test, only_segments_keep_a_curve_group_open) {
  for (const KindLine& k : OneLineOfEachKind()) {
    ReadDrawing r(u"pl\n" + k.line);
    // The reader's state after the last line is what counts: pl sets the flag, a segment leaves it
    // set, and storing any other kind in the list clears it.
    EXPECT_EQ(r.p.CrvFl(), k.kind == kindLine) << testing::PrintToString(k.line);
  }
}

TEST(reader_elements_test, storing_any_element_but_a_segment_ends_a_pending_dimension) {
  for (const KindLine& k : OneLineOfEachKind()) {
    if (k.kind == kindLine) continue;  // with a dimension pending it would be the dimension line
    // If the element has ended the dimension opened by msg, the closing cs finds none pending and
    // is stored as an ordinary text. That is why the text count is 1, or 2 when the element under
    // test is itself a text.
    ReadDrawing r(u"msg\n" + k.line + u"\ncs 0 0 1 0 x");
    const std::string name = testing::PrintToString(k.line);
    EXPECT_FALSE(r.p.DimFl()) << name;
    EXPECT_EQ(r.d.EntDimN, 0) << name;
    EXPECT_EQ(r.d.EntTextN, k.kind == kindText ? 2 : 1) << name;
  }
}

TEST(reader_elements_test, segment) {
  ReadDrawing r(u"-1.5 2 1e3 .5");
  ASSERT_EQ(r.d.EntLineN, 1);
  // The line mixes a sign, an exponent and a missing leading zero to cover the number forms. With
  // no setting lines before it, the defaults are Col 1, Ltp 1 and 0 elsewhere, and CrvNo 0 means
  // no curve group.
  EXPECT_EQ(r.d.EntLine[0], (TJwwEntLine{{0, 0, 0, 1, 1, 0, 0}, 0, -1.5, 2.0, 1000.0, 0.5}));
}

// Plain segment lines are read without splitting them: every line of three to five number-like
// fields, one blank apart or with other separators, gives the store that the same line gives after
// a leading blank, which the splitter skips and the short way does not take.
TEST(reader_elements_test, a_plain_segment_line_reads_as_the_split_line_reads) {
  // Odd entries such as a lone minus, an empty field and a number with trailing characters are
  // deliberate: the two ways of reading must agree on malformed fields as well as on good ones.
  static const std::u16string tokens[] = {u"0", u"1.5", u"-2", u".5", u"1.", u"-",
                                          u"10", u"5e1", u"1+", u"3\"x", u"", u"-0"};
  // The single blank is listed four times out of seven to weight the draw. A four-field line has
  // three separators, so about (4/7)^3, or 19 percent, have single blanks throughout; with equal
  // weights such lines would be rare.
  static const std::u16string separators[] = {u" ", u" ", u" ", u" ", u"  ", u"\t", u"\r"};
  // These lines are tested whatever the generator yields. The trailing blanks matter because they
  // add an empty field: the second line has five fields, and the third has four with the last one
  // empty.
  std::vector<std::u16string> lines = {u"0 0 100 0", u"0 0 100 0 ", u"0 0 1 "};
  uint32_t state = 39;
  // A linear congruential generator with a fixed start value, so every run tests the same lines.
  // The unsigned product wraps by definition, and the upper 16 bits are used because the low bits
  // of such a generator repeat after short cycles.
  const auto next = [&state](size_t n) {
    state = state * 1103515245u + 12345u;
    return static_cast<size_t>((state >> 16) % n);
  };
  for (int i = 0; i < 5000; ++i) {
    std::u16string line;
    // Gives 3, 4 or 5 fields: the four of a segment and one to either side, so the field count is
    // tested at its limits too.
    const size_t fields = 3 + next(3);
    for (size_t k = 0; k < fields; ++k) {
      if (k > 0) line += separators[next(std::size(separators))];
      line += tokens[next(std::size(tokens))];
    }
    if (next(8) == 0) line += u" ";
    lines.push_back(line);
  }
  for (const std::u16string& line : lines) {
    // once as a segment, once as the line of a dimension
    const ReadDrawing plain(line + u"\nmsg\n" + line + u"\ncs 0 0 1 0 \"t");
    // The only difference from the plain text is the blank before both copies of the line. The
    // copy before msg can reach EntLine and the one after msg the dimension's lin, so both
    // destinations are compared.
    const ReadDrawing split(u" " + line + u"\nmsg\n " + line + u"\ncs 0 0 1 0 \"t");
    // Copying char16_t to char one by one keeps the text intact only while the tokens and
    // separators above are ASCII.
    const std::string name(line.begin(), line.end());
    // The counts are asserted before the loops because the same index is then used in both
    // drawings.
    ASSERT_EQ(plain.d.EntN, split.d.EntN) << name;
    ASSERT_EQ(plain.d.EntLineN, split.d.EntLineN) << name;
    for (int32_t k = 0; k < plain.d.EntLineN; ++k) {
      const TJwwEntLine& a = At(plain.d.EntLine, k);
      const TJwwEntLine& b = At(split.d.EntLine, k);
      EXPECT_EQ(a, b) << name;
    }
    ASSERT_EQ(plain.d.EntDimN, split.d.EntDimN) << name;
    if (plain.d.EntDimN == 1) {
      const TJwwEntLine& a = At(plain.d.EntDim, 0).lin;
      const TJwwEntLine& b = At(split.d.EntDim, 0).lin;
      EXPECT_EQ(a, b) << name;
    }
  }
}

TEST(reader_elements_test, segments_of_a_curve_group_share_its_number) {
  ReadDrawing r(u"pl\n0 0 1 0\n1 0 1 1\n1 1 0 1\n#\n0 1 0 0\npl\n5 5 6 6\nci 0 0 1\n6 6 7 7\n");
  ASSERT_EQ(r.d.EntLineN, 6);
  // The first pl numbers three segments 1, and # ends the group, so the fourth has 0. The second
  // pl opens group 2, which the circle closes after one segment, so the last has 0 again.
  const int32_t expected[] = {1, 1, 1, 0, 2, 0};
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(At(r.d.EntLine, k).CrvNo, expected[k]) << "segment " << k;
}

TEST(reader_elements_test, attribute_line_inside_a_curve_group_ends_it) {
  // The lc3 line stores no element, yet it closes the group: the segment before it has number 1
  // and the one after it 0.
  ReadDrawing r(u"pl\n0 0 1 0\nlc3\n1 0 1 1\n");
  ASSERT_EQ(r.d.EntLineN, 2);
  EXPECT_EQ(r.d.EntLine[0].CrvNo, 1);
  EXPECT_EQ(r.d.EntLine[1].CrvNo, 0);
}

TEST(reader_elements_test, circle_needs_exactly_four_fields) {
  ReadDrawing circle(u"ci 10 20 5");
  ASSERT_EQ(circle.d.EntCircN, 1);
  EXPECT_EQ(circle.d.EntCirc[0], (TJwwEntCircle{{0, 0, 0, 1, 1, 0, 0}, 10.0, 20.0, 5.0}));
  // Fields are counted with the keyword: a circle has four and an arc at least eight. Five to
  // seven give nothing, and a trailing blank counts as one more empty field, which turns the
  // otherwise good first line into five.
  for (const std::u16string line : {u"ci 10 20 5 ", u"ci 1 2 3 4 5", u"ci 1 2 3 4 5 6",
                                    u"ci 1 2 3 4 5 ", u"ci 1 2", u"ci"}) {
    EXPECT_EQ(ReadDrawing(line).d.EntN, 0) << testing::PrintToString(line);
  }
}

TEST(reader_elements_test, arc_takes_seven_values_and_ignores_more) {
  // The first line has nine values, of which 8 and 9 are dropped. The second has six, too many for
  // a circle and one short of an arc, so nothing is stored for it.
  ReadDrawing r(u"ci 1 2 3 4 5 6 7 8 9\nci 1 2 3 4 5 6");
  ASSERT_EQ(r.d.EntArcN, 1);
  EXPECT_EQ(r.d.EntArc[0], (TJwwEntArc{{0, 0, 0, 1, 1, 0, 0}, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}));
  EXPECT_EQ(r.d.EntN, 1);
}

TEST(reader_elements_test, text_kind_comes_from_the_keyword) {
  // The order of this list is the expected code: ch is 0, cv is 1, cs is 2 and so on up to c2 with
  // 9. Here cs is a plain text because no msg comes before it.
  const std::u16string keywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                     u"cp", u"ct", u"ck", u"cz", u"c2"};
  std::u16string text;
  for (const std::u16string& keyword : keywords) text += keyword + u" 1 2 3 4 \"t\n";
  ReadDrawing r(text);
  ASSERT_EQ(r.d.EntTextN, 10);
  for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(At(r.d.EntText, k).no, k);
  EXPECT_EQ(ReadDrawing(u"cx 1 2 3 4 t").d.EntN, 0);
  EXPECT_EQ(ReadDrawing(u"ch 1 2 3 \"t").d.EntN, 0);  // five fields
}

TEST(reader_elements_test, text_keeps_everything_after_the_quote) {
  ReadDrawing r(u"ch 0 0 1 0 \"a b = \"c\"\nch 1 2 3 4 abc def\n");
  ASSERT_EQ(r.d.EntTextN, 2);
  const TJwwEntText& t = r.d.EntText[0];
  EXPECT_EQ(t.st, u"a b = \"c\"");
  EXPECT_EQ(t.x1, 0.0);
  EXPECT_EQ(t.y1, 0.0);
  EXPECT_EQ(t.x2, 1.0);
  EXPECT_EQ(t.y2, 0.0);
  EXPECT_EQ(r.d.EntText[1].st, u"abc");  // without the quote, the text ends at its first blank
  EXPECT_EQ(r.d.EntText[1].x1, 1.0);
  EXPECT_EQ(r.d.EntText[1].y2, 4.0);
}

TEST(reader_elements_test, text_with_a_style_row_takes_its_sizes_and_colour) {
  // Each row holds ten values, one per style, and no number repeats, so a wrong row or column is
  // visible. cn3 picks the third column: 3 from hcw, 13 from hch, 23 from hcd and 33 from hcc. The
  // later cn3 leaves the font name set before it in force.
  ReadDrawing r(u"hcw 1 2 3 4 5 6 7 8 9 10\nhch 11 12 13 14 15 16 17 18 19 20\n"
                u"hcd 21 22 23 24 25 26 27 28 29 30\nhcc 31 32 33 34 35 36 37 38 39 40\n"
                u"lc5\ncc2\ncn\"$Gothic A\ncn3\nch 0 0 1 0 \"x\n");
  ASSERT_EQ(r.d.EntTextN, 1);
  const TJwwEntText& t = r.d.EntText[0];
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.cc, 2);
  EXPECT_EQ(t.mw, 3.0);
  EXPECT_EQ(t.mh, 13.0);
  EXPECT_EQ(t.md, 23.0);
  EXPECT_EQ(t.att.Col, 33);  // the style's colour, not lc5
  EXPECT_EQ(t.fo, u"Gothic A");
}

TEST(reader_elements_test, text_of_free_size_takes_the_working_sizes) {
  // cn0 brings its own width 4, height 5, spacing 1 and colour 3. The numbers 11 and -1 lie
  // outside the ten styles, so a text after them still takes the cn0 values, and lc7 has no effect
  // on its colour.
  for (const std::u16string style : {u"cn0 4 5 1 3", u"cn0 4 5 1 3\ncn11", u"cn0 4 5 1 3\ncn-1"}) {
    ReadDrawing r(style + u"\nlc7\nch 0 0 1 0 \"x");
    const std::string name = testing::PrintToString(style);
    ASSERT_EQ(r.d.EntTextN, 1) << name;
    const TJwwEntText& t = r.d.EntText[0];
    EXPECT_EQ(t.mw, 4.0) << name;
    EXPECT_EQ(t.mh, 5.0) << name;
    EXPECT_EQ(t.md, 1.0) << name;
    EXPECT_EQ(t.att.Col, 3) << name;
  }
}

// No style row is given, so this fixes the built-in values of style 1: width 3 and colour 2. Other
// tests rely on that colour, such as the one for a dimension's text.
TEST(reader_elements_test, text_defaults_to_style_one_and_the_host_font) {
  ReadDrawing r(u"ch 0 0 1 0 \"x");
  ASSERT_EQ(r.d.EntTextN, 1);
  const TJwwEntText& t = r.d.EntText[0];
  EXPECT_EQ(t.cn, 1);
  EXPECT_EQ(t.cc, 0);
  EXPECT_EQ(t.mw, 3.0);
  EXPECT_EQ(t.att.Col, 2);
  EXPECT_EQ(t.fo, u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
}

TEST(reader_elements_test, dimension_from_msg_line_and_cs_text) {
  // The position of each setting line decides where it lands: lc5, z1 and hhp4 come before the
  // segment and go to the dimension's line, lc6 comes after it and goes to the dimension itself.
  // Setting lines in between do not end the pending dimension.
  ReadDrawing r(u"msg\nlc5\nz1\nhhp4\n0 0 100 0\nlc6\ncs 50 1 51 1 \"100\n");
  ASSERT_EQ(r.d.EntDimN, 1);
  // The dimension counts as one element, and its line and text live inside it, so neither may also
  // appear in EntLine or EntText.
  EXPECT_EQ(r.d.EntN, 1);
  EXPECT_EQ(r.d.EntLineN, 0);
  EXPECT_EQ(r.d.EntTextN, 0);
  const TJwwEntDim& dim = r.d.EntDim[0];
  // The line has the attributes in force at its own line; the marks went with it.
  ExpectAttr(dim.lin.att, TJwwEntAttr{4, 0, 0, 5, 1, 0, 1});
  ExpectAttr(dim.att, TJwwEntAttr{0, 0, 0, 6, 1, 0, 0});
  EXPECT_EQ(dim.lin.CrvNo, 0);
  EXPECT_EQ(dim.lin.x1, 0.0);
  EXPECT_EQ(dim.lin.x2, 100.0);
  EXPECT_EQ(dim.txt.no, 2);
  EXPECT_EQ(dim.txt.st, u"100");
  EXPECT_EQ(dim.txt.x1, 50.0);
  EXPECT_EQ(dim.txt.att.Col, 2);  // style 1's colour
  EXPECT_FALSE(r.p.DimFl());
  // The pending line stays after the dimension.
  EXPECT_EQ(r.d.EntSunLine.x2, 100.0);
}

TEST(reader_elements_test, dimension_takes_the_last_of_several_lines) {
  // Each segment after msg replaces the pending line, so 0 0 100 0 is lost and is not stored as a
  // segment either.
  ReadDrawing r(u"msg\n0 0 100 0\n5 5 6 6\ncs 0 0 1 0 \"x\n");
  ASSERT_EQ(r.d.EntDimN, 1);
  EXPECT_EQ(r.d.EntN, 1);
  EXPECT_EQ(r.d.EntDim[0].lin.x1, 5.0);
  EXPECT_EQ(r.d.EntDim[0].lin.y2, 6.0);
}

TEST(reader_elements_test, dimension_without_a_line_takes_the_pending_one) {
  // In a fresh drawing the pending line starts as 0 0 to 1 0 with default attributes, so a cs
  // straight after msg still gives a complete dimension.
  ReadDrawing r(u"msg\ncs 0 0 1 0 \"x\n");
  ASSERT_EQ(r.d.EntDimN, 1);
  const TJwwEntLine& line = r.d.EntDim[0].lin;
  EXPECT_EQ(line.x1, 0.0);
  EXPECT_EQ(line.y1, 0.0);
  EXPECT_EQ(line.x2, 1.0);
  EXPECT_EQ(line.y2, 0.0);
  ExpectAttr(line.att, TJwwEntAttr{0, 0, 0, 1, 1, 0, 0});
}

TEST(reader_elements_test, other_text_after_msg_is_a_text_and_ends_the_dimension) {
  // Only cs closes a dimension. The ch text ends it unfinished, so the cs that follows is an
  // ordinary text with code 2.
  ReadDrawing r(u"msg\n0 0 1 0\nch 0 0 1 0 \"a\ncs 0 0 1 0 \"b\n");
  EXPECT_EQ(r.d.EntDimN, 0);
  ASSERT_EQ(r.d.EntTextN, 2);
  EXPECT_EQ(r.d.EntText[0].no, 0);
  EXPECT_EQ(r.d.EntText[1].no, 2);
  EXPECT_EQ(r.d.EntLineN, 0);  // the line was the dimension's, and it is not stored
}

TEST(reader_elements_test, cs_without_msg_is_a_text) {
  // The first cs comes before any msg, and # cancels the msg before the second, so both are stored
  // as texts.
  ReadDrawing r(u"cs 0 0 1 0 \"a\nmsg\n#\ncs 0 0 1 0 \"b\n");
  EXPECT_EQ(r.d.EntDimN, 0);
  EXPECT_EQ(r.d.EntTextN, 2);
}

TEST(reader_elements_test, point_and_mark_take_the_point_colour) {
  // Two values make a point and five make a mark of position, scale bai, angle ang and code cod;
  // the sixth value, 99, is ignored. Both take their colour from pn5, although lc3 is in force.
  ReadDrawing r(u"lc3\npn5\npt 1 2\npt 3 4 2.5 45 7 99\n");
  ASSERT_EQ(r.d.EntPntN, 1);
  ASSERT_EQ(r.d.EntMarkN, 1);
  EXPECT_EQ(r.d.EntPnt[0].px, 1.0);
  EXPECT_EQ(r.d.EntPnt[0].py, 2.0);
  EXPECT_EQ(r.d.EntPnt[0].att.Col, 5);
  const TJwwEntMark& mark = r.d.EntMark[0];
  EXPECT_EQ(mark.px, 3.0);
  EXPECT_EQ(mark.py, 4.0);
  EXPECT_EQ(mark.bai, 2.5);
  EXPECT_EQ(mark.ang, 45.0);
  EXPECT_EQ(mark.cod, 7);
  EXPECT_EQ(mark.att.Col, 5);
}

TEST(reader_elements_test, point_needs_three_fields_and_mark_six) {
  for (const std::u16string line : {u"pt", u"pt 1", u"pt 1 2 3 4"}) {
    EXPECT_EQ(ReadDrawing(line).d.EntN, 0) << testing::PrintToString(line);
  }
  // A trailing blank adds an empty field: a mark whose code reads as 0, and a point line that
  // becomes a four-field line, a segment.
  ReadDrawing mark(u"pt 1 2 3 4 ");
  ASSERT_EQ(mark.d.EntMarkN, 1);
  EXPECT_EQ(mark.d.EntMark[0].cod, 0);
  EXPECT_EQ(ReadDrawing(u"pt 1 2 ").d.EntLineN, 1);
}

TEST(reader_elements_test, block) {
  // Only the first line is a block: its name is the fourth field alone, so the 9 is dropped. The
  // second has no name, and the third fails because the keyword is case-sensitive.
  ReadDrawing r(u"BL 1 2 \u90E8\u54C1A 9\nBL 1 2\nbl 1 2 x y\n");
  ASSERT_EQ(r.d.EntBlkN, 1);
  EXPECT_EQ(r.d.EntN, 1);
  EXPECT_EQ(r.d.EntBlk[0].px, 1.0);
  EXPECT_EQ(r.d.EntBlk[0].py, 2.0);
  EXPECT_EQ(r.d.EntBlk[0].nam, u"\u90E8\u54C1A");
}

namespace {

// The corners that a solid line is stored with: kind 9, 10 or 11 and the points in order.
struct SolidCase {
  std::u16string line;
  int32_t kind;
  std::vector<double> corners;
};

// Reads only the first element and treats any kind but the two- and three-cornered ones as
// four-cornered, so the drawing must begin with a solid from an sl line.
std::vector<double> CornersOf(const TJGdata& d) {
  switch (d.EntNo[0].yn) {
    case kindSolid2: {
      const TJwwEntSld2& s = d.EntSld2[0];
      return {s.x1, s.y1, s.x2, s.y2};
    }
    case kindSolid3: {
      const TJwwEntSld3& s = d.EntSld3[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    default: {
      const TJwwEntSld4& s = d.EntSld4[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
  }
}

}  // namespace

TEST(reader_elements_test, solid_corners_that_coincide_are_dropped) {
  // Corners coincide when x and y each differ by at most 1e-12. The coordinates are compared
  // separately: 1e-12 and -1e-12 together lie about 1.4e-12 from the origin and still count as the
  // same point. The remaining corners keep their order. First and last are compared only when four
  // corners are given; with three, P1 = P3 stays a three-cornered solid.
  const std::vector<SolidCase> cases = {
      {u"sl 1 2 3 4", kindSolid2, {1, 2, 3, 4}},
      // Three corners.
      {u"sl 0 0 0 0 5 5", kindSolid2, {0, 0, 5, 5}},             // P1 = P2
      {u"sl 0 0 5 5 5 5", kindSolid2, {0, 0, 5, 5}},             // P2 = P3
      {u"sl 1 1 5 5 1 1", kindSolid3, {1, 1, 5, 5, 1, 1}},       // P1 = P3 is not looked at
      {u"sl 0 0 1e-13 0 5 5", kindSolid2, {0, 0, 5, 5}},         // within the tolerance
      {u"sl 0 0 0 1e-12 5 5", kindSolid2, {0, 0, 5, 5}},         // at the tolerance
      {u"sl 0 0 1e-12 -1e-12 5 5", kindSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 1e-11 0 5 5", kindSolid3, {0, 0, 1e-11, 0, 5, 5}},
      {u"sl 0 0 10 0 10 10", kindSolid3, {0, 0, 10, 0, 10, 10}},
      // Four corners, each case of the table in turn.
      {u"sl 1 1 1 1 1 1 5 5", kindSolid2, {1, 1, 5, 5}},         // P1 = P2 = P3
      {u"sl 0 0 5 5 5 5 5 5", kindSolid2, {0, 0, 5, 5}},         // P2 = P3 = P4
      {u"sl 0 0 0 0 5 5 5 5", kindSolid2, {0, 0, 5, 5}},         // P1 = P2, P3 = P4
      {u"sl 0 0 10 0 10 10 0 0", kindSolid3, {0, 0, 10, 0, 10, 10}},  // P4 = P1
      {u"sl 0 0 10 0 10 10 10 0", kindSolid3, {0, 0, 10, 0, 10, 10}}, // P4 = P2
      {u"sl 0 0 10 0 10 10 10 10", kindSolid3, {0, 0, 10, 0, 10, 10}}, // P4 = P3
      {u"sl 0 0 10 0 0 0 5 5", kindSolid3, {0, 0, 10, 0, 5, 5}},  // P3 = P1
      {u"sl 0 0 10 0 10 0 5 5", kindSolid3, {0, 0, 10, 0, 5, 5}}, // P3 = P2
      {u"sl 0 0 0 0 5 5 10 0", kindSolid3, {0, 0, 5, 5, 10, 0}},  // P2 = P1 only
      {u"sl 0 0 10 0 10 10 0 10", kindSolid4, {0, 0, 10, 0, 10, 10, 0, 10}},
      {u"sl 0 0 10 0 10 10 0 10 99 99", kindSolid4, {0, 0, 10, 0, 10, 10, 0, 10}},
  };
  for (const SolidCase& c : cases) {
    ReadDrawing r(u"lc10 $123456\n" + c.line);
    const std::string name = testing::PrintToString(c.line);
    ASSERT_EQ(r.d.EntN, 1) << name;
    EXPECT_EQ(r.d.EntNo[0].yn, c.kind) << name;
    const std::vector<double> corners = CornersOf(r.d);
    ASSERT_EQ(corners.size(), c.corners.size()) << name;
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the kept corner at 1e-11 is
    // still told apart from 0.
    for (size_t k = 0; k < corners.size(); ++k) EXPECT_DOUBLE_EQ(corners[k], c.corners[k]) << name;
  }
}

TEST(reader_elements_test, solids_take_the_solid_colour) {
  // The two colours are separate: lc10 fills the Color of every solid that follows, while lc3 sets
  // the ordinary att.Col and must not disturb it.
  ReadDrawing r(u"lc10 255\nlc3\nsl 0 0 1 1\nsl 0 0 1 0 1 1\nsl 0 0 1 0 1 1 0 1\n"
                u"sc 0 0 1 1 0 0 90 1\nse 0 0 1 1 0 0 90 1\nso 0 0 1 1 0 0 90 1\n"
                u"sg 0 0 1 1 0 0 90 1\n");
  ASSERT_EQ(r.d.EntN, 7);
  EXPECT_EQ(r.d.EntSld2[0].Color, 255);
  EXPECT_EQ(r.d.EntSld3[0].Color, 255);
  EXPECT_EQ(r.d.EntSld4[0].Color, 255);
  EXPECT_EQ(r.d.EntSldC[0].Color, 255);
  EXPECT_EQ(r.d.EntSldE[0].Color, 255);
  EXPECT_EQ(r.d.EntSldO[0].Color, 255);
  EXPECT_EQ(r.d.EntSldG[0].Color, 255);
  EXPECT_EQ(r.d.EntSld2[0].att.Col, 3);
}

TEST(reader_elements_test, sl_lines_of_no_solid) {
  // An sl line needs four, six, or at least eight values. Five and seven leave half a corner over
  // and store nothing, rather than being cut down to the next smaller solid.
  for (const std::u16string line : {u"sl 1 2 3 4 5", u"sl 1 2 3 4 5 6 7", u"sl 1 2", u"sl"}) {
    EXPECT_EQ(ReadDrawing(line).d.EntN, 0) << testing::PrintToString(line);
  }
}

TEST(reader_elements_test, arc_type_solids) {
  // Four of the six lines count. Each keyword needs eight values and ignores more, as the 99
  // shows; seven values or the unknown sx store nothing. The eighth value is the integer fl for sc
  // and se, but the real number ri for so and sg.
  ReadDrawing r(u"sc 1 2 3 4 5 6 7 8\nse 1 2 3 4 5 6 7 9 99\nso 1 2 3 4 5 6 7 0.5\n"
                u"sg 1 2 3 4 5 6 7 2.5\nsc 1 2 3 4 5 6 7\nsx 1 2 3 4 5 6 7 8\n");
  ASSERT_EQ(r.d.EntN, 4);
  const TJwwEntSldC& c = r.d.EntSldC[0];
  EXPECT_EQ(c.cx, 1.0);
  EXPECT_EQ(c.cy, 2.0);
  EXPECT_EQ(c.cr, 3.0);
  EXPECT_EQ(c.he, 4.0);
  EXPECT_EQ(c.ka, 5.0);
  EXPECT_EQ(c.sa, 6.0);
  EXPECT_EQ(c.da, 7.0);
  EXPECT_EQ(c.fl, 8);
  EXPECT_EQ(r.d.EntSldE[0].fl, 9);
  EXPECT_EQ(r.d.EntSldE[0].da, 7.0);
  EXPECT_EQ(r.d.EntSldO[0].ri, 0.5);
  EXPECT_EQ(r.d.EntSldO[0].cx, 1.0);
  EXPECT_EQ(r.d.EntSldG[0].ri, 2.5);
  EXPECT_EQ(r.d.EntSldG[0].sa, 6.0);
  // The sg solid is fourth in the drawing but first in its own array, hence index 0.
  EXPECT_TRUE((r.d.EntNo[3] == TJwwEntNo{kindSolidG, 0}));
}

TEST(reader_elements_test, typical_run_from_the_host) {
  // The lines end in CR LF, and the carriage return must not reach the last field, or the values
  // here would be misread.
  ReadDrawing r(u"lg1\r\nly2\r\nlc3\r\nlt1\r\nlw5\r\n0 0 100 0\r\n");
  ASSERT_EQ(r.d.EntLineN, 1);
  ExpectAttr(r.d.EntLine[0].att, TJwwEntAttr{0, 1, 2, 3, 1, 5, 0});
  EXPECT_EQ(r.d.EntLine[0].x2, 100.0);
  // Unlike the marks and the hhp number, these working values stay in force after an element is
  // stored.
  EXPECT_EQ(r.d.CurLGrp, 1);
  EXPECT_EQ(r.d.CurLay, 2);
  EXPECT_EQ(r.d.CurCol, 3);
  EXPECT_EQ(r.d.CurLtp, 1);
  EXPECT_EQ(r.d.CurWid, 5);
  EXPECT_TRUE(r.d.WidF);
}
