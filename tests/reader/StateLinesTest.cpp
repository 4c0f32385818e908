// The lines of the exchange file that set drawing state: header values, layers, attributes,
// brackets, numbered points and element numbers; and the order in which the rules are tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/ReaderTestSupport.h"
#include "support/At.h"

namespace {

// "hs" or "hrgb" and the values first, first + 1, ... (count of them).
std::u16string KeywordAndValues(std::u16string keyword, int32_t first, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    keyword += u' ';
    // Digits and the minus sign are ASCII, so widening each char gives the same character in
    // UTF-16.
    for (char c : std::to_string(first + k)) keyword += static_cast<char16_t>(c);
  }
  return keyword;
}

}  // namespace

// The equals sign switches the splitter to the rest of the line, so blanks and quotes stay in the
// one field from which the name is taken. "files a" has no equals sign after "file" and is no file
// line.
TEST(reader_test, file_name_keeps_everything_after_the_equals_sign) {
  EXPECT_EQ(ReadDrawing(u"file=C:\\My drawings\\a b.jww").d.ZumenFile, u"C:\\My drawings\\a b.jww");
  EXPECT_EQ(ReadDrawing(u"file=\u56F3\u9762 \"1\".jww").d.ZumenFile, u"\u56F3\u9762 \"1\".jww");
  EXPECT_EQ(ReadDrawing(u"file=").d.ZumenFile, u"");
  EXPECT_EQ(ReadDrawing(u"files a").d.ZumenFile, u"");
}

TEST(reader_test, header_values) {
  ReadDrawing r(u"hk 2.5\nhzs 420 297\nhn -1 -2 3.5 4\nbz\n");
  EXPECT_EQ(r.d.Jikukaku, 2.5);
  EXPECT_EQ(r.d.ZumenXsize, 420.0);
  EXPECT_EQ(r.d.ZumenYsize, 297.0);
  EXPECT_EQ(r.d.AreaX1, -1.0);
  EXPECT_EQ(r.d.AreaY1, -2.0);
  EXPECT_EQ(r.d.AreaX2, 3.5);
  EXPECT_EQ(r.d.AreaY2, 4.0);
  EXPECT_TRUE(r.d.Zusun);
  // None of the header lines may end up as an element.
  EXPECT_EQ(r.d.EntN, 0);
}

TEST(reader_test, header_lines_with_too_few_values_change_nothing) {
  // Each line is short of its minimum: "hk" has no value, "hzs" one of two, "hn" two of four,
  // "hcw" nine of ten, "hs" fifteen of sixteen and "hrgb" seven of eight. The values expected
  // below are the defaults of a new store.
  ReadDrawing r(u"hk\nhzs 420\nhn 1 2\nhcw 1 2 3 4 5 6 7 8 9\n" +
                KeywordAndValues(u"hs", 1, 15) + u"\n" + KeywordAndValues(u"hrgb", 1, 7));
  EXPECT_EQ(r.d.Jikukaku, 0.0);
  EXPECT_EQ(r.d.ZumenXsize, 1189.0);
  EXPECT_EQ(r.d.AreaX1, 0.0);
  EXPECT_EQ(r.d.Mojisyu[1].MjsW, 3.0);
  EXPECT_EQ(r.d.LGrpScale[0], 1.0);
  EXPECT_EQ(r.d.RGB[0], 0);
  EXPECT_EQ(r.d.EntN, 0);
}

TEST(reader_test, empty_field_after_a_trailing_blank_counts) {
  // The trailing blank opens an empty fifth field, so the line has the four values that "hn"
  // needs, and the last reads as 0. Without that blank the line has four fields and is stored as a
  // segment, as "hn 1 2 3" is further down.
  ReadDrawing r(u"hn 1 2 3 ");
  EXPECT_EQ(r.d.AreaX1, 1.0);
  EXPECT_EQ(r.d.AreaX2, 3.0);
  EXPECT_EQ(r.d.AreaY2, 0.0);
  EXPECT_EQ(r.d.EntN, 0);
}

