// S_EntAll: which attribute commands each kind of element gets, in which order, how the overrides
// replace them, and what Escape, "bz" and the restoring commands do around the elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntAllTestSupport.h"

namespace {

using entall_test::Attr;
using entall_test::PrepareForWriting;
using entall_test::PutCircle;
using entall_test::PutLine;
using entall_test::Queued;
using entall_test::ScriptedEscape;
using entall_test::Usual;
using Lines = std::vector<std::string>;

// Shared by PutText and PutDim. The expected font lines spell the same name after cn"$, so a
// change here has to be made in the expected rows too.
const std::u16string Mincho = u"ＭＳ 明朝";

// The seven numbers come out in this order in the expected "ci 1 2 3 10 20 0.5 30". They all
// differ, so two swapped fields would show up in the output.
void PutArc(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntArc& e = AppendElement(d, kindArc, d.EntArc, d.EntArcN);
  e = TJwwEntArc{at, 1, 2, 3, 10, 20, 0.5, 30};
}

// Text colour 6 on style row 3, whose own sizes the command does not repeat.
void PutText(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntText& e = AppendElement(d, kindText, d.EntText, d.EntTextN);
  e.att = at;
  // Replaces whatever colour the caller passed. The 6 shows up only in the free form, as the last
  // number of "cn0 4 5 0.5 6".
  e.att.Col = 6;
  e.no = 1;
  e.cc = 2;
  // A non-zero row gives the short "cn3". With 0 the writer takes the free form, which spells out
  // mw, mh, md and the colour.
  e.cn = 3;
  e.mw = 4;
  e.mh = 5;
  e.md = 0.5;
  e.x1 = 1;
  e.y1 = 2;
  // The end point has to stay away from zero: a text with x2 and y2 both 0 is dropped and would
  // queue nothing.
  e.x2 = 3;
  e.y2 = 4;
  e.fo = Mincho;
  e.st = u"A B";
}

void PutPoint(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntPnt& e = AppendElement(d, kindPoint, d.EntPnt, d.EntPntN);
  e = TJwwEntPnt{at, 1, 2};
}

// All five numbers reach the "pt" line as they are here. Other values may be replaced on the way,
// as the test of points and marks that are never dropped shows.
void PutMark(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntMark& e = AppendElement(d, kindMark, d.EntMark, d.EntMarkN);
  e = TJwwEntMark{at, 1, 2, 3, 45, 4};
}

// Three attribute records that differ everywhere, so each command shows which one it read: layer
// and marks from the dimension, line style from the measure line, text style from the text.
void PutDim(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntDim& e = AppendElement(d, kindDim, d.EntDim, d.EntDimN);
  e.att = at;
  e.att.Attr = 4;
  // Group and layer 9 must not appear in the output: the expected lines start with lg1 and ly2
  // from the dimension itself, then take lc7, lt8 and lw9 from here.
  e.lin.att = Attr(9, 9, 7, 8, 9, 1);
  // Gives the measure line a length, "0 0 10 0". With x2 at 0 the whole dimension is dropped.
  e.lin.x2 = 10;
  // Of this record only colour 6 is expected in the output, at the end of "cn0 2.5 2.5 0 6". Its
  // group, layer and line values must not turn up.
  e.txt.att = Attr(8, 8, 6, 6, 6, 0);
  e.txt.no = 2;
  e.txt.cc = 1;
  // Style 0 makes the dimension text use the free form even without a colour override, unlike the
  // sample of PutText.
  e.txt.cn = 0;
  e.txt.mw = 2.5;
  e.txt.mh = 2.5;
  e.txt.y1 = 1;
  e.txt.x2 = 1;
  e.txt.fo = Mincho;
  e.txt.st = u"10";
}

// Produces no output of its own in S_EntAll, so the loops over all samples pass over this kind
// before they look at any line.
void PutBlock(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntBlk& e = AppendElement(d, kindBlock, d.EntBlk, d.EntBlkN);
  e.att = at;
  e.nam = u"B";
}

// The 255 is the record's own colour value. It is written only with the free colour 10, as in
// "lc10 255"; with an ordinary colour such as 3 the line is just "lc3".
void PutSolid2(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSld2& e = AppendElement(d, kindSolid2, d.EntSld2, d.EntSld2N);
  e = TJwwEntSld2{at, 255, 0, 0, 10, 0};
}

void PutSolid3(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSld3& e = AppendElement(d, kindSolid3, d.EntSld3, d.EntSld3N);
  e = TJwwEntSld3{at, 255, 0, 0, 10, 0, 10, 10};
}

void PutSolid4(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSld4& e = AppendElement(d, kindSolid4, d.EntSld4, d.EntSld4N);
  e = TJwwEntSld4{at, 255, 0, 0, 10, 0, 10, 10, 0, 10};
}

void PutSolidC(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSldC& e = AppendElement(d, kindSolidC, d.EntSldC, d.EntSldCN);
  e = TJwwEntSldC{at, 255, 1, 2, 3, 0.5, 0, 10, 20, 5};
}

// Uses the same record type as PutSolidC but a separate array and count, so the kind passed to
// AppendElement and the array must be changed together.
void PutSolidE(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSldC& e = AppendElement(d, kindSolidE, d.EntSldE, d.EntSldEN);
  e = TJwwEntSldC{at, 255, 1, 2, 3, 0.5, 0, 10, 20, 100};
}

// Shares TJwwEntSldD with PutSolidG; the two are told apart by kind and array, and come out as
// "so" and "sg" with the same numbers.
void PutSolidO(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSldD& e = AppendElement(d, kindSolidO, d.EntSldO, d.EntSldON);
  e = TJwwEntSldD{at, 255, 1, 2, 3, 0.5, 0, 10, 20, 1};
}

void PutSolidG(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntSldD& e = AppendElement(d, kindSolidG, d.EntSldG, d.EntSldGN);
  e = TJwwEntSldD{at, 255, 1, 2, 3, 0.5, 0, 10, 20, 1};
}

// Pairs a kind with the function that appends one well-formed element of it, so a test can run the
// same check over the kinds in a loop.
struct KindSample {
  int32_t kind;
  std::function<void(TJGdata&, const TJwwEntAttr&)> put;
};

// Built once, on first use. PutLine and PutCircle also take coordinates, so lambdas fix those to
// fit the common signature. A kind added here joins every loop over Samples(), and the lists of
// kinds with a width or line type must then be right for it.
const std::vector<KindSample>& Samples() {
  static const std::vector<KindSample> samples = {
      {kindLine, [](TJGdata& d, const TJwwEntAttr& at) { PutLine(d, at, 0, 0, 100, 50.5); }},
      {kindCircle, [](TJGdata& d, const TJwwEntAttr& at) { PutCircle(d, at, 1, 2, 3); }},
      {kindArc, PutArc},       {kindText, PutText},     {kindPoint, PutPoint},
      {kindMark, PutMark},     {kindDim, PutDim},       {kindBlock, PutBlock},
      {kindSolid2, PutSolid2}, {kindSolid3, PutSolid3}, {kindSolid4, PutSolid4},
      {kindSolidC, PutSolidC}, {kindSolidE, PutSolidE}, {kindSolidO, PutSolidO},
      {kindSolidG, PutSolidG},
  };
  return samples;
}

const KindSample& Sample(int32_t kind) {
  for (const KindSample& s : Samples()) {
    if (s.kind == kind) return s;
  }
  // Returning a reference leaves no value for "not found", so an unlisted kind throws and fails
  // the test that asked for it.
  throw std::out_of_range("no sample of that kind");
}

// Relies on the solid kinds being numbered without a gap for others: a kind numbered between
// kindSolid2 and kindSolidG counts as solid here.
bool IsSolid(int32_t kind) { return kind >= kindSolid2 && kind <= kindSolidG; }

// The lines that S_EntAll queues for one element of the kind, with the given overrides.
Lines WriteOne(int32_t kind, const TJwwEntAttr& at, std::vector<int32_t> overrides) {
  // A new store for each call, so no last-written values carry over and the group and layer lines
  // are expected again at the front of the result.
  TJGdata d;
  Sample(kind).put(d, at);
  PrepareForWriting(d);
  // The vector must hold eight entries, since the indexing is not checked. Entries 0 to 7 are the
  // arguments the tests call a1 to a8: group, layer, colour, line type, width, text colour, cc and
  // the free colour value.
  d.S_EntAll(overrides[0], overrides[1], overrides[2], overrides[3], overrides[4], overrides[5],
             overrides[6], overrides[7]);
  return Queued(d);
}

// -1 keeps the element's own value in the first seven places. The last is a colour value, not a
// switch, and has no effect unless the colour override is 10.
const std::vector<int32_t> KeepAll = {-1, -1, -1, -1, -1, -1, -1, 0};

// Compares whole lines, so "lc10" does not match "lc10 77". The colour tests depend on that.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind with start position 0 can match only at the beginning of the line, so a prefix found
// further in does not count.
bool HasLineStartingWith(const Lines& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(entall_test, each_kind_gets_its_attribute_commands_in_order) {
  struct Row {
    int32_t kind;
    TJwwEntAttr at;
    Lines expected;
  };
  // Colour 10 is the free colour, which makes the solid3 row expect the record's 255 after the
  // number.
  TJwwEntAttr freeColour = Usual();
  freeColour.Col = 10;
  // Points and marks take their colour through "pn" and have no line type, and among the solids
  // only solid2 and solidE get a width. No group or layer line follows the elements, because the
  // store already restores to group 1 and layer 2.
  const std::vector<Row> rows = {
      {kindLine, Usual(), {"lg1", "ly2", "lc3", "lt4", "lw5", "z1", "0 0 100 50.5"}},
      {kindCircle, Usual(), {"lg1", "ly2", "lc3", "lt4", "lw5", "z1", "ci 1 2 3"}},
      {kindArc, Usual(), {"lg1", "ly2", "lc3", "lt4", "lw5", "z1", "ci 1 2 3 10 20 0.5 30"}},
      {kindText, Usual(), {"lg1", "ly2", "cn3", "cc2", "cn\"$ＭＳ 明朝", "z1", "cv 1 2 3 4 \"A B"}},
      {kindPoint, Usual(), {"lg1", "ly2", "pn3", "lw5", "z1", "pt 1 2"}},
      {kindMark, Usual(), {"lg1", "ly2", "pn3", "lw5", "z1", "pt 1 2 3 45 4"}},
      {kindDim,
       Usual(),
       {"lg1", "ly2", "lc7", "lt8", "lw9", "cn0 2.5 2.5 0 6", "cc1", "cn\"$ＭＳ 明朝", "z1", "z3",
        "msg", "0 0 10 0", "cs 0 1 1 0 \"10"}},
      {kindSolid2, Usual(), {"lg1", "ly2", "lc3", "lw5", "z1", "sl 0 0 10 0"}},
      {kindSolid3, freeColour, {"lg1", "ly2", "lc10 255", "z1", "sl 0 0 10 0 10 10"}},
      {kindSolid4, Usual(), {"lg1", "ly2", "lc3", "z1", "sl 0 0 10 0 10 10 0 10"}},
      {kindSolidC, Usual(), {"lg1", "ly2", "lc3", "z1", "sc 1 2 3 0.5 0 10 20 5"}},
      {kindSolidE, Usual(), {"lg1", "ly2", "lc3", "lw5", "z1", "se 1 2 3 0.5 0 10 20 100"}},
      {kindSolidO, Usual(), {"lg1", "ly2", "lc3", "z1", "so 1 2 3 0.5 0 10 20 1"}},
      {kindSolidG, Usual(), {"lg1", "ly2", "lc3", "z1", "sg 1 2 3 0.5 0 10 20 1"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(WriteOne(row.kind, row.at, KeepAll), row.expected) << "kind " << row.kind;
  }
}

TEST(entall_test, blocks_and_unknown_kinds_are_skipped_between_written_neighbours) {
  TJGdata d;
  PutLine(d, Usual(), 0, 0, 1, 0);
  PutBlock(d, Usual());
  // Kinds 0, 16 and -1 match none that S_EntAll writes. They are entered directly in the element
  // list, with no record behind them.
  d.SetEntNo(0, 0);
  d.SetEntNo(16, 0);
  d.SetEntNo(-1, 0);
  d.SetEntNo(kindCircle, 5);  // an index past the circles read: nothing to write
  PutLine(d, Usual(), 0, 0, 2, 0);
  PrepareForWriting(d);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The second line needs just its mark and coordinates: the skipped entries neither queue
  // anything nor disturb the remembered attribute values, so lg1 to lw5 are not repeated.
  EXPECT_EQ(Queued(d),
            (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "z1", "0 0 1 0", "z1", "0 0 2 0"}));
}

TEST(entall_test, layer_overrides_outside_0_to_15_keep_the_own_layer) {
  struct Row {
    int32_t a1, a2;
    std::string lgrp, lay;
  };
  // Group and layer are written as one hexadecimal digit, so 10 becomes A and 15 becomes F. The
  // last row overrides the group alone and shows that the two are decided separately.
  const std::vector<Row> rows = {
      {-1, -1, "lg1", "ly2"}, {16, 16, "lg1", "ly2"}, {-5, -2, "lg1", "ly2"},
      {0, 0, "lg0", "ly0"},   {15, 15, "lgF", "lyF"}, {10, -1, "lgA", "ly2"},
  };
  for (const KindSample& s : Samples()) {
    if (s.kind == kindBlock) continue;
    for (const Row& row : rows) {
      const Lines lines = WriteOne(s.kind, Usual(), {row.a1, row.a2, -1, -1, -1, -1, -1, 0});
      // Stops here if too little was queued; the two lines below index the vector without a check.
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[0], row.lgrp) << "kind " << s.kind << " a1 " << row.a1;
      EXPECT_EQ(lines[1], row.lay) << "kind " << s.kind << " a2 " << row.a2;
    }
  }
}

// Only -1 keeps the own colour: -2 is written as it is.
TEST(entall_test, colour_override_minus_two_is_written_for_every_coloured_kind) {
  for (const KindSample& s : Samples()) {
    if (s.kind == kindBlock) continue;
    const Lines lines = WriteOne(s.kind, Usual(), {-1, -1, -2, -1, -1, -1, -1, 0});
    // Texts take no notice of a3. Their colour has its own override, a6, and is written as part of
    // the "cn" line.
    if (s.kind == kindText) {
      EXPECT_FALSE(HasLineStartingWith(lines, "lc") || HasLineStartingWith(lines, "pn"));
      continue;
    }
    const bool point = s.kind == kindPoint || s.kind == kindMark;
    EXPECT_TRUE(Has(lines, point ? "pn-2" : "lc-2")) << "kind " << s.kind;
    EXPECT_FALSE(Has(lines, point ? "pn3" : "lc3")) << "kind " << s.kind;
  }
}

TEST(entall_test, colour_override_10_gives_every_solid_the_free_colour_a8) {
  for (const KindSample& s : Samples()) {
    if (s.kind == kindBlock || s.kind == kindText) continue;
    // a8 is 77 so that it cannot be mistaken for the 255 stored in the solid samples.
    const Lines lines = WriteOne(s.kind, Usual(), {-1, -1, 10, -1, -1, -1, -1, 77});
    std::string expected = "lc10";
    // Only solids carry a colour value after the number. A line or a dimension overridden with 10
    // still gets the bare "lc10".
    if (IsSolid(s.kind)) expected = "lc10 77";
    if (s.kind == kindPoint || s.kind == kindMark) expected = "pn10";
    EXPECT_TRUE(Has(lines, expected)) << "kind " << s.kind;
  }
}

TEST(entall_test, solid_colour_follows_own_colour_unless_overridden) {
  struct Row {
    int32_t ownCol, a3, a8;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {10, -1, 0, "lc10 255"},  // own free colour: the record's colour value
      {3, -1, 0, "lc3"},        // own ordinary colour
      {3, 10, 77, "lc10 77"},   // a3 = 10: a8 for every solid
      {10, 10, 77, "lc10 77"},
      {10, 4, 77, "lc4"},       // any other a3 is a colour number
      {10, -2, 0, "lc-2"},
  };
  for (const KindSample& s : Samples()) {
    if (!IsSolid(s.kind)) continue;
    for (const Row& row : rows) {
      TJwwEntAttr at = Usual();
      at.Col = row.ownCol;
      const Lines lines = WriteOne(s.kind, at, {-1, -1, row.a3, -1, -1, -1, -1, row.a8});
      ASSERT_GE(lines.size(), 3u);
      // The colour line is third for a solid in a new store, straight after the group and layer
      // lines.
      EXPECT_EQ(lines[2], row.expected) << "kind " << s.kind << " own " << row.ownCol;
    }
  }
}

TEST(entall_test, width_override_reaches_only_kinds_with_a_width) {
  // The dimension is in the list through its measure line, which is where its width comes from.
  const std::vector<int32_t> withWidth = {kindLine,  kindCircle, kindArc,    kindPoint,
                                          kindMark,  kindDim,    kindSolid2, kindSolidE};
  for (const KindSample& s : Samples()) {
    if (s.kind == kindBlock) continue;
    const Lines lines = WriteOne(s.kind, Usual(), {-1, -1, -1, -1, 7, -1, -1, 0});
    const bool hasWidth = std::count(withWidth.begin(), withWidth.end(), s.kind) > 0;
    // The two checks work together: this one shows that the 7 arrives where a width belongs, the
    // next that the other kinds get no "lw" line at all, not even with their own width 5.
    EXPECT_EQ(Has(lines, "lw7"), hasWidth) << "kind " << s.kind;
    EXPECT_EQ(HasLineStartingWith(lines, "lw"), hasWidth) << "kind " << s.kind;
  }
}

TEST(entall_test, line_type_override_reaches_only_line_like_kinds) {
  // Solids, points, marks and texts are left out: they must queue no "lt" line whether or not the
  // line type is overridden.
  const std::vector<int32_t> withType = {kindLine, kindCircle, kindArc, kindDim};
  for (const KindSample& s : Samples()) {
    if (s.kind == kindBlock) continue;
    const Lines lines = WriteOne(s.kind, Usual(), {-1, -1, -1, 8, -1, -1, -1, 0});
    const bool hasType = std::count(withType.begin(), withType.end(), s.kind) > 0;
    EXPECT_EQ(Has(lines, "lt8"), hasType) << "kind " << s.kind;
    EXPECT_EQ(HasLineStartingWith(lines, "lt"), hasType) << "kind " << s.kind;
  }
}

TEST(entall_test, width_line_needs_a_width_in_the_hosts_file) {
  TJGdata d;
  PutLine(d, Usual(), 0, 0, 1, 0);
  PrepareForWriting(d);
  // Cleared after PrepareForWriting, because a store prepared that way does write widths, as the
  // other tests show. Even the explicit override 7 must not bring the line back.
  d.WidF = false;
  d.S_EntAll(-1, -1, -1, -1, 7, -1, -1, 0);
  EXPECT_FALSE(HasLineStartingWith(Queued(d), "lw"));
}

// An overridden text colour forces the free form with the text's own sizes.
TEST(entall_test, text_colour_and_cc_overrides_for_texts_and_dimension_texts) {
  struct Row {
    int32_t kind, a6, a7;
    Lines style;  // the text-style and cc lines expected
  };
  // In the second row the text leaves style 3 for "cn0 4 5 0.5 5": its sizes mw 4, mh 5 and md
  // 0.5, then the override 5 in place of its own colour 6. The dimension text is in the free form
  // already, so there the override changes just the last number.
  const std::vector<Row> rows = {
      {kindText, -1, -1, {"cn3", "cc2"}},
      {kindText, 5, -1, {"cn0 4 5 0.5 5", "cc2"}},
      {kindText, -1, 7, {"cn3", "cc7"}},
      {kindText, -1, 9, {"cn3", "cc0"}},  // cc outside 0..8 is written as 0
      {kindDim, -1, -1, {"cn0 2.5 2.5 0 6", "cc1"}},
      {kindDim, 5, 3, {"cn0 2.5 2.5 0 5", "cc3"}},
  };
  for (const Row& row : rows) {
    const Lines lines = WriteOne(row.kind, Usual(), {-1, -1, -1, -1, -1, row.a6, row.a7, 0});
    // The font line also begins with "cn", followed by a quote, so it is excluded to find the
    // style line. The cc line is expected directly after it.
    const auto cn = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("cn", 0) == 0 && l.rfind("cn\"", 0) != 0;
    });
    ASSERT_NE(cn, lines.end()) << "kind " << row.kind;
    // The next line is dereferenced below, so it has to exist first.
    ASSERT_NE(cn + 1, lines.end());
    EXPECT_EQ((Lines{*cn, *(cn + 1)}), row.style) << "kind " << row.kind << " a6 " << row.a6;
  }
}

