// S_EntAllCurves: every element in its order as S_EntAll writes it, except that each curve group
// is written whole at the place of its first drawable segment, as "pl" and its segments with no
// line between them, ended by an attribute line and never by "#".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "EntAllTestSupport.h"

namespace {

using entall_test::Attr;
using entall_test::Joined;
using entall_test::PrepareForWriting;
using entall_test::PutCircle;
using entall_test::PutLine;
using entall_test::Queued;
using entall_test::ScriptedEscape;
using Lines = std::vector<std::string>;

// Group 1, layer 2, colour 3, line type 4, width 5, no marks; the same in colour 7.
TJwwEntAttr Plain() { return Attr(1, 2, 3, 4, 5, 0); }
// Differs from Plain() in the colour alone, so going from one to the other takes exactly one
// attribute line, "lc7" or "lc3".
TJwwEntAttr Red() { return Attr(1, 2, 7, 4, 5, 0); }

// The values set here return in the expected lines: cn gives "cn1", fo gives the "$<F>" line, and
// x1 and x2 are the 5 and 1 of "ch 5 0 1 0". The zeros are coordinates left at their defaults.
void PutText(TJGdata& d, const TJwwEntAttr& at, const std::u16string& st) {
  TJwwEntText& t = AppendElement(d, kindText, d.EntText, d.EntTextN);
  t.att = at;
  t.cn = 1;
  t.x1 = 5;
  t.x2 = 1;
  t.fo = u"<F>";
  t.st = st;
}

void PutPoint(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntPnt& p = AppendElement(d, kindPoint, d.EntPnt, d.EntPntN);
  p.att = at;
  p.px = 7;
  p.py = 8;
}

// A dimension carries a line and a text with attributes of their own. All three get the same ones,
// so no attribute line comes between "msg", the line and the "cs" text in the expected output.
void PutDim(TJGdata& d, const TJwwEntAttr& at) {
  TJwwEntDim& e = AppendElement(d, kindDim, d.EntDim, d.EntDimN);
  e.att = at;
  e.lin.att = at;
  e.lin.x2 = 10;
  e.txt.att = at;
  e.txt.cn = 1;
  e.txt.x2 = 1;
  e.txt.fo = u"<F>";
  e.txt.st = u"10";
}

// The tests that need something between preparing and writing, such as an override or a queued
// line, make these calls themselves.
Lines WriteKeeping(TJGdata& d) {
  PrepareForWriting(d);
  d.S_EntAllCurves();
  return Queued(d);
}

// What Plain() gives when a line or circle is the first thing written. Rows that begin with a text
// or another width spell out their own first lines.
const Lines Head = {"lg1", "ly2", "lc3", "lt4", "lw5"};

Lines WithHead(const Lines& tail) {
  Lines all = Head;
  all.insert(all.end(), tail.begin(), tail.end());
  return all;
}

// The expected lines are the whole queue, so a line too many fails just as a missing one does.
struct Row {
  const char* what;
  std::function<void(TJGdata&)> fill;
  Lines expected;
};

// Built once and shared by three tests: the exact lines, the rules for every group, and the
// reading back. The last argument of PutLine is the curve group; without it the line belongs to
// none.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"one group, the last element: its layer line again before the closing lines",
       [](TJGdata& d) {
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutLine(d, Plain(), 1, 0, 1, 1, 1);
         PutLine(d, Plain(), 1, 1, 0, 1, 1);
       },
       WithHead({"pl", "0 0 1 0", "1 0 1 1", "1 1 0 1", "ly2"})},
      {"two groups of the same attributes: the layer line ends the first",
       [](TJGdata& d) {
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutLine(d, Plain(), 0, 0, 2, 0, 1);
         PutLine(d, Plain(), 0, 0, 3, 0, 2);
         PutLine(d, Plain(), 0, 0, 4, 0, 2);
       },
       WithHead({"pl", "0 0 1 0", "0 0 2 0", "ly2", "pl", "0 0 3 0", "0 0 4 0", "ly2"})},
      {"a second group in another colour: its own colour line ends the first",
       [](TJGdata& d) {
         // "lc7" is needed for the second group anyway and also ends the first, so no "ly2" is
         // added between them. The last group has nothing after it and gets the "ly2".
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutLine(d, Red(), 0, 0, 2, 0, 2);
       },
       WithHead({"pl", "0 0 1 0", "lc7", "pl", "0 0 2 0", "ly2"})},
      {"a group and a circle of the same attributes",
       [](TJGdata& d) {
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutCircle(d, Plain(), 0, 0, 1);
       },
       WithHead({"pl", "0 0 1 0", "ly2", "ci 0 0 1"})},
      {"a group and a circle of another colour",
       [](TJGdata& d) {
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutCircle(d, Red(), 0, 0, 1);
       },
       WithHead({"pl", "0 0 1 0", "lc7", "ci 0 0 1"})},
      {"a group and a text, which begins with its style",
       [](TJGdata& d) {
         // The text's first line would be "cn1", which is not an attribute line and cannot end a
         // group, so "ly2" is put before it.
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutText(d, Plain(), u"A");
       },
       WithHead({"pl", "0 0 1 0", "ly2", "cn1", "cc0", "cn\"$<F>", "ch 5 0 1 0 \"A"})},
      {"a group and a point, which begins with its colour",
       [](TJGdata& d) {
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutPoint(d, Plain());
       },
       WithHead({"pl", "0 0 1 0", "ly2", "pn3", "pt 7 8"})},
      {"a group and a dimension that begins with msg",
       [](TJGdata& d) {
         // With the text first, only the layer group and layer are written ahead of it; colour,
         // line type and width wait until the line needs them. The dimension starts with "msg",
         // which cannot end the group, hence the second "ly2".
         PutText(d, Plain(), u"A");
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutDim(d, Plain());
       },
       {"lg1", "ly2", "cn1", "cc0", "cn\"$<F>", "ch 5 0 1 0 \"A", "lc3", "lt4", "lw5", "pl",
        "0 0 1 0", "ly2", "msg", "0 0 10 0", "cs 0 0 1 0 \"10"}},
      {"a group whose third segment has another colour comes back as two groups",
       [](TJGdata& d) {
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutLine(d, Plain(), 0, 0, 2, 0, 1);
         PutLine(d, Red(), 0, 0, 3, 0, 1);
         PutLine(d, Red(), 0, 0, 4, 0, 1);
       },
       WithHead({"pl", "0 0 1 0", "0 0 2 0", "lc7", "pl", "0 0 3 0", "0 0 4 0", "ly2"})},
      {"a group split by its layer group: lg and ly, then pl",
       [](TJGdata& d) {
         // "ly2" follows "lg4" although the layer number is unchanged. At the end the first "ly2"
         // closes the second group, then "lg1" and "ly2" go back to the first layer group and its
         // layer.
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutLine(d, Attr(4, 2, 3, 4, 5, 0), 0, 0, 2, 0, 1);
       },
       WithHead({"pl", "0 0 1 0", "lg4", "ly2", "pl", "0 0 2 0", "ly2", "lg1", "ly2"})},
      {"a group whose segments are not next to each other is written at its first",
       [](TJGdata& d) {
         // The fourth element moves up to join the first, ahead of the circle. The line from 0 to
         // 5 is in no group and keeps its place after the circle.
         PutLine(d, Plain(), 0, 0, 1, 0, 1);
         PutCircle(d, Plain(), 0, 0, 1);
         PutLine(d, Plain(), 0, 0, 5, 0);
         PutLine(d, Plain(), 0, 0, 2, 0, 1);
       },
       WithHead({"pl", "0 0 1 0", "0 0 2 0", "ly2", "ci 0 0 1", "0 0 5 0"})},
      {"a zero-length first segment: the group stands at its first drawable one",
       [](TJGdata& d) {
         // The red segment has no length and is not written, and its colour leaves no "lc7"
         // either. The group therefore starts after the circle, at its second segment.
         PutLine(d, Red(), 3, 3, 3, 3, 1);
         PutCircle(d, Plain(), 0, 0, 1);
         PutLine(d, Plain(), 0, 0, 2, 0, 1);
       },
       WithHead({"ci 0 0 1", "pl", "0 0 2 0", "ly2"})},
      {"a group of zero-length segments only writes no pl",
       [](TJGdata& d) {
         PutLine(d, Red(), 3, 3, 3, 3, 1);
         PutLine(d, Red(), 4, 4, 4, 4, 1);
         PutCircle(d, Plain(), 0, 0, 1);
       },
       WithHead({"ci 0 0 1"})},
      {"segments with marks: each stands right after its own marks and pl",
       [](TJGdata& d) {
         // "z1" is written anew for each marked segment and may not stand inside a group, so the
         // two marked ones get a "pl" each while the two unmarked ones share one.
         PutLine(d, Attr(1, 2, 3, 4, 5, 1), 0, 0, 1, 0, 1);
         PutLine(d, Attr(1, 2, 3, 4, 5, 1), 0, 0, 2, 0, 1);
         PutLine(d, Plain(), 0, 0, 3, 0, 1);
         PutLine(d, Plain(), 0, 0, 4, 0, 1);
       },
       WithHead({"z1", "pl", "0 0 1 0", "ly2", "z1", "pl", "0 0 2 0", "ly2", "pl", "0 0 3 0",
                 "0 0 4 0", "ly2"})},
      {"widths that write alike do not split a group (-1 is the first-seen width 0)",
       [](TJGdata& d) {
         // 0, 40000 and -1 all come out as "lw0". Comparing the stored widths instead of the
         // written ones would split this group in three.
         PutLine(d, Attr(1, 2, 3, 4, 0, 0), 0, 0, 1, 0, 1);
         PutLine(d, Attr(1, 2, 3, 4, 40000, 0), 0, 0, 2, 0, 1);
         PutLine(d, Attr(1, 2, 3, 4, -1, 0), 0, 0, 3, 0, 1);
       },
       {"lg1", "ly2", "lc3", "lt4", "lw0", "pl", "0 0 1 0", "0 0 2 0", "0 0 3 0", "ly2"}},
  };
  return rows;
}

