// The drawing store itself: defaults, the append rule and the attribute copies.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "exchange/JwwAppend.h"
#include "reader/ReaderTestSupport.h"
#include "support/At.h"

// Checks the drawing store without a file: what a new TJGdata holds, how AppendElement adds an
// element, how attributes are copied, and how single entries are looked up. An append puts the
// element into the array of its kind, gives it the working attributes and notes its kind and index
// in EntNo, so EntNo keeps the order across kinds. Arrays may be longer than their counts, so the
// counts say how much is valid. DataInit returns a used store to the defaults tested first.
TEST(store_test, header_values_and_first_seen_values_start_at_their_defaults) {
  TJGdata d;
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.Jikukaku, 0.0);
  EXPECT_TRUE(d.ZumenFile.empty());
  for (double scale : d.LGrpScale) EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(d.ZumenXsize, 1189.0);
  EXPECT_EQ(d.ZumenYsize, 841.0);
  for (int32_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(At(d.Mojisyu, k).MjsW, 3.0) << "row " << k;
    EXPECT_EQ(At(d.Mojisyu, k).MjsH, 3.0) << "row " << k;
    EXPECT_EQ(At(d.Mojisyu, k).MjsD, 0.0) << "row " << k;
    EXPECT_EQ(At(d.Mojisyu, k).MjsC, 2) << "row " << k;
  }
  for (int32_t value : d.RGB) EXPECT_EQ(value, 0);
  EXPECT_FALSE(d.Zusun);
  EXPECT_EQ(d.AreaX1 + d.AreaY1 + d.AreaX2 + d.AreaY2, 0.0);
  EXPECT_EQ(d.CurLGrp, 0);
  EXPECT_EQ(d.CurLay, 0);
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.CurLtp, 1);
  EXPECT_EQ(d.CurWid, 0);
  EXPECT_EQ(d.CurMjs, 1);
  // CurMjsW to CurMjsC start at 2, 2, 0 and 1, the Mojisyu rows above at 3, 3, 0 and 2; neither
  // set can stand in for the other's defaults.
  EXPECT_EQ(d.CurMjsW, 2.0);
  EXPECT_EQ(d.CurMjsH, 2.0);
  EXPECT_EQ(d.CurMjsD, 0.0);
  EXPECT_EQ(d.CurMjsC, 1);
  EXPECT_TRUE(d.CurFont.empty());
  EXPECT_FALSE(d.WidF);
  EXPECT_EQ(d.aCol, 0);
  EXPECT_EQ(d.aSCol, 0);
}

TEST(store_test, tables_start_with_their_lengths_and_empty_entries) {
  TJGdata d;
  ASSERT_EQ(d.IPoints.size(), 100u);
  for (const TJwwIndPoint& point : d.IPoints) {
    EXPECT_FALSE(point.flg);
    EXPECT_EQ(point.x + point.y, 0.0);
    EXPECT_EQ(point.sta, 0);
  }
  // The table has its 100 entries from the start, so its size is no substitute for IPointN.
  EXPECT_EQ(d.IPointN, 0);
  ASSERT_EQ(d.LGrpStat.size(), 16u);
  ASSERT_EQ(d.LGrpName.size(), 16u);
  // 256 is 16 layers in each of 16 groups, indexed as group * 16 + layer: layer 3 of group 1 is 1
  // * 16 + 3 = 19, or 0x13.
  ASSERT_EQ(d.LayStat.size(), 256u);
  ASSERT_EQ(d.LayName.size(), 256u);
  for (int32_t state : d.LGrpStat) EXPECT_EQ(state, 0);
  for (int32_t state : d.LayStat) EXPECT_EQ(state, 0);
  for (const std::u16string& name : d.LGrpName) EXPECT_TRUE(name.empty());
  for (const std::u16string& name : d.LayName) EXPECT_TRUE(name.empty());
}