TEST(entall_test, text_with_free_style_keeps_its_own_sizes_and_colour) {
  TJGdata d;
  PutText(d, Usual());
  // Switches the sample to the free form through the record itself, with no override, so the
  // colour must be its own 6.
  d.EntText[0].cn = 0;
  PrepareForWriting(d);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_TRUE(Has(Queued(d), "cn0 4 5 0.5 6"));
}

TEST(entall_test, attribute_lines_repeat_only_when_values_change_but_marks_always) {
  TJGdata d;
  PutLine(d, Usual(), 0, 0, 1, 0);
  PutCircle(d, Usual(), 0, 0, 1);
  TJwwEntAttr other = Usual();
  other.Lay = 3;
  // No marks, so the third element gets no "z" line, while the circle repeats "z1" although the
  // line before it had the same mark.
  other.Attr = 0;
  PutLine(d, other, 0, 0, 2, 0);
  PrepareForWriting(d);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // Between the circle and the last line only the layer differs, hence the single "ly3". The
  // closing "ly2" is the restoring command; the group never changed and needs none.
  EXPECT_EQ(Queued(d), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "z1", "0 0 1 0", "z1", "ci 0 0 1",
                              "ly3", "0 0 2 0", "ly2"}));
}

TEST(entall_test, bz_comes_first_when_the_hosts_file_had_it) {
  for (const bool zusun : {false, true}) {
    TJGdata d;
    PutPoint(d, Usual());
    PrepareForWriting(d);
    d.Zusun = zusun;
    // Stands for what a caller queues beforehand. It stays at index 0, so "bz" is the first line
    // that S_EntAll itself adds and is looked for at index 1.
    d.SendMem(u"hd");
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    const Lines lines = Queued(d);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1] == "bz", zusun);
    // Counting over the whole queue also rules out a second "bz" further down.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "bz"), zusun ? 1 : 0);
  }
}