TEST(entall_curves_test, writes_each_group_whole_in_the_hosts_form) {
  for (const Row& row : Rows()) {
    TJGdata d;
    row.fill(d);
    EXPECT_EQ(WriteKeeping(d), row.expected) << row.what;
  }
}

// Segment lines are bare coordinates, so a digit or a minus sign at the start tells them from the
// commands, which start with a letter. The cast is needed because isdigit is undefined for a
// negative char.
bool IsSegmentLine(const std::string& line) {
  return !line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-');
}

// rfind with position 0 matches only at the start of the line: "lc7" passes, while "cn1" and "z1"
// do not.
bool EndsGroup(const std::string& line) {
  for (const char* k : {"lg", "ly", "lc", "lt", "lw"}) {
    if (line.rfind(k, 0) == 0) return true;
  }
  return false;
}

// The rules every output keeps, whatever the store: no "#", only segments between "pl" and the
// attribute line that ends the group.
TEST(entall_curves_test, a_group_holds_only_segments_and_ends_on_an_attribute_line) {
  for (const Row& row : Rows()) {
    TJGdata d;
    row.fill(d);
    const Lines lines = WriteKeeping(d);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "#"), 0) << row.what;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k] != "pl") continue;
      // Stops at the first line that is not a segment. In the first row "pl" is at index 5 and the
      // segments at 6 to 8, so end is 9, the "ly2".
      size_t end = k + 1;
      while (end < lines.size() && IsSegmentLine(lines[end])) ++end;
      EXPECT_GT(end, k + 1) << row.what << ": a pl without segments";
      // Has to be an ASSERT: the next check reads lines[end], which does not exist if the output
      // stops inside a group.
      ASSERT_LT(end, lines.size()) << row.what << ": the file ends inside a group";
      EXPECT_TRUE(EndsGroup(lines[end])) << row.what << ": " << lines[end] << " after a group";
    }
  }
}

