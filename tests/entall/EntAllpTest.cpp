// S_EntAllp: the segments of each curve group written together as one polyline block, after all
// other elements, groups by ascending number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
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

// Group 1, layer 2, colour 3, line type 4, width 5, no marks.
TJwwEntAttr Plain() { return Attr(1, 2, 3, 4, 5, 0); }

Lines WriteCurves(TJGdata& d) {
  PrepareForWriting(d);
  d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  return Queued(d);
}

TEST(entallp_test, group_of_one_segment_is_still_a_block) {
  TJGdata d;
  PutLine(d, Usual(), 0, 0, 1, 0, 1);
  EXPECT_EQ(WriteCurves(d), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "pl", "z1", "0 0 1 0", "#"}));
}

TEST(entallp_test, groups_numbered_with_gaps_come_in_ascending_order) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 3, 0, 3);
  PutLine(d, Plain(), 0, 0, 1, 0, 1);
  PutLine(d, Plain(), 0, 0, 4, 0, 3);
  EXPECT_EQ(WriteCurves(d), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "pl", "0 0 1 0", "#", "pl",
                                   "0 0 3 0", "0 0 4 0", "#"}));
}

TEST(entallp_test, other_elements_come_first_in_their_order) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 1, 0, 1);
  PutLine(d, Plain(), 0, 0, 10, 0);
  PutCircle(d, Plain(), 0, 0, 1);
  PutLine(d, Plain(), 0, 0, 30, 0);
  PutLine(d, Plain(), 0, 0, 40, 0);
  PutLine(d, Plain(), 0, 0, 5, 0, 1);
  EXPECT_EQ(WriteCurves(d), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "0 0 10 0", "ci 0 0 1",
                                   "0 0 30 0", "0 0 40 0", "pl", "0 0 1 0", "0 0 5 0", "#"}));
}

// The first segment's attribute lines stand before "pl"; later changes fall inside the block.
TEST(entallp_test, attribute_changes_inside_a_group_stay_inside_its_block) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 1, 0, 1);
  PutLine(d, Attr(1, 2, 7, 4, 5, 2), 0, 0, 2, 0, 1);
  EXPECT_EQ(WriteCurves(d), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "pl", "0 0 1 0", "lc7", "z2",
                                   "0 0 2 0", "#"}));
}

// A degenerate segment (x2 = 0 below) leaves no trace, not even its colour or marks: the block
// opens at the group's first drawable segment and closes after its last segment in any case.
TEST(entallp_test, degenerate_segments_of_a_group_leave_no_trace) {
  struct Row {
    std::vector<double> x2;  // one segment of group 1 per value; 0 is degenerate
    Lines expected;
  };
  const Lines head = {"lg1", "ly2", "lc3", "lt4", "lw5"};
  auto with = [&](Lines tail) {
    Lines all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const std::vector<Row> rows = {
      {{0, 2}, with({"pl", "0 0 2 0", "#"})},
      {{1, 0}, with({"pl", "0 0 1 0", "#"})},
      {{1, 0, 3}, with({"pl", "0 0 1 0", "0 0 3 0", "#"})},
      {{0, 0, 3, 0}, with({"pl", "0 0 3 0", "#"})},
      {{0}, {"lg1", "ly2"}},  // nothing of the group; the restoring commands alone
      {{0, 0}, {"lg1", "ly2"}},
  };
  for (const Row& row : rows) {
    TJGdata d;
    for (const double x2 : row.x2) {
      PutLine(d, x2 == 0 ? Attr(1, 2, 7, 7, 7, 1) : Plain(), 0, 0, x2, 0, 1);
    }
    EXPECT_EQ(WriteCurves(d), row.expected) << row.x2.size() << " segments";
  }
}

TEST(entallp_test, segments_outside_groups_are_written_in_place) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 1, 0, 2);
  PutLine(d, Plain(), 0, 0, 2, 0, 0);
  PutLine(d, Plain(), 0, 0, 3, 0, -4);  // a negative number counts as no group
  EXPECT_EQ(WriteCurves(d), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "0 0 2 0", "0 0 3 0", "pl",
                                   "0 0 1 0", "#"}));
}