TEST(store_test, element_arrays_start_empty) {
  TJGdata d;
  EXPECT_EQ(d.EntN, 0);
  EXPECT_TRUE(d.EntNo.empty());
  // This list and the one of lengths name the same fifteen kinds in the same order; a new kind has
  // to be added to both to be covered.
  const int32_t counts[] = {d.EntLineN, d.EntCircN, d.EntArcN, d.EntTextN, d.EntPntN,
                            d.EntMarkN, d.EntDimN,  d.EntBlkN, d.EntSld2N, d.EntSld3N,
                            d.EntSld4N, d.EntSldCN, d.EntSldEN, d.EntSldON, d.EntSldGN};
  for (int32_t count : counts) EXPECT_EQ(count, 0);
  const size_t lengths[] = {d.EntLine.size(), d.EntCirc.size(), d.EntArc.size(),  d.EntText.size(),
                            d.EntPnt.size(),  d.EntMark.size(), d.EntDim.size(),  d.EntBlk.size(),
                            d.EntSld2.size(), d.EntSld3.size(), d.EntSld4.size(), d.EntSldC.size(),
                            d.EntSldE.size(), d.EntSldO.size(), d.EntSldG.size()};
  for (size_t length : lengths) EXPECT_EQ(length, 0u);
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_TRUE(d.t_Mem.empty());
  EXPECT_EQ(d.t_PLineN, 0);
  EXPECT_TRUE(d.t_PLine.empty());
}