TEST(entall_test, restoring_commands_end_on_the_first_seen_group_and_layer) {
  struct Row {
    int32_t lgrp, lay;  // of the one element; -1: no element
    Lines tail;         // what follows the element's own lines
  };
  // In the third row layer 4 was the last one written and is also the target, yet "ly4" is
  // expected again because "lg3" came before it. In the fourth row the group matches, so the layer
  // line stands alone.
  const std::vector<Row> rows = {
      {-1, -1, {"lg3", "ly4"}},  // empty store: both forced after S_Init
      {3, 4, {}},                // last written equal: nothing
      {5, 4, {"lg3", "ly4"}},    // the group line forces the layer line again
      {3, 6, {"ly4"}},
  };
  for (const Row& row : rows) {
    TJGdata d;
    if (row.lgrp >= 0) PutLine(d, Attr(row.lgrp, row.lay, 1, 1, 0, 0), 0, 0, 1, 0);
    d.S_Init();
    // The target is set by hand, after S_Init, so that it can differ from the group and layer of
    // the element.
    d.CurLGrp = 3;
    d.CurLay = 4;
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    const Lines lines = Queued(d);
    ASSERT_GE(lines.size(), row.tail.size());
    const auto tail = lines.end() - static_cast<std::ptrdiff_t>(row.tail.size());
    EXPECT_EQ(Lines(tail, lines.end()), row.tail) << "element on " << row.lgrp << "/" << row.lay;
    if (row.lgrp >= 0) {
      // The element's own line must come right before the tail. Without this the row with an empty
      // tail would prove nothing, and surplus restoring lines in the other rows would pass.
      EXPECT_EQ(lines[lines.size() - row.tail.size() - 1], "0 0 1 0");
    }
  }
}

