// The adders: attribute setters, refusal and normalisation of each element adder, the explicit
// attribute overloads and the display colours.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EntAllTestSupport.h"
#include "support/AttributeRules.h"
#include "support/JGdataProbe.h"

namespace {

using entall_test::Attr;
using entall_test::Queued;

// RgbValue's packing: red + 256 green + 65536 blue.
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

// --- Attribute setters ---

// The same rows as the attribute commands' (attr_test.cpp): an adder stores what a command writes.
TEST(adders_test, setters_store_what_the_shared_attribute_rules_give) {
  using namespace attribute_rules;
  // Each row gets a new TJGdata, so no result can come from a value that an earlier row left
  // behind.
  for (const WidthRow& row : Widths) {
    TJGdata d;
    d.CurWid = row.curWid;
    d.A_Wid(row.wid);
    EXPECT_EQ(TJGdataProbe{d}.Wid(), row.expected) << "A_Wid(" << row.wid << "), first " << row.curWid;
  }
  for (const IntRow& row : Mbs) {
    TJGdata d;
    d.A_Mbs(row.given);
    EXPECT_EQ(TJGdataProbe{d}.Mbs(), row.expected) << "A_Mbs(" << row.given << ")";
  }
  for (const IntRow& row : SolidColours) {
    TJGdata d;
    d.A_SCol(row.given);
    EXPECT_EQ(TJGdataProbe{d}.SlCol(), row.expected) << "A_SCol(" << row.given << ")";
    // The setter writes two places, the working solid colour and the display colour aSCol, and
    // they must agree.
    EXPECT_EQ(d.aSCol, row.expected) << "A_SCol(" << row.given << ")";
  }
  for (const RgbRow& row : SolidRgb) {
    TJGdata d;
    d.A_SColRGB(row.r, row.g, row.b);
    EXPECT_EQ(TJGdataProbe{d}.SlCol(), row.expected) << row.r << ", " << row.g << ", " << row.b;
  }
  for (const IntRow& row : Marks) {
    TJGdata d;
    d.A_Attr(row.given);
    EXPECT_EQ(TJGdataProbe{d}.Attr(), row.expected) << "A_Attr(" << row.given << ")";
  }
  for (const FontRow& row : Fonts) {
    TJGdata d;
    // A marker that no real font name would match, so a fallback to the current font can be told
    // from the given name.
    d.CurFont = u"<cur>";
    d.A_Font(row.given);
    EXPECT_EQ(TJGdataProbe{d}.Font(), row.expected);
  }
}

// The first-seen width replaces -1 before the range check, so it is checked too: CurWid 30001 with
// -1 gives 0. Other values outside 0..30000 also give 0, not the nearest limit.
TEST(adders_test, width_setter_takes_first_seen_for_minus_one_and_zero_outside_range) {
  struct Row {
    int32_t curWid, wid, expected;
  };
  const std::vector<Row> rows = {
      {50, -1, 50}, {30001, -1, 0}, {0, 30001, 0}, {0, 30000, 30000},
      {0, -2, 0},   {0, 0, 0},      {7, 12, 12},   {0, INT32_MIN, 0},
  };
  for (const Row& row : rows) {
    TJGdata d;
    TJGdataProbe p{d};
    d.CurWid = row.curWid;
    d.A_Wid(row.wid);
    EXPECT_EQ(p.Wid(), row.expected) << "A_Wid(" << row.wid << ") with CurWid " << row.curWid;
  }
}

// Only the low five bits are kept, and bit 8 is dropped when bit 16 is set. So 24 = 16 + 8 gives
// 16, 39 = 32 + 7 gives 7, and -1 has all five low bits set, 31, which gives 23.
TEST(adders_test, marks_setter_keeps_z4_only_without_z5) {
  struct Row {
    int32_t att, expected;
  };
  const std::vector<Row> rows = {{24, 16}, {8, 8}, {39, 7}, {31, 23}, {0, 0}, {32, 0}, {-1, 23}};
  for (const Row& row : rows) {
    TJGdata d;
    TJGdataProbe p{d};
    d.A_Attr(row.att);
    EXPECT_EQ(p.Attr(), row.expected) << "A_Attr(" << row.att << ")";
  }
}

TEST(adders_test, cc_setter_gives_zero_outside_0_to_8) {
  for (const auto& [mbs, expected] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 0}, {8, 8}, {9, 0}, {-1, 0}, {4, 4}}) {
    TJGdata d;
    TJGdataProbe p{d};
    // Starts from a value other than 0, so an expected 0 shows that the setter wrote it and didn't
    // just ignore the call.
    p.Mbs() = 3;
    d.A_Mbs(mbs);
    EXPECT_EQ(p.Mbs(), expected) << "A_Mbs(" << mbs << ")";
  }
}