TEST(reader_test, bad_numbers_read_as_zero) {
  // A comma does not separate fields, so "1,5" is one field that is no number, and "3e" lacks its
  // exponent. The sheet width is 1189 by default, so the 0 shows that the line was applied and not
  // skipped.
  ReadDrawing r(u"hzs 1,5 x\nhk 3e\n");
  EXPECT_EQ(r.d.ZumenXsize, 0.0);
  EXPECT_EQ(r.d.ZumenYsize, 0.0);
  EXPECT_EQ(r.d.Jikukaku, 0.0);
}

TEST(reader_test, layer_group_scales_take_sixteen_values) {
  // Seventeen values for sixteen layer groups: the last one is ignored, and group k gets k + 1.
  ReadDrawing r(KeywordAndValues(u"hs", 1, 17));
  for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(At(r.d.LGrpScale, k), k + 1.0);
}

TEST(reader_test, text_style_rows_take_ten_values_each) {
  // The eleventh value of "hcw", 99, has no row and is ignored. "$A" is hexadecimal 10, so the
  // colour of row 10 fits the same loop as the others.
  ReadDrawing r(u"hcw 1 2 3 4 5 6 7 8 9 10 99\n"
                u"hch 11 12 13 14 15 16 17 18 19 20\n"
                u"hcd 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n"
                u"hcc 1 2 3 4 5 6 7 8 9 $A\n");
  // The first value of a line goes to row 1, not to row 0.
  for (int32_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(At(r.d.Mojisyu, k).MjsW, k) << "row " << k;
    EXPECT_EQ(At(r.d.Mojisyu, k).MjsH, k + 10) << "row " << k;
    EXPECT_EQ(At(r.d.Mojisyu, k).MjsD, 0.5) << "row " << k;
    EXPECT_EQ(At(r.d.Mojisyu, k).MjsC, k) << "row " << k;
  }
  EXPECT_EQ(r.d.Mojisyu[0].MjsW, 0.0);  // row 0 is not a text style
}

TEST(reader_test, rgb_values_fill_the_table_in_order) {
  // Eight values are the fewest that the rule takes; the entry after them keeps its 0.
  ReadDrawing r(KeywordAndValues(u"hrgb", 100, 8));
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(At(r.d.RGB, k), 100 + k);
  EXPECT_EQ(r.d.RGB[8], 0);
}

TEST(reader_test, rgb_values_beyond_the_table_are_ignored) {
  // The keyword and 398 values make 399 fields, which the splitter passes on in full. So it is the
  // reader itself that must stop at the end of the table.
  ReadDrawing r(KeywordAndValues(u"hrgb", 1, 398) + u"\n0 0 1 0");
  EXPECT_EQ(r.d.RGB[0], 1);
  EXPECT_EQ(r.d.RGB[355], 356);
  EXPECT_EQ(r.d.EntLineN, 1);  // the store is intact after the long line
}

// Only the character right after "lg" counts, as a hexadecimal digit in either case: "lgA" is
// group 10, and "lg12" is group 1. Anything else gives group 0.
TEST(reader_test, layer_group_digit) {
  struct Case {
    std::u16string line;
    int32_t group;
  };
  const std::vector<Case> cases = {
      {u"lg3", 3}, {u"lgA", 10}, {u"lga", 10}, {u"lgF", 15}, {u"lgZ", 0},
      {u"lg", 0},  {u"lg12", 1}, {u"lg$", 0},  {u"lg-", 0},  {u"lg \u5730", 0},
  };
  for (const Case& c : cases) {
    // Starting from group 7 shows that a bad digit sets the group to 0 and does not leave it as it
    // was.
    ReadDrawing r(u"lg7\n" + c.line);
    EXPECT_EQ(r.p.LGrp(), c.group) << testing::PrintToString(c.line);
  }
}

