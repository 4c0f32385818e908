// The command queue: growth, discarding, the reset that opens the writing phase, and the two
// free-form commands.
#include <gtest/gtest.h>

#include <string>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "support/JGdataProbe.h"
#include "writer/QueuedLines.h"

namespace {

// The number makes each queued line distinct, so a lost, swapped or overwritten line shows up in a
// comparison.
std::u16string Numbered(int32_t k) { return u"line " + IntToText(k); }

// Both ends are included: from 2 to 999 queues 998 lines, and a range whose end lies below its
// start queues none.
void QueueNumbered(TJGdata& d, int32_t from, int32_t to) {
  for (int32_t k = from; k <= to; ++k) d.SendMem(Numbered(k));
}

}  // namespace

TEST(queue_test, keeps_every_line_while_it_grows) {
  TJGdata d;
  EXPECT_EQ(d.t_Mem.size(), 0u);
  int32_t queued = 0;
  for (const int32_t count : {1, 999, 1000, 1001, 2000, 2001, 2500}) {
    QueueNumbered(d, queued + 1, count);
    queued = count;
    EXPECT_EQ(d.t_MemN, count);
    // The vector may hold spare room beyond the queued lines, so its size is only a lower bound;
    // t_MemN is the exact number.
    EXPECT_GE(d.t_Mem.size(), static_cast<size_t>(count)) << "after " << count << " lines";
  }
  // Growing keeps what was there.
  for (int32_t k : {1, 1000, 1001, 2001, 2500}) {
    EXPECT_EQ(d.t_Mem[static_cast<size_t>(k) - 1], Numbered(k));
  }
}

TEST(queue_test, lines_are_stored_unchanged_and_in_order) {
  TJGdata d;
  // An empty line, an unbalanced quote, outer blanks and a lone "#" must all pass through without
  // trimming, escaping or special treatment.
  const Lines lines = {u"", u"ch 0 0 1 0 \"say \"hi\"", u"  blanks  ", u"\u65E5\u672C", u"#"};
  for (const std::u16string& line : lines) d.SendMem(line);
  EXPECT_EQ(Queued(d), lines);
}

TEST(queue_test, a_line_reads_back_unchanged_in_either_encoding) {
  // Characters that code page 932 cannot hold (an emoji, a lone surrogate) are kept as given; only
  // the file gets the code page's stand-ins.
  const Lines lines = {u"hd", u"ch 0 0 1 0 \"A\U0001F600B", std::u16string(1, u'\xD800'),
                       std::u16string(200, u'x'), u"ly\u30EC"};
  for (const bool utf8 : {false, true}) {
    TJGdata d;
    d.MojiCode = utf8;
    // Passing a temporary keeps the expected lines untouched for the comparisons below.
    for (const std::u16string& line : lines) d.SendMem(std::u16string(line));
    EXPECT_EQ(Queued(d), lines) << (utf8 ? "utf-8" : "ansi");
    // These two look into the storage itself, past the helper that collects the lines.
    EXPECT_EQ(d.t_Mem[1], lines[1]);
    EXPECT_EQ(d.t_Mem[3], lines[3]);
  }
}

TEST(queue_test, stop_discards_every_line_and_releases_the_queue) {
  TJGdata d;
  QueueNumbered(d, 1, 1500);
  d.StopJwwGaibu();
  EXPECT_EQ(d.t_MemN, 0);
  // Setting the count to 0 is not enough: the vector must be emptied as well.
  EXPECT_EQ(d.t_Mem.size(), 0u);

  d.SendMem(u"a");
  d.SendMem(u"b");
  d.SendMem(u"c");
  EXPECT_EQ(Queued(d), (Lines{u"a", u"b", u"c"}));
}

TEST(queue_test, stop_keeps_the_last_written_attributes) {
  TJGdata d;
  d.S_Init();
  d.S_LGrp(3);
  d.S_Col(5, 0);
  d.StopJwwGaibu();
  // Repeating the values written before the stop queues nothing, although the lines that carried
  // them were discarded.
  d.S_LGrp(3);
  d.S_Col(5, 0);
  EXPECT_EQ(Queued(d), Lines{});
  // A changed value does get queued, which shows that the silence above came from equal values and
  // not from a dead queue.
  d.S_LGrp(4);
  EXPECT_EQ(Queued(d), Lines{u"lg4"});
}