// A value out of range becomes 0 and isn't moved to the nearest limit. For A_SColRGB this applies
// to each component alone: 255, 300, 0 loses only its green and gives 255. The largest colour is
// 255 + 256 * 255 + 65536 * 255 = 16777215, and one more gives 0.
TEST(adders_test, solid_colour_setters_clamp_and_keep_the_display_colour) {
  struct Row {
    std::function<void(TJGdata&)> set;
    int32_t expected;
  };
  const std::vector<Row> rows = {
      {[](TJGdata& d) { d.A_SCol(255); }, 255},
      {[](TJGdata& d) { d.A_SCol(16777215); }, 16777215},
      {[](TJGdata& d) { d.A_SCol(16777216); }, 0},
      {[](TJGdata& d) { d.A_SCol(-1); }, 0},
      {[](TJGdata& d) { d.A_SColRGB(255, 300, 0); }, 255},
      {[](TJGdata& d) { d.A_SColRGB(0, 0, 255); }, 16711680},
      {[](TJGdata& d) { d.A_SColRGB(-1, 255, 1); }, Rgb(0, 255, 1)},
      {[](TJGdata& d) { d.A_SColRGB(255, 255, 255); }, 16777215},
  };
  for (size_t k = 0; k < rows.size(); ++k) {
    TJGdata d;
    TJGdataProbe p{d};
    rows[k].set(d);
    // The rows hold functions, which can't be printed, so a failure names the row by its index.
    EXPECT_EQ(p.SlCol(), rows[k].expected) << "row " << k;
    EXPECT_EQ(d.aSCol, rows[k].expected) << "row " << k;
  }
}

TEST(adders_test, colour_setters_map_in_mode_1_and_keep_the_display_colour) {
  TJGdata d;
  TJGdataProbe p{d};
  d.CurCol = 4;
  // Mode 1 maps the given number before storing it: 10 becomes 101 here and 12 becomes 103 below.
  // aCol then follows the stored number, not the given one: 101 is displayed as black, 0.
  d.A_Col(10, 1);
  EXPECT_EQ(p.Col(), 101);
  EXPECT_EQ(d.aCol, 0);
  // Mode 0 stores the number unchanged. Colour 6 is displayed as pure blue, 65536 * 255 =
  // 16711680.
  d.A_Col(6, 0);
  EXPECT_EQ(p.Col(), 6);
  EXPECT_EQ(d.aCol, 16711680);
  // In mode 1 a 0 stands for the first-seen colour, CurCol, which is 4 here.
  d.A_Col(0, 1);
  EXPECT_EQ(p.Col(), 4);
  EXPECT_EQ(d.aCol, Rgb(192, 192, 0));
  d.A_Col(-7, 0);  // any value is taken
  EXPECT_EQ(p.Col(), -7);

  // The point colour is stored apart from the line colour, but both setters write the same aCol,
  // so it shows whichever was set last.
  d.A_PCol(12, 1);
  EXPECT_EQ(p.PtCol(), 103);
  EXPECT_EQ(d.aCol, Rgb(0, 255, 0));
  d.A_PCol(1, 0);
  EXPECT_EQ(p.PtCol(), 1);
  EXPECT_EQ(d.aCol, Rgb(0, 192, 192));
}

TEST(adders_test, line_type_and_layer_setters) {
  TJGdata d;
  TJGdataProbe p{d};
  // Mode 1 maps line types too: 18 becomes 19 and 19 becomes 31. Mode 0 keeps the given 18.
  d.A_Ltp(18, 1);
  EXPECT_EQ(p.Ltp(), 19);
  d.A_Ltp(19, 1);
  EXPECT_EQ(p.Ltp(), 31);
  d.A_Ltp(18, 0);
  EXPECT_EQ(p.Ltp(), 18);
  // Group and layer are stored without a range check, unlike the width and the solid colour.
  d.A_LGrp(20);
  d.A_Lay(-3);
  EXPECT_EQ(p.LGrp(), 20);
  EXPECT_EQ(p.Lay(), -3);
}

// The comparison is exact and trims nothing: a single blank, or "<>" followed by a blank, counts
// as a font name and is kept.
TEST(adders_test, font_setter_replaces_only_empty_and_angle_brackets) {
  struct Row {
    std::u16string fnt, expected;
  };
  const std::vector<Row> rows = {
      {u"", u"<cur>"}, {u"<>", u"<cur>"}, {u" ", u" "}, {u"ＭＳ 明朝", u"ＭＳ 明朝"}, {u"<> ", u"<> "},
  };
  for (const Row& row : rows) {
    TJGdata d;
    TJGdataProbe p{d};
    d.CurFont = u"<cur>";
    d.A_Font(row.fnt);
    EXPECT_EQ(p.Font(), row.expected);
  }
}