// The window and k805-batch set their own probes; a store left alone stops on the Escape key.
TEST(entall_test, a_new_store_stops_on_the_escape_key) {
  // Compares the stored function pointer without calling it, so the test does not depend on the
  // keyboard.
  const TJGdata d;
  EXPECT_EQ(d.StopProbe, &EscapePressed);
}

TEST(entall_test, escape_is_polled_before_positions_0_100_200) {
  struct Row {
    int32_t elements, polls;
  };
  // The expected polls are the elements divided by 100, rounded up: 100 elements use positions 0
  // to 99 and poll once, while the 101st sits at position 100 and causes the second poll.
  const std::vector<Row> rows = {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 3}};
  for (const Row& row : rows) {
    TJGdata d;
    // k + 1 keeps the first line from having zero length; it would be dropped and the count of
    // queued lines would be one short.
    for (int32_t k = 0; k < row.elements; ++k) PutLine(d, Attr(1, 2, 3, 4, 5, 0), 0, 0, k + 1, 0);
    PrepareForWriting(d);
    // The number says which poll answers yes: 0 for none, 1 for the one at position 0, 2 for the
    // one at position 100. The count in calls is per run, since each row compares it with its own
    // total.
    ScriptedEscape escape(d, 0);
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(ScriptedEscape::calls, row.polls) << row.elements << " elements";
    // Five attribute lines and one line per element; only an empty store restores anything.
    EXPECT_EQ(d.t_MemN, row.elements == 0 ? 2 : 5 + row.elements);
  }
}