TEST(entallp_test, bz_first_and_restoring_commands_last) {
  TJGdata d;
  PutLine(d, Attr(5, 6, 3, 4, 5, 0), 0, 0, 1, 0, 1);
  PrepareForWriting(d);
  d.Zusun = true;
  d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(Queued(d), (Lines{"bz", "lg5", "ly6", "lc3", "lt4", "lw5", "pl", "0 0 1 0", "#", "lg1",
                              "ly2"}));
}

TEST(entallp_test, overrides_apply_to_group_segments) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 1, 0, 1);
  PrepareForWriting(d);
  d.S_EntAllp(0, 15, 8, 9, 10, -1, -1, 0);
  EXPECT_EQ(Queued(d),
            (Lines{"lg0", "lyF", "lc8", "lt9", "lw10", "pl", "0 0 1 0", "#", "lg1", "ly2"}));
}

// Polls: every 100 entries in the first pass, then once before each group.
TEST(entallp_test, escape_is_polled_before_each_group_of_the_second_pass) {
  struct Row {
    int32_t downFrom;
    int32_t polls;
    Lines expected;
  };
  const Lines all = {"lg1", "ly2", "lc3", "lt4", "lw5", "ci 0 0 1", "pl", "0 0 1 0", "#",
                     "pl", "0 0 2 0", "#"};
  const std::vector<Row> rows = {
      {0, 3, all},
      {1, 1, {"lg1", "ly2"}},  // stopped in the first pass: no second pass
      {2, 2, {}},              // stopped before group 1; last written group and layer are 1, 2
      {3, 3, {}},
  };
  for (const Row& row : rows) {
    TJGdata d;
    PutLine(d, Plain(), 0, 0, 1, 0, 1);
    PutCircle(d, Plain(), 0, 0, 1);
    PutLine(d, Plain(), 0, 0, 2, 0, 4);
    ScriptedEscape escape(d, row.downFrom);
    EXPECT_EQ(WriteCurves(d), row.expected) << "down from poll " << row.downFrom;
    EXPECT_EQ(ScriptedEscape::calls, row.polls) << "down from poll " << row.downFrom;
  }
}

// --- Comparison with a literal version of the write-back with polyline blocks ---
//
// The reference below is the straightforward form of the same rules: one scan of the whole order
// list per curve group number from 1 to the highest, and a forward search for each segment's
// successor. It handles the two kinds the random stores hold (segments and circles) and assumes
// no degenerate geometry.

struct Overrides {
  int32_t a1, a2, a3, a4, a5;
};

int32_t Pick(int32_t override, int32_t own) { return override != -1 ? override : own; }

void ReferenceAttributes(TJGdata& d, const TJwwEntAttr& at, const Overrides& o) {
  d.S_LGrp(o.a1 >= 0 && o.a1 <= 15 ? o.a1 : at.LGrp);
  d.S_Lay(o.a2 >= 0 && o.a2 <= 15 ? o.a2 : at.Lay);
  d.S_Col(Pick(o.a3, at.Col), 0);
  d.S_Ltp(Pick(o.a4, at.Ltp), 0);
  d.S_Wid(Pick(o.a5, at.Wid));
}

bool IsGroupSegment(const TJGdata& d, int32_t pos, int32_t group) {
  const TJwwEntNo& e = d.EntNo[static_cast<size_t>(pos)];
  return e.yn == kindLine && d.EntLine[static_cast<size_t>(e.no)].CrvNo == group;
}

void ReferenceLineCrv(TJGdata& d, const TJwwEntLine& l, int32_t pos, int32_t& open,
                      const Overrides& o) {
  ReferenceAttributes(d, l.att, o);
  if (l.CrvNo > 0 && l.CrvNo != open) {
    d.S_PLineStart();
    open = l.CrvNo;
  }
  d.S_Attr(l.att.Attr);
  d.S_Line(l.x1, l.y1, l.x2, l.y2);
  const bool continues = pos + 1 <= d.EntN - 1 && open > 0 && IsGroupSegment(d, pos + 1, open);
  if (continues) return;
  if (open > 0) d.S_PLineEnd();
  open = 0;
}