TEST(adders_test, text_style_setter_falls_back_to_first_seen_style) {
  // expectedW also tells which whole set of sizes is expected: 4 stands for the passed 4, 5, 0.5
  // and 7 for the first-seen 7, 8, 0.25.
  struct Row {
    int32_t mjs, mode, curMjs;
    int32_t expectedMjs;
    double expectedW;
    int32_t expectedCol;
  };
  // Passed sizes 4, 5, 0.5 and colour 10; first-seen free sizes 7, 8, 0.25 and colour 9.
  const std::vector<Row> rows = {
      {3, 0, 1, 3, 4, 10},     // a style row keeps the passed values too
      {0, 0, 1, 0, 4, 10},     // free size
      {0, 1, 1, 0, 4, 101},    // mode 1 maps the colour
      {11, 0, 4, 4, 4, 10},    // out of range: the first-seen style number
      {-1, 0, 0, 0, 7, 9},     // ... and its sizes and colour when that was the free form
      {11, 1, 0, 0, 7, 9},     // the fall-back replaces the mapped colour too
  };
  // The fallback has two stages. A number out of range is first replaced by CurMjs; only if that
  // is 0, the free form, do the first-seen sizes and colour replace the passed ones. So 11 with
  // CurMjs 4 gives style 4 but keeps size 4 and colour 10, while -1 with CurMjs 0 gives size 7 and
  // colour 9.
  for (const Row& row : rows) {
    TJGdata d;
    TJGdataProbe p{d};
    d.CurMjs = row.curMjs;
    d.CurMjsW = 7;
    d.CurMjsH = 8;
    d.CurMjsD = 0.25;
    d.CurMjsC = 9;
    d.A_Mjs(row.mjs, 4, 5, 0.5, 10, row.mode);
    EXPECT_EQ(p.Mjs(), row.expectedMjs) << "A_Mjs(" << row.mjs << ")";
    EXPECT_EQ(p.MjsW(), row.expectedW) << "A_Mjs(" << row.mjs << ")";
    EXPECT_EQ(p.MjsH(), row.expectedW == 4 ? 5 : 8);
    EXPECT_EQ(p.MjsD(), row.expectedW == 4 ? 0.5 : 0.25);
    EXPECT_EQ(p.MjsC(), row.expectedCol) << "A_Mjs(" << row.mjs << ")";
    // The text style setter also updates aCol, from the colour finally stored and so after any
    // mapping or fallback.
    EXPECT_EQ(d.aCol, d.GetColorDisp(row.expectedCol));
  }
}

// --- Refusal ---

// Each row adds one element; a refused one leaves the store exactly as before.
TEST(adders_test, degenerate_elements_are_refused_and_change_nothing) {
  struct Row {
    const char* what;
    std::function<void(TJGdata&)> add;
    bool added;
  };
  // Lambdas capture t by reference; it is declared before rows and outlives all calls to them.
  const std::u16string t = u"T";
  // The rows lie on either side of a tolerance: a length of 0.5e-10 counts as zero and 2e-10
  // doesn't. A line is refused only if it is short in both directions, and a text only if x2 and
  // y2 are both zero. Two cases look degenerate but are accepted because the adder fills in a
  // value: an arc of height 0 gets height 1, and a dimension with blank text gets the length of
  // its line.
  const std::vector<Row> rows = {
      {"line 0.5e-10 long", [](TJGdata& d) { d.A_Line(0, 0, 0.5e-10, 0); }, false},
      {"line 2e-10 long", [](TJGdata& d) { d.A_Line(0, 0, 2e-10, 0); }, true},
      {"line 1e-11 off in both", [](TJGdata& d) { d.A_Line(5, 5, 5 + 1e-11, 5 - 1e-11); }, false},
      {"circle radius 0.5e-10", [](TJGdata& d) { d.A_Circle(0, 0, 0.5e-10); }, false},
      {"circle radius -5", [](TJGdata& d) { d.A_Circle(0, 0, -5); }, false},
      {"circle radius 2e-10", [](TJGdata& d) { d.A_Circle(0, 0, 2e-10); }, true},
      {"arc radius 0", [](TJGdata& d) { d.A_Arc(0, 0, 0, 0, 90, 1, 0); }, false},
      {"arc height 0", [](TJGdata& d) { d.A_Arc(0, 0, 1, 0, 90, 0, 0); }, true},
      {"text blanks only", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u" \u3000\t"); }, false},
      {"text empty", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u""); }, false},
      {"text x2 y2 zero", [&](TJGdata& d) { d.A_Text(0, 5, 5, 0, 0, t); }, false},
      {"text x2 zero y2 not", [&](TJGdata& d) { d.A_Text(0, 5, 5, 0, 2e-10, t); }, true},
      {"dim line points equal", [&](TJGdata& d) { d.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, t); }, false},
      {"dim text x2 y2 zero", [&](TJGdata& d) { d.A_Dim(0, 0, 1, 0, 0, 0, 0, 0, t); }, false},
      {"dim blank text", [](TJGdata& d) { d.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u" "); }, true},
      {"solid2 points equal", [](TJGdata& d) { d.A_Solid2(1, 1, 1, 1); }, false},
      {"solid3 1 = 2", [](TJGdata& d) { d.A_Solid3(0, 0, 0, 0, 1, 1); }, false},
      {"solid3 2 = 3", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 1, 1, 1); }, false},
      {"solid3 3 = 1", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 1, 0, 0); }, false},
      {"sc code 5", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 90, 5); }, true},
      {"sc code -1", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 90, -1); }, true},
      {"sc code 1", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 90, 1); }, false},
      {"sc radius 0", [](TJGdata& d) { d.A_SolidC(0, 0, 0, 1, 0, 0, 90, 0); }, false},
      {"sc height 0", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 0, 0, 0, 90, 0); }, false},
      {"se code 5", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 90, 5); }, false},
      {"se code 100", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 90, 100); }, true},
      {"se height -0.5e-10", [](TJGdata& d) { d.A_SolidD(0, 0, 1, -0.5e-10, 0, 0, 90, 0); }, false},
      {"so inner = outer", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 2); }, false},
      {"so inner 1.5", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1.5); }, true},
      {"so inner 0", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 0); }, false},
      {"so height 0", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 0, 0, 0, 90, 1); }, false},
      {"sg inner = outer", [](TJGdata& d) { d.A_SolidG(0, 0, 2, 1, 0, 0, 90, 2); }, false},
      {"sg inner 1.5", [](TJGdata& d) { d.A_SolidG(0, 0, 2, 1, 0, 0, 90, 1.5); }, true},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.A_Ten(9, 9);  // something already in the store
    row.add(d);
    EXPECT_EQ(d.EntN, row.added ? 2 : 1) << row.what;
    // Sums the counters of the kinds other than points, so one check works for every row and also
    // shows that an accepted element went into exactly one array.
    const int32_t counts = d.EntLineN + d.EntCircN + d.EntArcN + d.EntTextN + d.EntMarkN +
                           d.EntDimN + d.EntSld2N + d.EntSld3N + d.EntSld4N + d.EntSldCN +
                           d.EntSldEN + d.EntSldON + d.EntSldGN;
    EXPECT_EQ(counts, row.added ? 1 : 0) << row.what;
    // The point added first must still be the only one: a refused element may not take it away or
    // add another.
    EXPECT_EQ(d.EntPntN, 1) << row.what;
  }
}