// Escape empties the whole queue, what the caller queued before included; the restoring commands
// follow under their usual rules.
TEST(entall_test, escape_at_position_0_leaves_only_the_restoring_commands) {
  TJGdata d;
  for (int32_t k = 0; k < 250; ++k) PutLine(d, Usual(), 0, 0, k + 1, 0);
  PrepareForWriting(d);
  // With "bz" switched on as well, the expected queue shows that neither it nor "hd" survives the
  // Escape.
  d.Zusun = true;
  d.SendMem(u"hd");
  ScriptedEscape escape(d, 1);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // 250 elements would be polled three times if the loop went on; a single call shows that it
  // ended at once.
  EXPECT_EQ(ScriptedEscape::calls, 1);
  // No group or layer had been written yet, so both restoring lines are forced, just as for an
  // empty store.
  EXPECT_EQ(Queued(d), (Lines{"lg1", "ly2"}));
}

TEST(entall_test, escape_at_position_100_discards_the_first_hundred) {
  TJGdata d;
  // Group 5 and layer 6 differ from the 1 and 2 the store restores to, so the restoring lines are
  // needed here.
  for (int32_t k = 0; k < 250; ++k) PutLine(d, Attr(5, 6, 1, 1, 0, 0), 0, 0, k + 1, 0);
  PrepareForWriting(d);
  d.SendMem(u"hd");
  ScriptedEscape escape(d, 2);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(ScriptedEscape::calls, 2);
  // The first hundred elements moved the last-written group and layer to 5 and 6.
  EXPECT_EQ(Queued(d), (Lines{"lg1", "ly2"}));
}

