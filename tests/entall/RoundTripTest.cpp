// The written commands read back by the reader: what the write-back queues must give the host the
// elements of the store again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EntAllTestSupport.h"
#include "support/JGdataProbe.h"

namespace {

using entall_test::Attr;
using entall_test::Joined;
using entall_test::Queued;
using Lines = std::vector<std::string>;

// Fills a TJGdata store through its adders, writes it out as command lines, reads those lines into
// a second store and compares the two position by position. Both stores keep an order list whose
// entries name a kind and an index into that kind's own array, and the comparison follows that
// list. Attributes that are not carried for a kind are left out of the comparison, and doubles are
// compared exactly. Two further tests read short command texts, write them back and look at the
// queued lines themselves. Each test calls S_Init before S_EntAll, and the output is collected
// after both.
std::vector<double> Numbers(std::initializer_list<double> values) { return values; }

// Every kind the adders know, with attributes changing between elements.
void FillThroughAdders(TJGdata& d) {
  // The setters change the attributes in force, and the adders that follow take them up, so the
  // order of these calls decides what each element holds. Moving a setter changes the expected
  // data of the elements after it.
  d.A_LGrp(1);
  d.A_Lay(2);
  d.A_Col(3, 0);
  d.A_Ltp(2, 0);
  d.A_Wid(5);
  d.A_Attr(1);
  d.A_Line(0, 0, 100, 50.5);
  d.A_Attr(0);
  d.A_Col(4, 0);
  d.A_Circle(1, 2, 3);
  d.A_Lay(3);
  d.A_Arc(1, 2, 3, 10, 20, 0.5, 30);
  d.A_Mjs(3, 0, 0, 0, 0, 0);
  d.A_Mbs(2);
  d.A_Font(u"ＭＳ 明朝");
  d.A_Attr(2);
  // The blanks at both ends and in the middle belong to the text. ExpectSameText compares st
  // exactly, so a writer or reader that trimmed them would fail here.
  d.A_Text(1, 1, 2, 3, 4, u" A B ");
  d.A_Attr(0);
  d.A_Mjs(0, 2.5, 3, 0.25, 6, 0);
  d.A_Text(0, 5, 6, 7, 8, u"自由");
  d.A_PCol(7, 0);
  d.A_Wid(9);
  d.A_Ten(1, 2);
  d.A_Mark(3, 4, 2, 45, 4);
  d.A_LGrp(4);
  d.A_Attr(17);
  d.A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
  d.A_Attr(0);
  d.A_Col(10, 0);
  // Colour 10 was set just before, and for solids of that colour the comparison also looks at
  // Color. The next two solids are added under this setting.
  d.A_SColRGB(255, 0, 0);
  d.A_Solid2(0, 0, 10, 0);
  d.A_Solid3(0, 0, 10, 0, 10, 10);
  // With colour 5 the own colour of a solid is not compared, and the kindSolid4 case has no check
  // of Color at all.
  d.A_Col(5, 0);
  d.A_Solid4(0, 0, 10, 0, 10, 10, 0, 10);
  d.A_SolidC(1, 2, 3, 0.5, 0, 10, 20, 5);
  d.A_SolidD(1, 2, 3, 0.5, 0, 10, 20, 100);
  d.A_Col(10, 0);
  // 65280 is 0x00FF00, a different value from the one set through A_SColRGB above, so a Color left
  // over from the earlier solids would show.
  d.A_SCol(65280);
  d.A_SolidO(1, 2, 3, 0.5, 0, 10, 20, 1);
  d.A_SolidG(1, 2, 3, -0.5, 0, 10, 20, 2);
  // This line gets its attributes as an argument instead of from the setters. It is the sixteenth
  // element, the number the test asserts before writing.
  d.A_Line(Attr(6, 7, 8, 9, 11, 4), 0, 0, -1, -2);
}

// The attributes that the write-back carries for each kind: texts have no line type or width,
// points no line type, most solids no width.
struct Carried {
  // A false member makes ExpectSameAttr skip that field, so a difference there goes unreported.
  bool ltp, wid;
};

// The default covers texts and the solids not named above it, so a kind added later is compared
// without line type and width until it gets a case here.
Carried CarriedBy(int32_t kind) {
  switch (kind) {
    case kindLine: case kindCircle: case kindArc: case kindDim: return {true, true};
    case kindPoint: case kindMark: case kindSolid2: case kindSolidE: return {false, true};
    default: return {false, false};
  }
}

// Group, layer, colour and marks are compared for each kind passed in; line type and width only
// where CarriedBy says so. Dimensions do not come through here, because their marks may move
// between the dimension and its line.
void ExpectSameAttr(const TJwwEntAttr& got, const TJwwEntAttr& want, int32_t kind, size_t pos) {
  EXPECT_EQ(got.LGrp, want.LGrp) << "position " << pos;
  EXPECT_EQ(got.Lay, want.Lay) << "position " << pos;
  EXPECT_EQ(got.Col, want.Col) << "position " << pos;
  EXPECT_EQ(got.Attr, want.Attr) << "position " << pos;
  if (CarriedBy(kind).ltp) {
    EXPECT_EQ(got.Ltp, want.Ltp) << "position " << pos;
  }
  if (CarriedBy(kind).wid) {
    EXPECT_EQ(got.Wid, want.Wid) << "position " << pos;
  }
}

// Serves both free texts and the text inside a dimension. Of the attributes only the colour is
// checked here; for free texts the caller has already compared the others with ExpectSameAttr.
void ExpectSameText(const TJwwEntText& got, const TJwwEntText& want, size_t pos) {
  EXPECT_EQ(got.att.Col, want.att.Col) << "position " << pos;
  // The integer members are converted explicitly because a braced list of doubles rejects a
  // narrowing conversion from a non-constant int.
  EXPECT_EQ((Numbers({double(got.no), double(got.cc), double(got.cn), got.mw, got.mh, got.md,
                      got.x1, got.y1, got.x2, got.y2})),
            (Numbers({double(want.no), double(want.cc), double(want.cn), want.mw, want.mh, want.md,
                      want.x1, want.y1, want.x2, want.y2})))
      << "position " << pos;
  EXPECT_EQ(got.fo, want.fo) << "position " << pos;
  EXPECT_EQ(got.st, want.st) << "position " << pos;
}

// Compares the element at one position of the order list; both stores list the same kind there.
void ExpectSameElement(const TJGdata& got, const TJGdata& want, size_t pos) {
  const TJwwEntNo& g = got.EntNo[pos];
  const TJwwEntNo& w = want.EntNo[pos];
  // Each store supplies its own index, so the two arrays need not hold the element at the same
  // place; only the position in the order list has to agree.
  const size_t gi = static_cast<size_t>(g.no);
  const size_t wi = static_cast<size_t>(w.no);
  // The kind is taken from the wanted store alone. The caller must have checked that the other
  // store has the same kind at this position, or gi would index the wrong array.
  switch (w.yn) {
    case kindLine: {
      const TJwwEntLine& a = got.EntLine[gi];
      const TJwwEntLine& b = want.EntLine[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.x1, a.y1, a.x2, a.y2}), Numbers({b.x1, b.y1, b.x2, b.y2}));
      break;
    }
    case kindCircle: {
      const TJwwEntCircle& a = got.EntCirc[gi];
      const TJwwEntCircle& b = want.EntCirc[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.cx, a.cy, a.cr}), Numbers({b.cx, b.cy, b.cr}));
      break;
    }
    case kindArc: {
      const TJwwEntArc& a = got.EntArc[gi];
      const TJwwEntArc& b = want.EntArc[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}),
                Numbers({b.cx, b.cy, b.cr, b.sa, b.ea, b.he, b.ka}));
      break;
    }
    case kindText: {
      const TJwwEntText& a = got.EntText[gi];
      const TJwwEntText& b = want.EntText[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      ExpectSameText(a, b, pos);
      break;
    }
    case kindPoint: {
      const TJwwEntPnt& a = got.EntPnt[gi];
      const TJwwEntPnt& b = want.EntPnt[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.px, a.py}), Numbers({b.px, b.py}));
      break;
    }
    case kindMark: {
      const TJwwEntMark& a = got.EntMark[gi];
      const TJwwEntMark& b = want.EntMark[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.px, a.py, a.bai, a.ang, double(a.cod)}),
                Numbers({b.px, b.py, b.bai, b.ang, double(b.cod)}));
      break;
    }
    case kindDim: {
      // The host's file puts a dimension's marks before "msg", where the reader gives them to the
      // measure line; the dimension's own layer and the line's style come back as written.
      const TJwwEntDim& a = got.EntDim[gi];
      const TJwwEntDim& b = want.EntDim[wi];
      EXPECT_EQ(a.att.LGrp, b.att.LGrp);
      EXPECT_EQ(a.att.Lay, b.att.Lay);
      // The marks are compared as the union of both places. If the source has 17 on the dimension
      // and 0 on the line, and the copy has 0 and 17, both sides give 17; a bit lost from both
      // places still fails.
      EXPECT_EQ(a.att.Attr | a.lin.att.Attr, b.att.Attr | b.lin.att.Attr);
      // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so
      // the commas would split the macro's arguments.
      EXPECT_EQ((std::vector<int32_t>{a.lin.att.Col, a.lin.att.Ltp, a.lin.att.Wid}),
                (std::vector<int32_t>{b.lin.att.Col, b.lin.att.Ltp, b.lin.att.Wid}));
      EXPECT_EQ(Numbers({a.lin.x1, a.lin.y1, a.lin.x2, a.lin.y2}),
                Numbers({b.lin.x1, b.lin.y1, b.lin.x2, b.lin.y2}));
      ExpectSameText(a.txt, b.txt, pos);
      break;
    }
    case kindSolid2: {
      const TJwwEntSld2& a = got.EntSld2[gi];
      const TJwwEntSld2& b = want.EntSld2[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      // Color counts only with colour number 10. Testing the wanted side is enough, since
      // ExpectSameAttr has already compared the two colour numbers.
      if (b.att.Col == 10) {
        EXPECT_EQ(a.Color, b.Color);
      }
      EXPECT_EQ(Numbers({a.x1, a.y1, a.x2, a.y2}), Numbers({b.x1, b.y1, b.x2, b.y2}));
      break;
    }
    case kindSolid3: {
      const TJwwEntSld3& a = got.EntSld3[gi];
      const TJwwEntSld3& b = want.EntSld3[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      if (b.att.Col == 10) {
        EXPECT_EQ(a.Color, b.Color);
      }
      EXPECT_EQ(Numbers({a.x1, a.y1, a.x2, a.y2, a.x3, a.y3}),
                Numbers({b.x1, b.y1, b.x2, b.y2, b.x3, b.y3}));
      break;
    }
    case kindSolid4: {
      const TJwwEntSld4& a = got.EntSld4[gi];
      const TJwwEntSld4& b = want.EntSld4[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.x1, a.y1, a.x2, a.y2, a.x3, a.y3, a.x4, a.y4}),
                Numbers({b.x1, b.y1, b.x2, b.y2, b.x3, b.y3, b.x4, b.y4}));
      break;
    }
    case kindSolidC:
    case kindSolidE: {
      // Both kinds share one struct but live in separate arrays, and an index from the order list
      // fits only the array of its own kind.
      const TJwwEntSldC& a = w.yn == kindSolidC ? got.EntSldC[gi] : got.EntSldE[gi];
      const TJwwEntSldC& b = w.yn == kindSolidC ? want.EntSldC[wi] : want.EntSldE[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      EXPECT_EQ(Numbers({a.cx, a.cy, a.cr, a.he, a.ka, a.sa, a.da, double(a.fl)}),
                Numbers({b.cx, b.cy, b.cr, b.he, b.ka, b.sa, b.da, double(b.fl)}));
      break;
    }
    case kindSolidO:
    case kindSolidG: {
      // As with the previous pair, the kind selects the array; here the struct also has ri and a
      // Color, which is checked only for colour 10.
      const TJwwEntSldD& a = w.yn == kindSolidO ? got.EntSldO[gi] : got.EntSldG[gi];
      const TJwwEntSldD& b = w.yn == kindSolidO ? want.EntSldO[wi] : want.EntSldG[wi];
      ExpectSameAttr(a.att, b.att, w.yn, pos);
      if (b.att.Col == 10) {
        EXPECT_EQ(a.Color, b.Color);
      }
      EXPECT_EQ(Numbers({a.cx, a.cy, a.cr, a.he, a.ka, a.sa, a.da, a.ri}),
                Numbers({b.cx, b.cy, b.cr, b.he, b.ka, b.sa, b.da, b.ri}));
      break;
    }
    // A kind without a case fails instead of passing uncompared.
    default:
      ADD_FAILURE() << "unexpected kind " << w.yn << " at position " << pos;
  }
}