// --- Normalisation and the records filled ---

TEST(adders_test, each_adder_appends_its_kind_in_call_order) {
  TJGdata d;
  d.A_Line(0, 0, 1, 0);
  d.A_Circle(0, 0, 1);
  d.A_Line(0, 0, 2, 0);
  d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  // Corners 1 and 2 are both 0,0, so this call ends up as a three-corner solid and is entered in
  // EntNo as kindSolid3.
  d.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1);  // three corners by the four-corner rule
  d.A_SolidD(0, 0, 1, 1, 0, 0, 90, 0);
  // Each EntNo entry pairs a kind with a zero-based index into that kind's own array. The second
  // line is therefore entry 2 overall but has index 1 among the lines.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {kindLine, 0},   {kindCircle, 0}, {kindLine, 1},
      {kindSolid4, 0}, {kindSolid3, 0}, {kindSolidE, 0}};
  ASSERT_EQ(d.EntN, static_cast<int32_t>(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(d.EntNo[k].yn, expected[k].first) << "entry " << k;
    EXPECT_EQ(d.EntNo[k].no, expected[k].second) << "entry " << k;
  }
  EXPECT_EQ(d.EntLine[1].x2, 2);
  EXPECT_EQ(d.EntLine[1].CrvNo, 0);
}

TEST(adders_test, new_elements_take_the_working_attributes) {
  // The setters must come before the adders: an element copies the working attributes when it is
  // added. The values nearly all differ, so a field copied from the wrong setter would show up.
  TJGdata d;
  d.A_LGrp(3);
  d.A_Lay(4);
  d.A_Col(5, 0);
  d.A_Ltp(6, 0);
  d.A_Wid(7);
  d.A_Attr(2);
  d.A_PCol(8, 0);
  d.A_SCol(255);
  d.A_Line(0, 0, 1, 0);
  d.A_Ten(1, 2);
  d.A_Mark(1, 2, 3, 4, 5);
  d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1);
  const TJwwEntAttr& l = d.EntLine[0].att;
  EXPECT_EQ((std::vector<int32_t>{l.LGrp, l.Lay, l.Col, l.Ltp, l.Wid, l.Attr}),
            (std::vector<int32_t>{3, 4, 5, 6, 7, 2}));
  EXPECT_EQ(d.EntPnt[0].att.Col, 8);   // points take the point colour
  EXPECT_EQ(d.EntMark[0].att.Col, 8);
  EXPECT_EQ(d.EntSldO[0].att.Col, 5);  // solids keep the line colour and carry the solid colour
  EXPECT_EQ(d.EntSldO[0].Color, 255);
  EXPECT_EQ(d.EntSldO[0].ri, 1);
}