// A drawable segment as the reader gives it back: ends and attributes, and whether it is in a group.
using Segment = std::tuple<double, double, double, double, int32_t, int32_t, int32_t, int32_t,
                           int32_t, int32_t, bool>;

// Order is left out because writing a group whole moves its segments, while a multiset still
// counts equal segments separately. Only membership of a group is kept, not its number, since a
// group that was split reads back as two.
std::multiset<Segment> DrawableSegments(const TJGdata& d) {
  std::multiset<Segment> segments;
  for (const TJwwEntLine& e : Used(d.EntLine, d.EntLineN)) {
    // Segments without length are never written, so they cannot come back.
    if (e.x1 == e.x2 && e.y1 == e.y2) continue;
    // Compared as written: 40000 and -1 in the store have to equal the 0 that is read back. With
    // WidF off, widths are left out of the comparison.
    const int32_t wid = d.WidF ? d.NormaliseWid(e.att.Wid) : 0;
    segments.insert({e.x1, e.y1, e.x2, e.y2, e.att.LGrp, e.att.Lay, e.att.Col, e.att.Ltp, wid,
                     e.att.Attr, e.CrvNo > 0});
  }
  return segments;
}

// Counts distinct group numbers, so segments need not be next to each other. Groups of zero-length
// segments would count too, but it is used on data read back, where none are left.
size_t GroupsIn(const TJGdata& d) {
  std::set<int32_t> groups;
  for (const TJwwEntLine& e : Used(d.EntLine, d.EntLineN)) {
    if (e.CrvNo > 0) groups.insert(e.CrvNo);
  }
  return groups.size();
}