TEST(round_trip_test, elements_added_written_and_read_back_are_the_same) {
  TJGdata source;
  FillThroughAdders(source);
  // The later checks only compare the two stores with each other, so an element dropped by an
  // adder would go unnoticed without this fixed count.
  ASSERT_EQ(source.EntN, 16);
  // Set before the write, since the comparison includes widths for lines, arcs, points and some
  // other kinds.
  source.WidF = true;
  source.S_Init();
  source.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);

  TJGdata back;
  TJGdataProbe{back}.Read(Joined(source));
  // This has to stop the test, because the loop indexes both order lists up to the source's count.
  // On failure the whole written text is printed.
  ASSERT_EQ(back.EntN, source.EntN) << rtl::EncodeUtf8(Joined(source));
  for (size_t pos = 0; pos < static_cast<size_t>(source.EntN); ++pos) {
    // Stops before ExpectSameElement, which relies on equal kinds to choose its arrays.
    ASSERT_EQ(back.EntNo[pos].yn, source.EntNo[pos].yn) << "position " << pos;
    ExpectSameElement(back, source, pos);
  }
}

// Marks standing before "msg" belong, for the reader, to the measure line; written back they must
// stand before "msg" again.
TEST(round_trip_test, marks_of_a_read_dimension_are_written_before_msg) {
  TJGdata d;
  TJGdataProbe{d}.Read(u"z2\r\nmsg\r\n0 0 10 0\r\ncs 0 1 1 0 \"X\r\n");
  ASSERT_EQ(d.EntDimN, 1);
  d.S_Init();
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  const Lines lines = Queued(d);
  const auto msg = std::find(lines.begin(), lines.end(), "msg");
  ASSERT_NE(msg, lines.end());
  // The check below reads the line before "msg", which does not exist if "msg" comes first.
  ASSERT_NE(msg, lines.begin());
  EXPECT_EQ(*(msg - 1), "z2");
  // Exactly one "z2" means the mark is not written a second time for the measure line.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "z2"), 1);
}

// A segment of zero length read from the host's file, with its own colour and a mark, between
// two good segments: neither its colour nor its mark reaches the output.
TEST(round_trip_test, degenerate_segment_read_from_the_file_leaves_no_trace) {
  TJGdata d;
  TJGdataProbe{d}.Read(u"lc3\r\n0 0 1 0\r\nlc5\r\nz1\r\n5 5 5 5\r\nlc3\r\n0 0 2 0\r\n");
  // All three segments are in the store, the zero-length one included, so it is the write that
  // leaves it out and not the reader.
  ASSERT_EQ(d.EntLineN, 3);
  d.S_Init();
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The first segment puts lc3 in force. The skipped one would have added lc5 and z1; as neither
  // is written, colour 3 still holds for the last segment and no second lc3 appears.
  EXPECT_EQ(Queued(d), (Lines{"lg0", "ly0", "lc3", "lt1", "0 0 1 0", "0 0 2 0"}));
}

}  // namespace