TEST(store_test, working_attributes_start_at_their_defaults) {
  ReadDrawing r;
  TJGdataProbe& p = r.p;
  for (bool flag : {p.FlgLGrp(), p.FlgLay(), p.FlgCol(), p.FlgLtp(), p.FlgWid(), p.FlgMjs(),
                    p.FlgMbs(), p.FlgFont(), p.FlgPCol(), p.FlgSCol()}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(p.IPNo(), 0);
  EXPECT_EQ(p.LGrp(), 0);
  EXPECT_EQ(p.Lay(), 0);
  EXPECT_EQ(p.Col(), 1);
  EXPECT_EQ(p.Ltp(), 1);
  EXPECT_EQ(p.Wid(), 0);
  EXPECT_EQ(p.Mjs(), 1);
  EXPECT_EQ(p.MjsW(), 2.0);
  EXPECT_EQ(p.MjsH(), 2.0);
  EXPECT_EQ(p.MjsD(), 0.0);
  EXPECT_EQ(p.MjsC(), 1);
  EXPECT_EQ(p.Mbs(), 0);
  // Nine characters: full-width M and S, one ordinary blank, three katakana, in angle brackets.
  EXPECT_EQ(p.Font(), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(p.Font().size(), 9u);
  EXPECT_EQ(p.Attr(), 0);
  EXPECT_EQ(p.CrvNo(), 0);
  EXPECT_FALSE(p.CrvFl());
  EXPECT_FALSE(p.DimFl());
  EXPECT_EQ(p.PtCol(), 1);
  EXPECT_EQ(p.SlCol(), 0);
}

TEST(store_test, pending_dimension_line_starts_as_a_unit_line) {
  TJGdata d;
  const TJwwEntLine& line = d.EntSunLine;
  EXPECT_EQ(line.att.IPNo, 0);
  EXPECT_EQ(line.att.LGrp, 0);
  EXPECT_EQ(line.att.Lay, 0);
  EXPECT_EQ(line.att.Col, 1);
  EXPECT_EQ(line.att.Ltp, 1);
  EXPECT_EQ(line.att.Wid, 0);
  EXPECT_EQ(line.att.Attr, 0);
  EXPECT_EQ(line.CrvNo, 0);
  EXPECT_EQ(line.x1, 0.0);
  EXPECT_EQ(line.y1, 0.0);
  // The line runs from (0,0) to (1,0), so it has a length and a direction before any dimension is
  // read.
  EXPECT_EQ(line.x2, 1.0);
  EXPECT_EQ(line.y2, 0.0);
}

TEST(store_test, arrays_grow_with_each_element_and_keep_their_elements) {
  TJGdata d;
  for (int32_t k = 0; k < 2001; ++k) {
    // The reference is fetched anew for each element, because a later append can make the array
    // grow and move what it holds.
    TJwwEntLine& line = AppendElement(d, kindLine, d.EntLine, d.EntLineN);
    line.x1 = k;
    // At least, not exactly: the array may grow ahead of the count.
    ASSERT_GE(d.EntLine.size(), static_cast<size_t>(k) + 1) << "after element " << k + 1;
    ASSERT_GE(d.EntNo.size(), static_cast<size_t>(k) + 1) << "after element " << k + 1;
  }
  EXPECT_EQ(d.EntLineN, 2001);
  EXPECT_EQ(d.EntN, 2001);
  for (int32_t k = 0; k < 2001; ++k) {
    ASSERT_EQ(At(d.EntLine, k).x1, k);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    ASSERT_TRUE((At(d.EntNo, k) == TJwwEntNo{kindLine, k}));
  }
}

TEST(store_test, order_list_grows_on_the_total_not_on_each_kind) {
  TJGdata d;
  // 999 lines and 2 circles make 1001 elements, yet neither kind reaches 1000 by itself. EntNo
  // must therefore grow by EntN; going by the count of one kind could leave it too short.
  for (int32_t k = 0; k < 999; ++k) AppendElement(d, kindLine, d.EntLine, d.EntLineN);
  AppendElement(d, kindCircle, d.EntCirc, d.EntCircN);
  AppendElement(d, kindCircle, d.EntCirc, d.EntCircN);
  EXPECT_GE(d.EntNo.size(), 1001u);
  EXPECT_GE(d.EntCirc.size(), 2u);
  EXPECT_EQ(d.EntN, 1001);
  EXPECT_TRUE((d.EntNo[998] == TJwwEntNo{kindLine, 998}));
  EXPECT_TRUE((d.EntNo[999] == TJwwEntNo{kindCircle, 0}));
  EXPECT_TRUE((d.EntNo[1000] == TJwwEntNo{kindCircle, 1}));
}

TEST(store_test, order_list_records_kind_and_index_in_that_kind) {
  TJGdata d;
  for (int32_t k = 0; k < 3; ++k) AppendElement(d, kindLine, d.EntLine, d.EntLineN);
  AppendElement(d, kindCircle, d.EntCirc, d.EntCircN);
  EXPECT_EQ(d.EntN, 4);
  EXPECT_TRUE((d.EntNo[0] == TJwwEntNo{kindLine, 0}));
  EXPECT_TRUE((d.EntNo[2] == TJwwEntNo{kindLine, 2}));
  EXPECT_TRUE((d.EntNo[3] == TJwwEntNo{kindCircle, 0}));
}

TEST(store_test, appended_element_takes_all_working_attributes) {
  ReadDrawing r;
  r.p.IPNo() = 9;
  r.p.LGrp() = 2;
  r.p.Lay() = 3;
  r.p.Col() = 4;
  r.p.Ltp() = 5;
  r.p.Wid() = 6;
  r.p.Attr() = 7;
  const TJwwEntAttr att = AppendElement(r.d, kindPoint, r.d.EntPnt, r.d.EntPntN).att;
  EXPECT_EQ(att.IPNo, 9);
  EXPECT_EQ(att.LGrp, 2);
  EXPECT_EQ(att.Lay, 3);
  EXPECT_EQ(att.Col, 4);
  EXPECT_EQ(att.Ltp, 5);
  EXPECT_EQ(att.Wid, 6);
  EXPECT_EQ(att.Attr, 7);
}

TEST(store_test, set_ent_attr_copies_the_element_number_and_marks_too) {
  ReadDrawing r;
  r.p.IPNo() = 12;
  r.p.Attr() = 16;
  // Filled with ones so that a field left alone shows: LGrp has to become 0, its working default.
  TJwwEntAttr att{1, 1, 1, 1, 1, 1, 1};
  r.d.SetEntAttr(att);
  EXPECT_EQ(att.IPNo, 12);
  EXPECT_EQ(att.Attr, 16);
  EXPECT_EQ(att.LGrp, 0);
  EXPECT_EQ(att.Col, 1);
}

TEST(store_test, copy_ent_attr_copies_all_seven_fields) {
  TJGdata d;
  TJwwEntAttr target;
  d.CopyEntAttr(target, TJwwEntAttr{11, 12, 13, 14, 15, 16, 17});
  EXPECT_EQ(target.IPNo, 11);
  EXPECT_EQ(target.LGrp, 12);
  EXPECT_EQ(target.Lay, 13);
  EXPECT_EQ(target.Col, 14);
  EXPECT_EQ(target.Ltp, 15);
  EXPECT_EQ(target.Wid, 16);
  EXPECT_EQ(target.Attr, 17);
}

TEST(store_test, data_init_returns_a_read_store_to_its_defaults) {
  // The name goes to group 3 because "lg3" comes before it. Without these lines the checks below
  // would hold for a new store as well.
  ReadDrawing r(u"lg3 1\nlc5\nlgnName\nhzs 10 20\nz1\n0 0 1 1\npl\nci 0 0 5\n");
  r.d.DataInit();
  EXPECT_EQ(r.d.EntN, 0);
  EXPECT_EQ(r.d.EntLineN, 0);
  EXPECT_TRUE(r.d.EntLine.empty());
  EXPECT_TRUE(r.d.EntNo.empty());
  EXPECT_EQ(r.d.ZumenXsize, 1189.0);
  EXPECT_EQ(r.d.CurCol, 1);
  EXPECT_EQ(r.d.LGrpStat[3], 0);
  EXPECT_TRUE(r.d.LGrpName[3].empty());
  // The working attributes are reset along with the arrays; otherwise the next read would start in
  // group 3.
  EXPECT_EQ(r.p.LGrp(), 0);
  EXPECT_EQ(r.p.CrvNo(), 0);
  EXPECT_TRUE(r.p.FlgCol());
}

// An order-list number or a layer read from the file may name any index: one entry is reached
// only inside its array, and only inside the valid part when the count says less.
TEST(store_test, one_entry_is_reached_only_inside_the_valid_part) {
  std::vector<int32_t> entries = {10, 11, 12, 13};
  const struct {
    int32_t count;
    // 64 bits wide, so that 2^40 can be passed: cut down to 32 bits it would become 0 and find the
    // first entry.
    int64_t index;
    // Addresses into entries are compared, so the result has to be the entry itself and not an
    // equal value; entries must not grow while the rows are in use.
    const int32_t* expected;
  } rows[] = {
      {4, 0, &entries[0]},  {4, 3, &entries[3]}, {4, 4, nullptr},  {4, -1, nullptr},
      {2, 1, &entries[1]},  {2, 2, nullptr},     {0, 0, nullptr},  {-5, 0, nullptr},
      {9, 3, &entries[3]},  {9, 4, nullptr},     {4, int64_t{1} << 40, nullptr},
  };
  for (const auto& row : rows) {
    // Used limits the array to the count, but not beyond its length: a count of 9 on 4 entries
    // reaches index 3 and not 4, and a count of -5 reaches nothing.
    EXPECT_EQ(UsedAt(Used(entries, row.count), row.index), row.expected)
        << row.count << ", " << row.index;
  }
  EXPECT_EQ(UsedAt(entries, size_t{3}), &entries[3]);
  EXPECT_EQ(UsedAt(entries, size_t{4}), nullptr);
  std::array<int32_t, 2> fixed{};
  EXPECT_EQ(UsedAt(fixed, -1), nullptr);
  EXPECT_EQ(UsedAt(fixed, 1), &fixed[1]);
}