TEST(adders_test, arc_height_and_mark_code_and_scale_are_normalised) {
  TJGdata d;
  // A height within the tolerance of zero becomes 1, whatever its sign: 0 and -0.5e-10 both do. A
  // real negative height such as -0.5 is kept.
  d.A_Arc(1, 2, 3, 10, 20, 0, 30);
  d.A_Arc(1, 2, 3, 10, 20, -0.5, 30);
  d.A_Arc(1, 2, 3, 10, 20, -0.5e-10, 30);
  EXPECT_EQ(d.EntArc[0].he, 1.0);
  EXPECT_EQ(d.EntArc[1].he, -0.5);
  EXPECT_EQ(d.EntArc[2].he, 1.0);
  EXPECT_EQ(d.EntArc[1].sa, 10);
  EXPECT_EQ(d.EntArc[1].ka, 30);

  struct Row {
    double bai;
    int32_t cod;
    double expectedBai;
    int32_t expectedCod;
  };
  // Codes from -7 to 11 are kept, and those just outside, -8 and 12, become -3. A scale close to
  // zero becomes 1, but a negative one stays as it is.
  const std::vector<Row> rows = {{2, 12, 2, -3}, {2, -7, 2, -7}, {2, -8, 2, -3}, {2, 11, 2, 11},
                                 {0, 0, 1, 0},   {0.5e-10, 1, 1, 1}, {-2, 1, -2, 1}};
  for (const Row& row : rows) {
    d.A_Mark(1, 2, row.bai, 45, row.cod);
    // The same TJGdata collects the marks of all rows, so the newest is found through EntMarkN.
    // The array can be longer than the count, because it grows in larger steps.
    const TJwwEntMark& m = d.EntMark[static_cast<size_t>(d.EntMarkN) - 1];
    EXPECT_EQ(m.bai, row.expectedBai) << "bai " << row.bai;
    EXPECT_EQ(m.cod, row.expectedCod) << "cod " << row.cod;
    EXPECT_EQ(m.ang, 45);
  }
}

TEST(adders_test, text_takes_style_row_or_free_values_and_keeps_its_blanks) {
  TJGdata d;
  // Width 6, height 7, spacing 0.75 and colour 5 of style row 3. The sizes of 1 passed to A_Mjs
  // below must lose against them, since a style other than 0 takes its values from the row.
  d.Mojisyu[3] = TJwwMojisyu{6, 7, 0.75, 5};
  d.A_Mbs(4);
  d.A_Font(u"ＭＳ 明朝");
  d.A_Mjs(3, 1, 1, 1, 1, 0);
  d.A_Text(10, 1, 2, 3, 4, u" A ");
  // Style 0 is the free form: the sizes and the colour passed here are the ones the next texts
  // get.
  d.A_Mjs(0, 4.0, 5.0, 0.5, 2, 0);
  d.A_Text(9, 1, 2, 3, 4, u"B");
  // The text's own number is kept for 9 but becomes 0 for 10 and for -1.
  d.A_Text(-1, 1, 2, 3, 4, u"C");

  const TJwwEntText& row = d.EntText[0];
  EXPECT_EQ(row.no, 0);
  EXPECT_EQ(row.cn, 3);
  EXPECT_EQ(row.mw, 6);
  EXPECT_EQ(row.mh, 7);
  EXPECT_EQ(row.md, 0.75);
  EXPECT_EQ(row.att.Col, 5);
  EXPECT_EQ(row.cc, 4);
  EXPECT_EQ(row.fo, u"ＭＳ 明朝");
  // Only a text made up entirely of blanks is refused. Blanks around other characters are stored
  // unchanged.
  EXPECT_EQ(row.st, u" A ");
  EXPECT_EQ((std::vector<double>{row.x1, row.y1, row.x2, row.y2}),
            (std::vector<double>{1, 2, 3, 4}));

  const TJwwEntText& free = d.EntText[1];
  EXPECT_EQ(free.no, 9);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ((std::vector<double>{free.mw, free.mh, free.md}), (std::vector<double>{4, 5, 0.5}));
  EXPECT_EQ(free.att.Col, 2);
  EXPECT_EQ(d.EntText[2].no, 0);
}

// A blank text, including one with an ideographic space, is replaced by the line's length: 3 and 4
// give 5, and 100 and 100 give 141.4213562373, with ten decimals. A whole number is written
// without a decimal point.
TEST(adders_test, dimension_with_blank_text_carries_the_length_of_its_line) {
  struct Row {
    double lx2, ly2;
    std::u16string m, expected;
  };
  const std::vector<Row> rows = {
      {3, 4, u"", u"5"},
      {3, 4, u" \u3000", u"5"},
      {100, 100, u"", u"141.4213562373"},
      {1000, 0, u"", u"1000"},
      {3, 4, u" 7 ", u" 7 "},  // a text is kept as it is
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.A_Dim(0, 0, row.lx2, row.ly2, 1, 2, 1, 0, row.m);
    ASSERT_EQ(d.EntDimN, 1);
    EXPECT_EQ(d.EntDim[0].txt.st, row.expected);
  }
}