TEST(reader_test, layer_group_and_layer_states) {
  // A state belongs to the layer in the group in force at that line. Layers lie in one table at
  // group * 16 + layer: "ly5 1" in group 3 goes to entry 53, "lyC 4" in group 11 to entry 188. A
  // line without a state only changes the current group or layer.
  ReadDrawing r(u"lg3 2\nly5 1\nlgB\nlyC 4\nly2\n");
  EXPECT_EQ(r.d.LGrpStat[3], 2);
  EXPECT_EQ(r.d.LayStat[3 * 16 + 5], 1);
  EXPECT_EQ(r.d.LGrpStat[11], 0);  // no state given
  EXPECT_EQ(r.d.LayStat[11 * 16 + 12], 4);
  EXPECT_EQ(r.p.LGrp(), 11);
  EXPECT_EQ(r.p.Lay(), 2);
}

TEST(reader_test, names_join_the_rest_of_the_keyword_and_every_field) {
  // The name is what follows "lgn" or "lyn" in field 0, then each further field with one blank
  // before it. It goes to the group or layer in force at that line, here group 2 and its layer 5.
  ReadDrawing r(u"lg2\nlgn\u5730\u4E0A 1F\nly5\nlyn \"Wall  lines\nlg0\nlgnA  B\n");
  EXPECT_EQ(r.d.LGrpName[2], u"\u5730\u4E0A 1F");
  // A bare "lyn" makes the name start with a blank; the quote keeps the double blank.
  EXPECT_EQ(r.d.LayName[2 * 16 + 5], u" Wall  lines");
  // The splitter takes the two blanks as one separator, so one blank comes back.
  EXPECT_EQ(r.d.LGrpName[0], u"A B");
  // A name line changes neither the group nor the layer.
  EXPECT_EQ(r.p.LGrp(), 0);
  EXPECT_EQ(r.p.Lay(), 5);
}

TEST(reader_test, attribute_lines) {
  ReadDrawing r(u"lc3\nlt2\nlw25\npn6\ncc4\n");
  EXPECT_EQ(r.p.Col(), 3);
  EXPECT_EQ(r.p.Ltp(), 2);
  EXPECT_EQ(r.p.Wid(), 25);
  // Raised by an "lw" line; the last check shows that it stays down without one.
  EXPECT_TRUE(r.d.WidF);
  EXPECT_EQ(r.p.PtCol(), 6);
  EXPECT_EQ(r.p.Mbs(), 4);
  EXPECT_FALSE(ReadDrawing(u"lc3").d.WidF);
}

// Only "lc10" with a second field sets the solid colour. The value behind "lc9" is ignored, and a
// bare "lc10" keeps the colour set before.
TEST(reader_test, arbitrary_colour_sets_the_solid_colour) {
  EXPECT_EQ(ReadDrawing(u"lc10 255").p.SlCol(), 255);
  EXPECT_EQ(ReadDrawing(u"lc10 255").p.Col(), 10);
  EXPECT_EQ(ReadDrawing(u"lc10 255\nlc9 7").p.SlCol(), 255);
  EXPECT_EQ(ReadDrawing(u"lc10 255\nlc10").p.SlCol(), 255);
  EXPECT_EQ(ReadDrawing(u"lc10 $FF00").p.SlCol(), 0xFF00);
}

TEST(reader_test, mbs_digit) {
  struct Case {
    std::u16string line;
    int32_t mbs;
  };
  // Only the character right after "cc" counts, and only up to 8. "cc12" gives 1, and in "cc 5"
  // the digit stands in another field, so the result is 0.
  const std::vector<Case> cases = {{u"cc8", 8}, {u"cc9", 0}, {u"cc12", 1}, {u"cc", 0},
                                   {u"ccA", 0}, {u"cc-1", 0}, {u"cc 5", 0}};
  for (const Case& c : cases) {
    // The "cc3" before each line shows that a bad digit sets 0 and does not keep the old value.
    EXPECT_EQ(ReadDrawing(u"cc3\n" + c.line).p.Mbs(), c.mbs) << testing::PrintToString(c.line);
  }
}