void ReferenceEntAllp(TJGdata& d, const Overrides& o) {
  if (d.Zusun) d.SendMem(u"bz");
  int32_t highest = 0;
  for (int32_t i = 0; i < d.EntN; ++i) {
    const TJwwEntNo& e = d.EntNo[static_cast<size_t>(i)];
    if (e.yn == kindLine) {
      const TJwwEntLine& l = d.EntLine[static_cast<size_t>(e.no)];
      if (l.CrvNo > 0) {
        highest = std::max(highest, l.CrvNo);
        continue;
      }
      ReferenceAttributes(d, l.att, o);
      d.S_Attr(l.att.Attr);
      d.S_Line(l.x1, l.y1, l.x2, l.y2);
    } else {
      const TJwwEntCircle& c = d.EntCirc[static_cast<size_t>(e.no)];
      ReferenceAttributes(d, c.att, o);
      d.S_Attr(c.att.Attr);
      d.S_Circle(c.cx, c.cy, c.cr);
    }
  }
  for (int32_t k = 1; k <= highest; ++k) {
    int32_t open = 0;
    for (int32_t i = 0; i < d.EntN; ++i) {
      if (!IsGroupSegment(d, i, k)) continue;
      int32_t j = i + 1;
      while (j < d.EntN && !IsGroupSegment(d, j, k)) ++j;
      const TJwwEntLine& l = d.EntLine[static_cast<size_t>(d.EntNo[static_cast<size_t>(i)].no)];
      ReferenceLineCrv(d, l, j < d.EntN ? j - 1 : d.EntN + 1, open, o);
    }
  }
  d.S_LGrp(d.CurLGrp);
  d.S_Lay(d.CurLay);
}

// Interleaved groups numbered with gaps (group 40 gets a single segment), plain segments and
// circles, with attributes drawn from small sets so that some lines are suppressed as repeats.
void FillRandomStore(TJGdata& d, uint32_t seed) {
  std::mt19937 rng(seed);
  const int32_t groups[] = {1, 2, 5, 9, 10, 23};
  const int32_t marks[] = {0, 0, 1, 2, 16};
  const int32_t count = 30 + static_cast<int32_t>(rng() % 170);
  const int32_t lonely = static_cast<int32_t>(rng() % static_cast<uint32_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    // One draw per statement: the order in which arguments are evaluated is unspecified.
    TJwwEntAttr at;
    at.LGrp = static_cast<int32_t>(rng() % 3);
    at.Lay = static_cast<int32_t>(rng() % 3);
    at.Col = 1 + static_cast<int32_t>(rng() % 3);
    at.Ltp = 1 + static_cast<int32_t>(rng() % 2);
    at.Wid = static_cast<int32_t>(rng() % 3);
    at.Attr = marks[rng() % 5];
    const double x = k + 1;
    if (k == lonely) {
      PutLine(d, at, 0, 0, x, 1, 40);
      continue;
    }
    const auto pick = static_cast<uint32_t>(rng() % 10);
    if (pick < 2) PutCircle(d, at, x, 0, 0.5 * x);
    if (pick >= 2 && pick < 4) PutLine(d, at, 0, x, x, 0);
    if (pick >= 4) PutLine(d, at, x, 0, 0, x, groups[rng() % 6]);
  }
  d.Zusun = rng() % 2 == 0;
}

TEST(entallp_test, matches_the_literal_quadratic_version_on_random_stores) {
  const std::vector<Overrides> overrides = {
      {-1, -1, -1, -1, -1}, {0, 3, 5, -1, 2}, {16, -5, -2, 7, -1}};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    for (const Overrides& o : overrides) {
      TJGdata tested;
      TJGdata reference;
      FillRandomStore(tested, seed);
      FillRandomStore(reference, seed);
      PrepareForWriting(tested);
      PrepareForWriting(reference);
      tested.S_EntAllp(o.a1, o.a2, o.a3, o.a4, o.a5, -1, -1, 0);
      ReferenceEntAllp(reference, o);
      ASSERT_EQ(Queued(tested), Queued(reference)) << "seed " << seed << " a1 " << o.a1;
    }
  }
}

}  // namespace