TEST(entall_test, escape_at_position_100_with_nothing_to_restore_leaves_an_empty_queue) {
  TJGdata d;
  for (int32_t k = 0; k < 150; ++k) PutLine(d, Usual(), 0, 0, k + 1, 0);
  PrepareForWriting(d);
  ScriptedEscape escape(d, 2);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The discarded elements were on group 1 and layer 2, the very ones to restore. The last-written
  // values outlive the emptied queue, so nothing is added to it.
  EXPECT_EQ(d.t_MemN, 0);
}

// A dropped element must not leave its attribute lines or marks behind: the marks would fall on
// the next element the host reads. Each degenerate element placed between two good lines must
// give the same output as the two lines alone.
TEST(entall_test, dropped_elements_leave_no_trace) {
  // Differs from Usual() in each attribute and carries several marks, so any line left behind by a
  // dropped element would change the output.
  const TJwwEntAttr odd = Attr(7, 8, 5, 6, 9, 1 | 2 | 16);
  // Index 0 is the bad element itself, since the neighbours are lines; the line case therefore
  // passes its coordinates directly instead of editing EntLine[0]. Its ends are 1e-11 apart, so
  // nearly equal points count as equal. For the dimension, a fault in either the measure line or
  // the text drops the whole element.
  const std::vector<std::pair<std::string, std::function<void(TJGdata&)>>> degenerate = {
      {"line", [&](TJGdata& d) { PutLine(d, odd, 1, 1, 1 + 1e-11, 1 - 1e-11); }},
      {"circle", [&](TJGdata& d) { PutCircle(d, odd, 1, 1, 0); }},
      {"arc", [&](TJGdata& d) { PutArc(d, odd); d.EntArc[0].he = 0; }},
      {"arc radius", [&](TJGdata& d) { PutArc(d, odd); d.EntArc[0].cr = -5; }},
      {"text blank", [&](TJGdata& d) { PutText(d, odd); d.EntText[0].st = u" \u3000\t"; }},
      {"text x2 y2 zero",
       [&](TJGdata& d) { PutText(d, odd); d.EntText[0].x2 = d.EntText[0].y2 = 0; }},
      {"dim line", [&](TJGdata& d) { PutDim(d, odd); d.EntDim[0].lin.x2 = 0; }},
      {"dim text", [&](TJGdata& d) { PutDim(d, odd); d.EntDim[0].txt.x2 = 0; }},
      {"solid2", [&](TJGdata& d) { PutSolid2(d, odd); d.EntSld2[0].x2 = 0; }},
      {"solid3", [&](TJGdata& d) { PutSolid3(d, odd); d.EntSld3[0].x3 = 0; d.EntSld3[0].y3 = 0; }},
      {"solid4", [&](TJGdata& d) { PutSolid4(d, odd); d.EntSld4[0].x3 = 0; d.EntSld4[0].y3 = 0; }},
      {"sc code", [&](TJGdata& d) { PutSolidC(d, odd); d.EntSldC[0].fl = 1; }},
      {"se code 5", [&](TJGdata& d) { PutSolidE(d, odd); d.EntSldE[0].fl = 5; }},
      {"so inner", [&](TJGdata& d) { PutSolidO(d, odd); d.EntSldO[0].ri = 3; }},
      {"sg height", [&](TJGdata& d) { PutSolidG(d, odd); d.EntSldG[0].he = 0; }},
  };
  TJGdata plain;
  PutLine(plain, Usual(), 0, 0, 1, 0);
  PutLine(plain, Usual(), 0, 0, 2, 0);
  PrepareForWriting(plain);
  plain.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  const Lines expected = Queued(plain);
  // Pins the reference output first; otherwise a writer that queued nothing at all would match
  // itself in the loop below.
  ASSERT_EQ(expected, (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "z1", "0 0 1 0", "z1", "0 0 2 0"}));

  for (const auto& [name, put] : degenerate) {
    TJGdata d;
    PutLine(d, Usual(), 0, 0, 1, 0);
    put(d);
    PutLine(d, Usual(), 0, 0, 2, 0);
    PrepareForWriting(d);
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Queued(d), expected) << name;
  }
}