// Attributes are held twice. The Cur fields keep the first value seen in the drawing, while the
// probe's working values follow the latest line and go into the elements. A flag is up until the
// first line of its kind has been read.
TEST(reader_test, first_value_of_each_attribute_is_kept) {
  ReadDrawing r(u"lg1\nly2\nlc5\nlt3\nlw9\ncn4\n"
                u"lg6\nly7\nlc7\nlt8\nlw10\ncn5\n");
  EXPECT_EQ(r.d.CurLGrp, 1);
  EXPECT_EQ(r.d.CurLay, 2);
  EXPECT_EQ(r.d.CurCol, 5);
  EXPECT_EQ(r.d.CurLtp, 3);
  EXPECT_EQ(r.d.CurWid, 9);
  EXPECT_EQ(r.d.CurMjs, 4);
  EXPECT_EQ(r.p.LGrp(), 6);
  EXPECT_EQ(r.p.Lay(), 7);
  EXPECT_EQ(r.p.Col(), 7);
  EXPECT_EQ(r.p.Ltp(), 8);
  EXPECT_EQ(r.p.Wid(), 10);
  EXPECT_EQ(r.p.Mjs(), 5);
  for (bool flag : {r.p.FlgLGrp(), r.p.FlgLay(), r.p.FlgCol(), r.p.FlgLtp(), r.p.FlgWid(),
                    r.p.FlgMjs()}) {
    EXPECT_FALSE(flag);
  }
  // The reader does not use the other four flags.
  for (bool flag : {r.p.FlgMbs(), r.p.FlgFont(), r.p.FlgPCol(), r.p.FlgSCol()}) EXPECT_TRUE(flag);
}

// A default in a Cur field looks like a value that was read; only the flag, still up, tells them
// apart.
TEST(reader_test, first_seen_values_stay_default_without_such_a_line) {
  ReadDrawing r(u"lc5\n");
  EXPECT_EQ(r.d.CurCol, 5);
  EXPECT_EQ(r.d.CurLtp, 1);
  EXPECT_EQ(r.d.CurWid, 0);
  EXPECT_TRUE(r.p.FlgLtp());
}

TEST(reader_test, free_size_text_style_takes_its_sizes) {
  // The four values are width, height, spacing and colour. As this is the first text-style line,
  // they go both to the working values and to the first-seen ones.
  ReadDrawing r(u"cn0 4 5 1 3");
  EXPECT_EQ(r.p.Mjs(), 0);
  EXPECT_EQ(r.p.MjsW(), 4.0);
  EXPECT_EQ(r.p.MjsH(), 5.0);
  EXPECT_EQ(r.p.MjsD(), 1.0);
  EXPECT_EQ(r.p.MjsC(), 3);
  EXPECT_EQ(r.d.CurMjs, 0);
  EXPECT_EQ(r.d.CurMjsW, 4.0);
  EXPECT_EQ(r.d.CurMjsH, 5.0);
  EXPECT_EQ(r.d.CurMjsD, 1.0);
  EXPECT_EQ(r.d.CurMjsC, 3);
}

TEST(reader_test, text_style_sizes_need_style_zero_and_four_values) {
  // The first two lines have too few values and the third has four but not style 0, so the default
  // sizes stay.
  for (const std::u16string line : {u"cn0 4 5", u"cn0 4 5 1", u"cn3 4 5 1 3"}) {
    ReadDrawing r(line);
    EXPECT_EQ(r.p.MjsW(), 2.0) << testing::PrintToString(line);
    EXPECT_EQ(r.p.MjsC(), 1) << testing::PrintToString(line);
    EXPECT_EQ(r.d.CurMjsW, 2.0) << testing::PrintToString(line);
  }
  // The style number is taken even when the sizes are not.
  EXPECT_EQ(ReadDrawing(u"cn0 4 5").p.Mjs(), 0);
}