TEST(adders_test, dimension_parts_take_the_working_attributes) {
  TJGdata d;
  d.A_LGrp(2);
  d.A_Col(5, 0);
  d.A_Attr(1);
  d.A_Mbs(3);
  d.A_Mjs(0, 2.5, 3, 0, 6, 0);
  // The first four numbers are the dimension line and the last four the position of its text; both
  // are checked below against these distinct values.
  d.A_Dim(1, 2, 3, 4, 5, 6, 7, 8, u"X");
  const TJwwEntDim& e = d.EntDim[0];
  EXPECT_EQ(e.att.LGrp, 2);
  EXPECT_EQ(e.att.Col, 5);
  EXPECT_EQ(e.lin.att.Col, 5);
  EXPECT_EQ(e.lin.att.Attr, 1);
  EXPECT_EQ(e.lin.CrvNo, 0);
  EXPECT_EQ((std::vector<double>{e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2}),
            (std::vector<double>{1, 2, 3, 4}));
  // The caller passes no number for the text: the adder sets 2 itself.
  EXPECT_EQ(e.txt.no, 2);
  EXPECT_EQ(e.txt.att.Col, 6);  // the text colour of the free style
  EXPECT_EQ(e.txt.att.LGrp, 2);
  EXPECT_EQ(e.txt.cc, 3);
  EXPECT_EQ(e.txt.mh, 3);
  EXPECT_EQ((std::vector<double>{e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2}),
            (std::vector<double>{5, 6, 7, 8}));
}

// Corners named as point numbers 1..4 of the square (0,0) (10,0) (10,10) (0,10); a repeated
// number stands for a coinciding corner.
TEST(adders_test, four_corner_solid_follows_the_four_corner_rule) {
  // Element 0 is only padding, so that the corner numbers 1 to 4 can be used directly as indexes.
  const double px[] = {0, 0, 10, 10, 0};
  const double py[] = {0, 0, 0, 10, 10};
  struct Row {
    std::vector<int> given;     // the four corners passed
    int32_t kind;               // 0: nothing added
    std::vector<int> stored;    // the corners of the record added
  };
  // Neighbours that coincide (1-2, 2-3, 3-4 or 4-1) are merged into one corner, and the three left
  // are stored as a three-corner solid in their original order. Opposite corners that coincide
  // (1-3 or 2-4) leave no area, and nothing is added. In the last row, merging 1-2 leaves 1, 3, 3,
  // which the three-corner adder refuses in turn.
  const std::vector<Row> rows = {
      {{1, 2, 3, 4}, kindSolid4, {1, 2, 3, 4}},
      {{1, 1, 3, 4}, kindSolid3, {1, 3, 4}},
      {{1, 2, 1, 4}, 0, {}},
      {{1, 2, 3, 1}, kindSolid3, {1, 2, 3}},
      {{1, 2, 2, 4}, kindSolid3, {1, 2, 4}},
      {{1, 2, 3, 2}, 0, {}},
      {{1, 2, 3, 3}, kindSolid3, {1, 2, 3}},
      {{1, 1, 3, 3}, 0, {}},  // three corners of which two coincide
  };
  for (const Row& row : rows) {
    TJGdata d;
    const auto& g = row.given;
    d.A_Solid4(px[g[0]], py[g[0]], px[g[1]], py[g[1]], px[g[2]], py[g[2]], px[g[3]], py[g[3]]);
    const std::string name = "corners " + std::to_string(g[0]) + std::to_string(g[1]) +
                             std::to_string(g[2]) + std::to_string(g[3]);
    EXPECT_EQ(d.EntN, row.kind == 0 ? 0 : 1) << name;
    // Nothing was added, so there's no EntNo entry or solid record to compare.
    if (row.kind == 0) continue;
    EXPECT_EQ(d.EntNo[0].yn, row.kind) << name;
    std::vector<double> corners;
    std::vector<double> expected;
    for (const int c : row.stored) expected.insert(expected.end(), {px[c], py[c]});
    if (row.kind == kindSolid4) {
      const TJwwEntSld4& s = d.EntSld4[0];
      corners = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    } else {
      const TJwwEntSld3& s = d.EntSld3[0];
      corners = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    EXPECT_EQ(corners, expected) << name;
  }
}

TEST(adders_test, arc_type_solids_store_their_fields) {
  TJGdata d;
  // A_SCol supplies the Color field of the record, which is not among the adder's arguments.
  d.A_SCol(77);
  // The eight arguments land in cx, cy, cr, he, ka, sa, da and fl, in that order. Distinct numbers
  // reveal any two that were swapped.
  d.A_SolidC(1, 2, 3, 4, 5, 6, 7, 100);
  d.A_SolidG(1, 2, 3, 4, 5, 6, 7, 2);
  const TJwwEntSldC& c = d.EntSldC[0];
  EXPECT_EQ((std::vector<double>{c.cx, c.cy, c.cr, c.he, c.ka, c.sa, c.da}),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(c.fl, 100);
  EXPECT_EQ(c.Color, 77);
  // A_SolidG has the same argument order, but its last number is the inner radius ri, not a code.
  const TJwwEntSldD& g = d.EntSldG[0];
  EXPECT_EQ((std::vector<double>{g.cx, g.cy, g.cr, g.he, g.ka, g.sa, g.da, g.ri}),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 2}));
  EXPECT_EQ(d.EntNo[1].yn, kindSolidG);
}