// Points and marks have no degenerate form: a point at the origin is written.
TEST(entall_test, points_and_marks_are_never_dropped) {
  for (const int32_t kind : {kindPoint, kindMark}) {
    TJGdata d;
    Sample(kind).put(d, Usual());
    // Replaces the sample with values that cannot be written as they are: in "pt 0 0 1 0 -3" the
    // third number 0 has become 1 and the closing 99 has become -3. The element is kept with
    // substitutes, not dropped.
    if (kind == kindMark) d.EntMark[0] = TJwwEntMark{Usual(), 0, 0, 0, 0, 99};
    if (kind == kindPoint) d.EntPnt[0] = TJwwEntPnt{Usual(), 0, 0};
    PrepareForWriting(d);
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // Checks the last line only, which works because the element is on the group and layer to
    // restore and no restoring line follows it.
    EXPECT_EQ(Queued(d).back(), kind == kindPoint ? "pt 0 0" : "pt 0 0 1 0 -3");
  }
}

TEST(entall_test, writing_twice_queues_the_elements_twice_and_changes_no_record) {
  TJGdata d;
  PutLine(d, Usual(), 0, 0, 1, 0);
  PutDim(d, Usual());
  PrepareForWriting(d);
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  const Lines once = Queued(d);
  // Forgets the last-written values but leaves the queue alone. Without it the second pass would
  // skip attribute lines that still matched and come out shorter than the first.
  d.S_Init();
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  const Lines twice = Queued(d);
  ASSERT_EQ(twice.size(), 2 * once.size());
  // The second half must equal the first pass line by line, so writing leaves nothing in the
  // records that alters a later pass.
  EXPECT_EQ(Lines(twice.begin() + static_cast<std::ptrdiff_t>(once.size()), twice.end()), once);
  EXPECT_EQ(d.EntN, 2);
  EXPECT_EQ(d.EntLine[0].x2, 1);
}

}  // namespace