TEST(reader_test, later_free_size_style_changes_only_the_working_sizes) {
  // "cn3" has already used up the first-seen place, so the sizes of the later "cn0" must not mix
  // with style 3 in the Cur fields.
  ReadDrawing r(u"cn3\ncn0 4 5 1 3");
  EXPECT_EQ(r.d.CurMjs, 3);
  EXPECT_EQ(r.d.CurMjsW, 2.0);
  EXPECT_EQ(r.d.CurMjsH, 2.0);
  EXPECT_EQ(r.d.CurMjsD, 0.0);
  EXPECT_EQ(r.d.CurMjsC, 1);
  EXPECT_EQ(r.p.Mjs(), 0);
  EXPECT_EQ(r.p.MjsW(), 4.0);
  EXPECT_EQ(r.p.MjsC(), 3);
}

TEST(reader_test, font_lines) {
  // The command writer's form: a quote before "$" keeps the blank in the name.
  ReadDrawing r(u"cn\"$\uFF2D\uFF33 \u660E\u671D\ncn$Arial Black\n");
  EXPECT_EQ(r.d.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
  EXPECT_EQ(r.p.Font(), u"Arial");  // without the quote the name ends at its first blank
  EXPECT_EQ(r.p.Mjs(), 1);          // a font line is not a text-style line
  // An empty first font name leaves the first-seen font to the next one.
  ReadDrawing empty(u"cn$\ncn$Mincho\ncn$Gothic");
  EXPECT_EQ(empty.d.CurFont, u"Mincho");
  EXPECT_EQ(empty.p.Font(), u"Gothic");
}

// "z1" to "z5" set the bits 1, 2, 4, 8 and 16. They are combined and not added, so a repeated "z1"
// stays 1. Other numbers set nothing, and "z11" is not read as "z1".
TEST(reader_test, attribute_marks_collect_each_bit_once) {
  EXPECT_EQ(ReadDrawing(u"z1\nz1").p.Attr(), 1);
  EXPECT_EQ(ReadDrawing(u"z1\nz3\nz5").p.Attr(), 1 + 4 + 16);
  EXPECT_EQ(ReadDrawing(u"z2\nz4 x").p.Attr(), 2 + 8);
  EXPECT_EQ(ReadDrawing(u"z6\nz0\nz\nz11").p.Attr(), 0);
}

// "pl" opens a curve group with the next number and drops a pending dimension; "msg" does the
// reverse, and "#" ends both. Each further Read goes on with the state that the one before it
// left.
TEST(reader_test, curve_group_and_dimension_brackets) {
  ReadDrawing r(u"pl");
  EXPECT_EQ(r.p.CrvNo(), 1);
  EXPECT_TRUE(r.p.CrvFl());
  r.p.Read(u"msg");
  EXPECT_TRUE(r.p.DimFl());
  EXPECT_FALSE(r.p.CrvFl());
  r.p.Read(u"pl");
  EXPECT_EQ(r.p.CrvNo(), 2);
  EXPECT_FALSE(r.p.DimFl());
  r.p.Read(u"msg\n#");
  EXPECT_FALSE(r.p.CrvFl());
  EXPECT_FALSE(r.p.DimFl());
  EXPECT_EQ(r.p.CrvNo(), 2);  // the group number never goes back
}

TEST(reader_test, these_lines_close_an_open_curve_group) {
  for (const std::u16string line : {u"lg1", u"ly1", u"lc1", u"lt1", u"lw1", u"cn$x", u"cn1", u"cc1",
                                    u"pn1", u"msg", u"#"}) {
    // Each line is tried with a group just opened, so a flag that is down can only come from that
    // line.
    EXPECT_FALSE(ReadDrawing(u"pl\n" + line).p.CrvFl()) << testing::PrintToString(line);
  }
}

// The counterpart of the test above: marks, numbered points, header and name lines, and lines that
// fit no rule must not break up a curve group or lose a dimension.
TEST(reader_test, these_lines_leave_curve_group_and_dimension_as_they_are) {
  for (const std::u16string line :
       {u"z1", u"hp1 1 2", u"hhp3", u"bz", u"hk 1", u"hzs 1 2", u"lgn x", u"lyn y", u"file=a",
        u"hn 1 2 3 4 5", u"ci 1 2 3 4 5", u"unknown", u"\"", u""}) {
    ReadDrawing curve(u"pl\n" + line);
    EXPECT_TRUE(curve.p.CrvFl()) << testing::PrintToString(line);
    ReadDrawing dimension(u"msg\n" + line);
    EXPECT_TRUE(dimension.p.DimFl()) << testing::PrintToString(line);
  }
  // Attribute lines close a curve group but leave a pending dimension.
  EXPECT_TRUE(ReadDrawing(u"msg\nlc3\nlg2\ncn0 1 1 1 1").p.DimFl());
}

// The number is the text between "hp" and the marker, and points 1 to 99 are stored. The state is
// 0 without a marker, 1 for "-", 2 for "ln", 3 for "ci" and 4 for "ch", which is also the order of
// the search. "hp7ch-" is cut at "ch" and gives point 7 with state 4.
TEST(reader_test, numbered_points) {
  struct Case {
    std::u16string line;
    int32_t n;  // 0: nothing stored
    int32_t sta;
  };
  const std::vector<Case> cases = {
      {u"hp12ln 100 200", 12, 2}, {u"hp5 100 200", 5, 0},   {u"hp5- 100 200", 5, 1},
      {u"hp5ci 100 200", 5, 3},   {u"hp99ch 100 200", 99, 4}, {u"hp1 100 200 7", 1, 0},
      // A later marker in the search order wins, wherever it stands.
      {u"hp7ch- 100 200", 7, 4},
      // ... even when its number is no number: "7-" reads as 0.
      {u"hp7-ln 100 200", 0, 0},
      {u"hp0 100 200", 0, 0},     {u"hp100 100 200", 0, 0}, {u"hp 100 200", 0, 0},
      {u"hp-1 100 200", 0, 0},    {u"hpx 100 200", 0, 0},
  };
  for (const Case& c : cases) {
    ReadDrawing r(c.line);
    const std::string name = testing::PrintToString(c.line);
    if (c.n == 0) {
      EXPECT_EQ(r.d.IPointN, 0) << name;
      // The count alone would miss a point written to the table without being counted.
      for (const TJwwIndPoint& point : r.d.IPoints) EXPECT_FALSE(point.flg) << name;
      continue;
    }
    EXPECT_EQ(r.d.IPointN, 1) << name;
    const TJwwIndPoint& point = At(r.d.IPoints, c.n);
    EXPECT_TRUE(point.flg) << name;
    EXPECT_EQ(point.x, 100.0) << name;
    EXPECT_EQ(point.y, 200.0) << name;
    EXPECT_EQ(point.sta, c.sta) << name;
  }
}

// IPointN counts the lines taken, not the different points. The second line overwrites the first,
// so one entry is set while the count is 2.
TEST(reader_test, numbered_point_given_twice_counts_twice) {
  ReadDrawing r(u"hp3 1 2\nhp3ln 5 6\n");
  EXPECT_EQ(r.d.IPointN, 2);
  EXPECT_EQ(r.d.IPoints[3].x, 5.0);
  EXPECT_EQ(r.d.IPoints[3].sta, 2);
}

TEST(reader_test, numbered_point_needs_two_values) {
  ReadDrawing r(u"hp3 1\nhp4");
  EXPECT_EQ(r.d.IPointN, 0);
  EXPECT_EQ(r.d.EntN, 0);
}

// The number ends at the first marker, so "hhp12chln" gives 12. Unlike in the "hp" lines a minus
// sign is part of the number here: "hhp-3" gives -3. Without a number the result is 0.
TEST(reader_test, element_number) {
  struct Case {
    std::u16string line;
    int32_t number;
  };
  const std::vector<Case> cases = {{u"hhp15ci", 15}, {u"hhp7", 7},     {u"hhp7ln", 7},
                                   {u"hhp8ch 1 2", 8}, {u"hhp", 0},     {u"hhpx", 0},
                                   {u"hhp-3", -3},     {u"hhp12chln", 12}, {u"hhpci", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDrawing(c.line).p.IPNo(), c.number) << testing::PrintToString(c.line);
  }
}

// A keyword whose field count fits none of its rules goes on down the table; with four fields it
// ends as a segment whose keyword reads as the number 0.
TEST(reader_test, keyword_lines_that_fit_no_rule_of_their_own) {
  struct Case {
    std::u16string line;
    bool segment;
  };
  // The lines marked false are either taken by a rule of their own, as "ci 1 2 3" is, or have five
  // fields, one too many for a segment.
  const std::vector<Case> cases = {
      {u"hs 1 2 3", true},    {u"hn 1 2 3", true},    {u"hrgb 1 2 3", true},  {u"hcw 1 2 3", true},
      {u"pt 1 2 3", true},    {u"sl 1 2 3", true},    {u"sc 1 2 3", true},    {u"ch 1 2 3", true},
      {u"xyz 1 2 3", true},   {u"hzs 1 2 3", false},  {u"hk 1 2 3", false},   {u"hp1 2 3", false},
      {u"lc 1 2 3", false},   {u"lgn 1 2 3", false},  {u"# 1 2 3", false},    {u"BL 1 2 3", false},
      {u"ci 1 2 3", false},   {u"pl 1 2 3", false},   {u"bz 1 2 3", false},   {u"hhp 1 2 3", false},
      {u"file= 1 2 3", false}, {u"z1 1 2 3", false},  {u"ci 1 2 3 4", false}, {u"pt 1 2 3 4", false},
  };
  for (const Case& c : cases) {
    ReadDrawing r(c.line);
    const std::string name = testing::PrintToString(c.line);
    // The assertion guards EntLine[0] below.
    ASSERT_EQ(r.d.EntLineN, c.segment ? 1 : 0) << name;
    if (!c.segment) continue;
    // The keyword takes the place of x1: "hs 1 2 3" becomes the segment from (0, 1) to (2, 3).
    EXPECT_EQ(r.d.EntLine[0].x1, 0.0) << name;
    EXPECT_EQ(r.d.EntLine[0].y1, 1.0) << name;
    EXPECT_EQ(r.d.EntLine[0].x2, 2.0) << name;
    EXPECT_EQ(r.d.EntLine[0].y2, 3.0) << name;
  }
}

TEST(reader_test, empty_and_blank_lines_change_nothing) {
  // A lone quote is dropped and leaves one empty field, just as a blank line does. The open curve
  // group would show it if one of these lines were taken for an attribute line.
  ReadDrawing r(u"pl\n\n   \n\t\n\"\n");
  EXPECT_EQ(r.d.EntN, 0);
  EXPECT_TRUE(r.p.CrvFl());
  EXPECT_EQ(r.p.CrvNo(), 1);
}

// The command writer shares the working attributes; whatever it left there, the reader writes no
// entry outside the layer tables.
TEST(reader_test, layer_tables_are_safe_from_out_of_range_working_attributes) {
  // -1 and 16 lie just outside the groups 0 to 15. With the two extreme values even group * 16
  // does not fit into 32 bits, so the range must be checked before the index is computed.
  for (const int32_t bad : {-1, 16, 99, INT32_MIN, INT32_MAX}) {
    ReadDrawing r;
    r.p.LGrp() = bad;
    // The layer is valid, so only the group can keep the lines below from being stored. With group
    // 16 the entry would be 16 * 16 + 3 = 259, past the last one, 255.
    r.p.Lay() = 3;
    r.p.Read(u"lgn x\nlyn y\nly3 1\n");
    for (const std::u16string& name : r.d.LGrpName) EXPECT_TRUE(name.empty()) << bad;
    for (const std::u16string& name : r.d.LayName) EXPECT_TRUE(name.empty()) << bad;
    for (int32_t state : r.d.LayStat) EXPECT_EQ(state, 0) << bad;
    EXPECT_EQ(r.p.Lay(), 3);
  }
}