// --- Explicit attribute overloads ---

TEST(adders_test, explicit_point_takes_the_colour_of_at) {
  TJGdata d;
  // A working point colour other than the 9 in the attributes, so the check shows which of the two
  // wins.
  d.A_PCol(2, 0);
  d.A_Ten(Attr(4, 5, 9, 3, 6, 1), 1, 2);
  const TJwwEntPnt& e = d.EntPnt[0];
  EXPECT_EQ(e.att.Col, 9);
  EXPECT_EQ((std::vector<int32_t>{e.att.LGrp, e.att.Lay, e.att.Ltp, e.att.Wid, e.att.Attr}),
            (std::vector<int32_t>{4, 5, 3, 6, 1}));
  EXPECT_EQ(e.px, 1);
}

TEST(adders_test, explicit_overloads_give_every_kind_the_values_of_at) {
  TJwwEntAttr at = Attr(4, 5, 9, 3, 6, 2);
  at.IPNo = 17;
  TJGdata d;
  // Selects a style row, so the text has a colour of its own that the explicit attributes must
  // override.
  d.A_Mjs(3, 0, 0, 0, 0, 0);
  d.A_Line(at, 0, 0, 1, 0);
  d.A_Mark(at, 0, 0, 1, 0, 1);
  d.A_Circle(at, 0, 0, 1);
  d.A_Arc(at, 0, 0, 1, 0, 90, 1, 0);
  d.A_Text(at, 0, 0, 0, 1, 0, u"T");
  d.A_Solid2(at, 0, 0, 1, 0);
  d.A_Solid3(at, 0, 0, 1, 0, 1, 1);
  d.A_SolidC(at, 0, 0, 1, 1, 0, 0, 90, 0);
  d.A_SolidD(at, 0, 0, 1, 1, 0, 0, 90, 0);
  d.A_SolidO(at, 0, 0, 2, 1, 0, 0, 90, 1);
  d.A_SolidG(at, 0, 0, 2, 1, 0, 0, 90, 1);
  // The addresses are taken after the last add: growing an array may move its records and leave
  // earlier pointers dangling.
  const std::vector<const TJwwEntAttr*> records = {
      &d.EntLine[0].att, &d.EntMark[0].att, &d.EntCirc[0].att, &d.EntArc[0].att,
      &d.EntText[0].att, &d.EntSld2[0].att, &d.EntSld3[0].att, &d.EntSldC[0].att,
      &d.EntSldE[0].att, &d.EntSldO[0].att, &d.EntSldG[0].att};
  ASSERT_EQ(d.EntN, static_cast<int32_t>(records.size()));
  for (size_t k = 0; k < records.size(); ++k) {
    const TJwwEntAttr& r = *records[k];
    EXPECT_EQ((std::vector<int32_t>{r.IPNo, r.LGrp, r.Lay, r.Col, r.Ltp, r.Wid, r.Attr}),
              (std::vector<int32_t>{17, 4, 5, 9, 3, 6, 2}))
        << "record " << k;  // the text keeps the colour of at, not its style row's
  }
}

// An explicit overload writes its attributes into the record just added. If nothing was added, it
// mustn't write into the one before, so the first line has to keep colour 1.
TEST(adders_test, explicit_overload_of_a_refused_element_changes_nothing) {
  TJGdata d;
  d.A_Line(Attr(1, 1, 1, 1, 1, 0), 0, 0, 1, 0);
  d.A_Line(Attr(7, 7, 7, 7, 7, 7), 0, 0, 0, 0);
  // Corners 1 and 3 are both 0,0: opposite corners that coincide, so the solid is refused.
  d.A_Solid4(Attr(7, 7, 7, 7, 7, 7), 0, 0, 1, 0, 0, 0, 1, 1);
  EXPECT_EQ(d.EntN, 1);
  EXPECT_EQ(d.EntLine[0].att.Col, 1);
}

// The record passed as at may live in the array that the adder grows (here at the step from 1000
// to 2000 entries).
TEST(adders_test, explicit_attributes_may_come_from_an_element_of_the_same_array) {
  TJGdata d;
  d.A_Line(Attr(3, 4, 5, 6, 7, 1), 0, 0, 1, 0);
  for (int32_t k = 1; k < 1000; ++k) d.A_Line(0, 0, k + 1, 0);
  // Confirms that the array is full. Otherwise the next add wouldn't have to grow it, and the test
  // would pass without trying the case.
  ASSERT_EQ(d.EntLine.size(), 1000u);
  // The argument refers to record 0 of the very array that is about to grow. Its values must be
  // copied before the storage moves, or the adder would read freed memory.
  d.A_Line(d.EntLine[0].att, 0, 0, 5000, 0);
  ASSERT_EQ(d.EntLineN, 1001);
  const TJwwEntAttr& r = d.EntLine[1000].att;
  EXPECT_EQ((std::vector<int32_t>{r.LGrp, r.Lay, r.Col, r.Ltp, r.Wid, r.Attr}),
            (std::vector<int32_t>{3, 4, 5, 6, 7, 1}));
}