TEST(queue_test, init_forces_every_attribute_and_resets_the_last_written_values) {
  TJGdata d;
  TJGdataProbe p{d};
  // All flags start false and the values below differ from their reset values, so a member that
  // S_Init leaves out cannot pass by chance. The values also differ from one another, which
  // exposes a mix-up between members.
  p.FlgLGrp() = p.FlgLay() = p.FlgCol() = p.FlgLtp() = p.FlgWid() = false;
  p.FlgMjs() = p.FlgMbs() = p.FlgFont() = p.FlgPCol() = p.FlgSCol() = false;
  p.LGrp() = 7;
  p.Lay() = 8;
  p.Col() = 9;
  p.Ltp() = 10;
  p.Wid() = 11;
  p.Mjs() = 12;
  p.MjsW() = 13;
  p.MjsH() = 14;
  p.MjsD() = 15;
  p.MjsC() = 16;
  p.Mbs() = 17;
  p.Font() = u"<Arial>";
  p.PtCol() = 18;
  p.SlCol() = 19;
  p.IPNo() = 20;
  p.Attr() = 21;
  p.CrvNo() = 22;

  d.S_Init();

  for (bool flag : {p.FlgLGrp(), p.FlgLay(), p.FlgCol(), p.FlgLtp(), p.FlgWid(), p.FlgMjs(),
                    p.FlgMbs(), p.FlgFont(), p.FlgPCol(), p.FlgSCol()}) {
    EXPECT_TRUE(flag);
  }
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
  EXPECT_EQ(p.Font(), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(p.PtCol(), 1);
  EXPECT_EQ(p.SlCol(), 0);
  // What belongs to the reader stays.
  EXPECT_EQ(p.IPNo(), 20);
  EXPECT_EQ(p.Attr(), 21);
  EXPECT_EQ(p.CrvNo(), 22);
}

TEST(queue_test, init_leaves_the_queue_and_what_was_read) {
  TJGdata d;
  d.SendMem(u"hd");
  d.CurCol = 5;
  d.CurWid = 40;
  d.CurFont = u"<Arial>";
  d.WidF = true;
  d.S_Init();
  // The line queued before S_Init must survive it: the reset covers the record of written
  // attributes, not the queue.
  EXPECT_EQ(Queued(d), Lines{u"hd"});
  EXPECT_EQ(d.CurCol, 5);
  EXPECT_EQ(d.CurWid, 40);
  EXPECT_EQ(d.CurFont, u"<Arial>");
  EXPECT_TRUE(d.WidF);
}

TEST(queue_test, comment_is_h_hash_and_the_text_as_given) {
  struct Row {
    std::u16string text;
    std::u16string line;
  };
  const Row rows[] = {
      {u"", u"h#"},
      {u"made by k805", u"h#made by k805"},
      {u" padded ", u"h# padded "},
      {u"\"quoted", u"h#\"quoted"},
      {u"\u65E5\u672C", u"h#\u65E5\u672C"},
  };
  for (const Row& row : rows) {
    TJGdata d;
    // The text follows "h#" directly, without a separator or trimming, and an empty text still
    // queues a line.
    d.S_Comment(row.text);
    EXPECT_EQ(Queued(d), Lines{row.line});
  }
}

TEST(queue_test, area_line_holds_the_four_area_values) {
  struct Row {
    double x1, y1, x2, y2;
    std::u16string line;
  };
  // The last row fixes the number format: 1e20 becomes "1E20" without a plus sign, and a third is
  // cut to 15 digits.
  const Row rows[] = {
      {0, 0, 0, 0, u"hn 0 0 0 0"},
      {0, 0, 420, 297, u"hn 0 0 420 297"},
      {-1.5, 0.125, 1e20, 1.0 / 3.0, u"hn -1.5 0.125 1E20 0.333333333333333"},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.AreaX1 = row.x1;
    d.AreaY1 = row.y1;
    d.AreaX2 = row.x2;
    d.AreaY2 = row.y2;
    d.S_Area();
    EXPECT_EQ(Queued(d), Lines{row.line});
  }
}

TEST(queue_test, area_is_queued_on_every_call) {
  TJGdata d;
  d.S_Init();
  // Unlike a repeated layer group or colour, an unchanged area is not suppressed.
  d.S_Area();
  d.S_Area();
  EXPECT_EQ(Queued(d), (Lines{u"hn 0 0 0 0", u"hn 0 0 0 0"}));
}