// Read back by our reader, every output gives the same drawable segments with the same
// attributes, and one curve group for each "pl" written.
TEST(entall_curves_test, reads_back_as_the_same_segments_one_group_per_pl) {
  for (const Row& row : Rows()) {
    TJGdata d;
    row.fill(d);
    const Lines lines = WriteKeeping(d);
    TJGdata back;
    back.OpenTempText(Joined(d), rtl::TextEncoding::Utf8);
    EXPECT_EQ(DrawableSegments(back), DrawableSegments(d)) << row.what;
    // The count is taken from the "pl" lines and not from the source, because one source group may
    // be written as several: the one with a colour change gives two.
    EXPECT_EQ(GroupsIn(back), static_cast<size_t>(std::count(lines.begin(), lines.end(), "pl")))
        << row.what;
  }
}

// Only the segments change places: the other elements keep the order and the lines S_EntAll gives
// them.
TEST(entall_curves_test, without_curve_groups_the_bytes_are_those_of_entall) {
  // Both stores are filled by the same function, with no line in a group, so a difference can come
  // only from the two ways of writing.
  const auto fill = [](TJGdata& d) {
    PutLine(d, Plain(), 0, 0, 1, 0);
    PutText(d, Red(), u"A");
    PutCircle(d, Red(), 0, 0, 1);
    PutPoint(d, Plain());
    PutDim(d, Plain());
    PutLine(d, Attr(1, 2, 3, 4, 5, 3), 0, 0, 2, 0);
  };
  TJGdata all;
  fill(all);
  PrepareForWriting(all);
  all.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  TJGdata keeping;
  fill(keeping);
  EXPECT_EQ(WriteKeeping(keeping), Queued(all));
}

TEST(entall_curves_test, overrides_apply_and_make_segments_alike) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 1, 0, 1);
  PutLine(d, Red(), 0, 0, 2, 0, 1);
  PrepareForWriting(d);
  // The second segment is red and would start a new "pl" after "lc7". With the colour forced to 8
  // both are written alike and stay in one group, so the split must go by the attributes after
  // overrides.
  TEntOverrides o;
  o.Col = 8;
  d.S_EntAllCurves(o);
  EXPECT_EQ(Queued(d), (Lines{"lg1", "ly2", "lc8", "lt4", "lw5", "pl", "0 0 1 0", "0 0 2 0", "ly2"}));
}

TEST(entall_curves_test, bz_first) {
  TJGdata d;
  PutLine(d, Plain(), 0, 0, 1, 0, 1);
  PrepareForWriting(d);
  // "bz" comes once, ahead of the first attribute lines, and not inside the group.
  d.Zusun = true;
  d.S_EntAllCurves();
  EXPECT_EQ(Queued(d), (Lines{"bz", "lg1", "ly2", "lc3", "lt4", "lw5", "pl", "0 0 1 0", "ly2"}));
}

// Escape is asked before every hundredth entry, as in S_EntAll; a stop discards the whole queue
// ("hd" queued before included), and no group is ended after it.
TEST(entall_curves_test, escape_discards_the_whole_queue) {
  // downFrom is the poll, counted from 1, at which Escape is first seen as down; 0 means it never
  // is.
  struct EscapeRow {
    int32_t downFrom;
    Lines expected;
  };
  for (const EscapeRow& row : std::vector<EscapeRow>{
           {0, {"hd", "lg1", "ly2", "lc3", "lt4", "lw5", "pl", "0 0 1 0", "0 0 2 0", "ly2",
                "ci 0 0 1"}},  // never: the group at its first segment, then the circles
           {1, {"lg1", "ly2"}},  // before the first entry: only the restoring lines
           {2, {}},  // at entry 100, after the group: nothing stays, and no group is ended
       }) {
    TJGdata d;
    // The group's segment is entry 0, the circles are entries 1 to 100 and the second segment is
    // entry 101. The poll at entry 100 thus finds the group already written whole, with its last
    // segment taken from beyond the stopping point.
    PutLine(d, Plain(), 0, 0, 1, 0, 1);
    for (int k = 0; k < 100; ++k) PutCircle(d, Plain(), 0, 0, 1);
    PutLine(d, Plain(), 0, 0, 2, 0, 1);
    PrepareForWriting(d);
    d.SendMem(u"hd");
    ScriptedEscape escape(d, row.downFrom);
    d.S_EntAllCurves();
    Lines expected = row.expected;
    // The row lists one circle to stay readable; the other 99 of the 100 are added here.
    if (row.downFrom == 0) expected.insert(expected.end(), 99, "ci 0 0 1");
    EXPECT_EQ(Queued(d), expected) << "down from poll " << row.downFrom;
  }
}

}  // namespace