TEST(adders_test, explicit_dimension_sets_all_three_parts_but_keeps_style_row_colour) {
  struct Row {
    int32_t mjs;
    int32_t textColour;
  };
  // Row 3 of the text styles has colour 5; the free style brings colour 6, which at replaces.
  const std::vector<Row> rows = {{3, 5}, {0, 9}};
  for (const Row& row : rows) {
    TJGdata d;
    // With style 3 the text keeps this colour 5. With style 0 it first gets the free colour 6, and
    // the 9 of the attributes then replaces it.
    d.Mojisyu[3].MjsC = 5;
    d.A_Mjs(row.mjs, 2, 2, 0, 6, 0);
    d.A_Dim(Attr(4, 5, 9, 3, 6, 2), 0, 0, 1, 0, 0, 0, 1, 0, u"X");
    const TJwwEntDim& e = d.EntDim[0];
    // The dimension itself and its line take all the explicit attributes. Only the text's colour
    // can differ, and it is checked separately below.
    for (const TJwwEntAttr* r : {&e.att, &e.lin.att}) {
      EXPECT_EQ((std::vector<int32_t>{r->LGrp, r->Lay, r->Col, r->Ltp, r->Wid, r->Attr}),
                (std::vector<int32_t>{4, 5, 9, 3, 6, 2}));
    }
    EXPECT_EQ(e.txt.att.LGrp, 4);
    EXPECT_EQ(e.txt.att.Attr, 2);
    EXPECT_EQ(e.txt.att.Col, row.textColour) << "style " << row.mjs;
  }
}

// The four-corner adder may store its element in EntSld3, so the explicit attributes must follow
// the kind that was really added. Otherwise the first call would mark a record in EntSld4 that
// doesn't exist.
TEST(adders_test, explicit_four_corner_solid_marks_the_record_actually_added) {
  TJGdata d;
  d.A_SCol(77);
  d.A_Solid4(Attr(4, 5, 9, 3, 6, 2), 0, 0, 0, 0, 10, 0, 10, 10);  // corners 1 and 2 coincide
  d.A_Solid4(Attr(1, 1, 8, 1, 1, 0), 0, 0, 10, 0, 10, 10, 0, 10);
  ASSERT_EQ(d.EntSld3N, 1);
  ASSERT_EQ(d.EntSld4N, 1);
  EXPECT_EQ(d.EntSld3[0].att.Col, 9);
  EXPECT_EQ(d.EntSld3[0].att.LGrp, 4);
  EXPECT_EQ(d.EntSld3[0].Color, 77);  // the solid colour stays the working one
  // Once corners 1 and 2 are merged, the passed third corner at 10,0 is the record's second one.
  EXPECT_EQ(d.EntSld3[0].x2, 10);
  EXPECT_EQ(d.EntSld4[0].att.Col, 8);
}

// --- Display colours ---

TEST(adders_test, display_colour_table) {
  struct Row {
    int32_t col, r, g, b;
  };
  // Codes 1 to 9 and 101 to 116 have entries. Others, including 0, 10, 100, 117 and both ends of
  // the int32_t range, give black, so they can't be told from 2, 101 or 108, which are black
  // themselves.
  const std::vector<Row> rows = {
      {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},
      {5, 192, 0, 192},     {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},
      {9, 255, 128, 255},   {101, 0, 0, 0},       {102, 255, 0, 0},     {103, 0, 255, 0},
      {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},   {107, 0, 255, 255},
      {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
      {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192},
      {116, 128, 128, 128}, {0, 0, 0, 0},         {10, 0, 0, 0},        {100, 0, 0, 0},
      {117, 0, 0, 0},       {-1, 0, 0, 0},        {INT32_MIN, 0, 0, 0}, {INT32_MAX, 0, 0, 0},
  };
  TJGdata d;
  for (const Row& row : rows) {
    EXPECT_EQ(d.GetColorDisp(row.col), Rgb(row.r, row.g, row.b)) << "colour " << row.col;
  }
}

// A solid made with the arbitrary colour goes back as "lc10" with its colour value.
TEST(adders_test, solid_added_in_free_colour_is_written_with_its_colour_value) {
  TJGdata d;
  // Mode 0 is needed here: mode 1 would store 101, and the solid would no longer carry colour
  // number 10.
  d.A_Col(10, 0);
  // Pure red packs to 255, the number that follows "lc10" in the output below.
  d.A_SColRGB(255, 0, 0);
  d.A_Solid2(0, 0, 1, 0);
  d.S_Init();
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The attribute lines come before the element they apply to, and the colour value stands on the
  // "lc" line, not on the "sl" line.
  EXPECT_EQ(Queued(d), (std::vector<std::string>{"lg0", "ly0", "lc10 255", "sl 0 0 1 0"}));
}

}  // namespace
