// The attribute commands: which line each queues, and when a repeat is suppressed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "support/AttributeRules.h"
#include "support/JGdataProbe.h"
#include "writer/QueuedLines.h"

namespace {

// Checks what attribute calls leave in a store's command queue. Some cases run a script of steps
// on one store, where what earlier steps recorded decides whether a later call adds a line or is
// suppressed as a repeat. Others build a new store for each table row, so that the line forced out
// after S_Init shows the conversion of a single value. The Cur fields and WidF are set before
// S_Init and must survive it, since the conversions fall back on them. The order of steps in a
// script is therefore part of what it expects, and inserting or moving one changes the result of
// those after it.
struct Step {
  const char* what;
  std::function<void(TJGdata&)> call;
  Lines lines;  // what this step must add to the queue
};

// Runs the steps in turn on one store; each must queue exactly its lines.
void RunScript(TJGdata& d, const std::vector<Step>& steps) {
  // A mismatch does not stop the loop, so later steps run on whatever state the failed one left.
  // When several steps of a script fail, the first message is the one to read.
  for (const Step& step : steps) {
    // QueuedBy counts from the queue's length before the call, so lines of earlier steps are not
    // compared again. An empty list in a step therefore means that the call must add nothing.
    EXPECT_EQ(QueuedBy(d, [&] { step.call(d); }), step.lines) << step.what;
  }
}

// A store in its writing phase, as the run sequence leaves it before the first command.
void RunAfterInit(const std::vector<Step>& steps) {
  // No Cur field is set here. A script that needs a fallback value builds its own store, sets the
  // field, calls S_Init and then uses RunScript directly.
  TJGdata d;
  d.S_Init();
  RunScript(d, steps);
}

}  // namespace

// Layer group 0 equals the value that S_Init leaves, so a plain comparison would suppress it. The
// force left by S_Init lets it out once, and the repeat shows that the first line used that force
// up.
TEST(attribute_test, layer_group_is_forced_once_after_init) {
  RunAfterInit({
      {"first lg0, although 0 is the reset value", [](TJGdata& g) { g.S_LGrp(0); }, {u"lg0"}},
      {"repeat", [](TJGdata& g) { g.S_LGrp(0); }, {}},
      {"first ly0", [](TJGdata& g) { g.S_Lay(0); }, {u"ly0"}},
      {"repeat", [](TJGdata& g) { g.S_Lay(0); }, {}},
  });
}

// A group line that is really queued makes the next layer line go out even when its number has not
// changed: ly5 is written again after lg4. The suppressed second lg3 must not have this effect,
// which is why the ly5 following it adds nothing.
TEST(attribute_test, layer_group_line_forces_the_next_layer_line) {
  RunAfterInit({
      {"lg3", [](TJGdata& g) { g.S_LGrp(3); }, {u"lg3"}},
      {"ly5", [](TJGdata& g) { g.S_Lay(5); }, {u"ly5"}},
      {"lg3 again", [](TJGdata& g) { g.S_LGrp(3); }, {}},
      {"ly5 again", [](TJGdata& g) { g.S_Lay(5); }, {}},
      {"lg4", [](TJGdata& g) { g.S_LGrp(4); }, {u"lg4"}},
      {"ly5 after a new group", [](TJGdata& g) { g.S_Lay(5); }, {u"ly5"}},
      {"ly5 once more", [](TJGdata& g) { g.S_Lay(5); }, {}},
      {"ly6", [](TJGdata& g) { g.S_Lay(6); }, {u"ly6"}},
  });
}

// The number is neither limited nor masked to one digit: 16 gives "10". Negative values appear as
// their 32-bit two's complement pattern, so -16 becomes FFFFFFF0. Both commands share one store,
// and each is the first of its kind, so neither is suppressed.
TEST(attribute_test, layer_numbers_are_upper_case_hexadecimal) {
  struct Row {
    int32_t value;
    std::u16string digits;
  };
  const Row rows[] = {{0, u"0"},          {9, u"9"},          {10, u"A"},
                      {15, u"F"},         {16, u"10"},        {255, u"FF"},
                      {-1, u"FFFFFFFF"},  {-16, u"FFFFFFF0"}, {INT32_MAX, u"7FFFFFFF"},
                      {INT32_MIN, u"80000000"}};
  for (const Row& row : rows) {
    TJGdata d;
    d.S_Init();
    d.S_LGrp(row.value);
    d.S_Lay(row.value);
    EXPECT_EQ(Queued(d), (Lines{u"lg" + row.digits, u"ly" + row.digits})) << row.value;
  }
}

// In mode 1, colour 12 becomes 103, while 0 and -5 take CurCol, here 7. Modes 0 and 2 pass 12
// through, and mode 0 does so even for 0 and negative numbers.
TEST(attribute_test, colour_numbers_are_mapped_only_in_mode_1) {
  struct Row {
    int32_t col, mode;
    std::u16string line;
  };
  const Row rows[] = {
      {1, 1, u"lc1"},   {12, 1, u"lc103"}, {0, 1, u"lc7"},   {-5, 1, u"lc7"}, {12, 0, u"lc12"},
      {0, 0, u"lc0"},   {10, 0, u"lc10"},  {-2, 0, u"lc-2"}, {12, 2, u"lc12"},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.CurCol = 7;
    d.S_Init();
    d.S_Col(row.col, row.mode);
    EXPECT_EQ(Queued(d), Lines{row.line}) << row.col << ", mode " << row.mode;
  }
}

// The store remembers the number as written, not as given. Colour 12 in mode 1 is recorded as 103,
// so an unmapped 103 is a repeat, whereas an unmapped 12 differs from it and is queued.
TEST(attribute_test, colour_is_compared_after_mapping) {
  RunAfterInit({
      {"lc1 forced", [](TJGdata& g) { g.S_Col(1, 0); }, {u"lc1"}},
      {"repeat", [](TJGdata& g) { g.S_Col(1, 0); }, {}},
      {"12 mapped to 103", [](TJGdata& g) { g.S_Col(12, 1); }, {u"lc103"}},
      {"103 unmapped is the same", [](TJGdata& g) { g.S_Col(103, 0); }, {}},
      {"12 unmapped differs", [](TJGdata& g) { g.S_Col(12, 0); }, {u"lc12"}},
  });
}

TEST(attribute_test, colour_and_line_type_mappings) {
  TJGdata d;
  TJGdataProbe p{d};
  // Colour 15 and line type 12 would themselves change if mapped, to 106 and 13 by the steps seen
  // in the rows. Getting them back unchanged proves that the fallback skips the mapping.
  d.CurCol = 15;  // returned as it is, not mapped again
  d.CurLtp = 12;
  struct Row {
    int32_t in, colour, lineType;
  };
  // The rows sit on the edges of the ranges. Colours 1 to 9 stay, and from 10 on 91 is added, so
  // 10 gives 101 and 25 gives 116. Line types rise by 1 from 10 to 18 and by 12 from 19 on, so 18
  // gives 19 but 19 gives 31. INT32_MAX comes back unchanged, because adding to it would overflow.
  const Row rows[] = {
      {INT32_MIN, 15, 12}, {-1, 15, 12}, {0, 15, 12},   {1, 1, 1},     {9, 9, 9},
      {10, 101, 11},       {11, 102, 12}, {18, 109, 19}, {19, 110, 31}, {20, 111, 32},
      {25, 116, 37},
      // No colour or line type comes near; the mapping must not overflow.
      {INT32_MAX, INT32_MAX, INT32_MAX},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(p.GetColorNo(row.in), row.colour) << row.in;
    EXPECT_EQ(p.GetLtpNo(row.in), row.lineType) << row.in;
  }
}

// Mode 1 maps 18 to 19 and 19 to 31 and replaces 0 by CurLtp, here 4. Mode 0 writes the number as
// it stands, even a negative one.
TEST(attribute_test, line_type_lines) {
  struct Row {
    int32_t ltp, mode;
    std::u16string line;
  };
  const Row rows[] = {{18, 1, u"lt19"}, {19, 1, u"lt31"}, {9, 1, u"lt9"},
                      {0, 1, u"lt4"},   {18, 0, u"lt18"}, {-3, 0, u"lt-3"}};
  for (const Row& row : rows) {
    TJGdata d;
    d.CurLtp = 4;
    d.S_Init();
    d.S_Ltp(row.ltp, row.mode);
    EXPECT_EQ(Queued(d), Lines{row.line}) << row.ltp << ", mode " << row.mode;
  }
  // The repeat uses the other mode on purpose. Line type 1 maps to itself, so the mapped number
  // equals the recorded one and nothing is queued.
  RunAfterInit({
      {"lt1 forced", [](TJGdata& g) { g.S_Ltp(1, 0); }, {u"lt1"}},
      {"repeat", [](TJGdata& g) { g.S_Ltp(1, 1); }, {}},
      {"lt2", [](TJGdata& g) { g.S_Ltp(2, 0); }, {u"lt2"}},
  });
}

// WidF is left at its default here, and without it not even the first width after S_Init is
// queued. The other width tests set WidF to true before S_Init for this reason.
TEST(attribute_test, width_is_never_written_without_a_width_line_in_the_hosts_file) {
  TJGdata d;
  d.S_Init();
  for (int32_t wid : {0, 5, -1, 30001}) d.S_Wid(wid);
  EXPECT_EQ(Queued(d), Lines{});
}

// The same rows as the adders' (AddersTest.cpp): a command writes what an adder stores. Each
// command follows S_Init, so its first line is forced out whatever the value.
TEST(attribute_test, commands_write_what_the_shared_attribute_rules_give) {
  using namespace attribute_rules;
  // The setup runs before S_Init, so a row that falls back on CurWid or CurFont holds only if the
  // reset leaves those fields alone. A new store for each call keeps one row's recorded value from
  // suppressing the next row's line.
  const auto after_init = [](auto&& setup, auto&& call) {
    TJGdata d;
    setup(d);
    d.S_Init();
    call(d);
    return Queued(d);
  };
  const auto nothing = [](TJGdata&) {};
  for (const WidthRow& row : Widths) {
    const auto setup = [&](TJGdata& d) {
      d.WidF = true;
      d.CurWid = row.curWid;
    };
    EXPECT_EQ(after_init(setup, [&](TJGdata& d) { d.S_Wid(row.wid); }),
              Lines{u"lw" + IntToText(row.expected)})
        << "S_Wid(" << row.wid << "), first " << row.curWid;
  }
  for (const IntRow& row : Mbs) {
    EXPECT_EQ(after_init(nothing, [&](TJGdata& d) { d.S_Mbs(row.given); }),
              Lines{u"cc" + IntToText(row.expected)})
        << "S_Mbs(" << row.given << ")";
  }
  for (const IntRow& row : SolidColours) {
    EXPECT_EQ(after_init(nothing, [&](TJGdata& d) { d.S_SCol(row.given); }),
              Lines{u"lc10 " + IntToText(row.expected)})
        << "S_SCol(" << row.given << ")";
  }
  for (const RgbRow& row : SolidRgb) {
    EXPECT_EQ(after_init(nothing, [&](TJGdata& d) { d.S_SColRGB(row.r, row.g, row.b); }),
              Lines{u"lc10 " + IntToText(row.expected)})
        << row.r << ", " << row.g << ", " << row.b;
  }
  // Unlike the commands above, a mark value can queue several lines or none, so the expected side
  // is a whole list from MarkLines rather than one line.
  for (const IntRow& row : Marks) {
    EXPECT_EQ(after_init(nothing, [&](TJGdata& d) { d.S_Attr(row.given); }), MarkLines(row.expected))
        << "S_Attr(" << row.given << ")";
  }
  // The font line has a single quote before the dollar sign and no closing one, so the expected
  // name simply ends the line.
  for (const FontRow& row : Fonts) {
    const auto setup = [](TJGdata& d) { d.CurFont = u"<cur>"; };
    EXPECT_EQ(after_init(setup, [&](TJGdata& d) { d.S_Font(row.given); }),
              Lines{u"cn\"$" + row.expected});
  }
}

// Widths from 0 to 30000 are kept. Only -1 stands for CurWid; -2 and INT32_MIN give 0, as does
// 30001. The fallback is range-checked too, but is not looked up a second time: -1 gives 0 both
// with CurWid 40000 and with CurWid -1.
TEST(attribute_test, width_values_are_normalised) {
  struct Row {
    int32_t curWid, wid;
    std::u16string line;
  };
  const Row rows[] = {
      {50, -1, u"lw50"},   {0, 30001, u"lw0"},    {0, 30000, u"lw30000"}, {0, 0, u"lw0"},
      {0, -2, u"lw0"},     {0, INT32_MIN, u"lw0"}, {40000, -1, u"lw0"},    {-1, -1, u"lw0"},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.WidF = true;
    d.CurWid = row.curWid;
    d.S_Init();
    d.S_Wid(row.wid);
    EXPECT_EQ(Queued(d), Lines{row.line}) << row.wid << " with CurWid " << row.curWid;
  }
}

// The width is recorded after normalising. With CurWid 25, -1 is written and remembered as 25, so
// an explicit 25 is a repeat. In the same way 30001 is remembered as 0, and -7 then adds nothing.
TEST(attribute_test, width_is_compared_after_normalising) {
  TJGdata d;
  d.WidF = true;
  d.CurWid = 25;
  d.S_Init();
  RunScript(d, {
                   {"lw5", [](TJGdata& g) { g.S_Wid(5); }, {u"lw5"}},
                   {"repeat", [](TJGdata& g) { g.S_Wid(5); }, {}},
                   {"-1 stands for 25", [](TJGdata& g) { g.S_Wid(-1); }, {u"lw25"}},
                   {"25", [](TJGdata& g) { g.S_Wid(25); }, {}},
                   {"30001 is 0", [](TJGdata& g) { g.S_Wid(30001); }, {u"lw0"}},
                   {"-7 is 0 as well", [](TJGdata& g) { g.S_Wid(-7); }, {}},
               });
}

// For a numbered style only the number takes part in the comparison, so cn3 with other sizes and
// another colour is still a repeat.
TEST(attribute_test, text_style_number_ignores_the_sizes) {
  TJGdata d;
  TJGdataProbe p{d};
  d.S_Init();
  RunScript(d, {
                   {"cn1 forced", [](TJGdata& g) { g.S_Mjs(1, 9, 9, 9, 9, 0); }, {u"cn1"}},
                   {"cn3", [](TJGdata& g) { g.S_Mjs(3, 1, 1, 1, 1, 0); }, {u"cn3"}},
                   {"cn3, other sizes", [](TJGdata& g) { g.S_Mjs(3, 5, 6, 7, 2, 0); }, {}},
               });
  // The sizes of a numbered style are the host's: not remembered.
  EXPECT_EQ(p.MjsW(), 2.0);
  // The last call passed width 5 and colour 2, yet the fields still hold 2 and 1, the values from
  // the reset. If a numbered style stored its arguments, a later free form with the same sizes
  // could be taken for a repeat.
  EXPECT_EQ(p.MjsC(), 1);
}

// A free form is compared by its style number, its three sizes and its mapped colour, and a change
// in any one of them writes the whole line again. The doubles are compared exactly: 3 + 1e-15 is a
// different double from 3 although both print as "3", so the same text is queued twice. After cn2
// the unchanged free form must go out again, because the style number in force is then 2.
TEST(attribute_test, free_text_style_compares_sizes_and_colour_exactly) {
  RunAfterInit({
      {"free form", [](TJGdata& g) { g.S_Mjs(0, 2.5, 2.5, 0, 1, 0); }, {u"cn0 2.5 2.5 0 1"}},
      {"repeat", [](TJGdata& g) { g.S_Mjs(0, 2.5, 2.5, 0, 1, 0); }, {}},
      {"colour 2", [](TJGdata& g) { g.S_Mjs(0, 2.5, 2.5, 0, 2, 0); }, {u"cn0 2.5 2.5 0 2"}},
      {"width", [](TJGdata& g) { g.S_Mjs(0, 3, 2.5, 0, 2, 0); }, {u"cn0 3 2.5 0 2"}},
      {"height", [](TJGdata& g) { g.S_Mjs(0, 3, 4, 0, 2, 0); }, {u"cn0 3 4 0 2"}},
      {"spacing", [](TJGdata& g) { g.S_Mjs(0, 3, 4, 0.5, 2, 0); }, {u"cn0 3 4 0.5 2"}},
      {"a tiny change counts", [](TJGdata& g) { g.S_Mjs(0, 3 + 1e-15, 4, 0.5, 2, 0); },
       {u"cn0 3 4 0.5 2"}},
      {"colour 12 mapped", [](TJGdata& g) { g.S_Mjs(0, 3, 4, 0.5, 12, 1); }, {u"cn0 3 4 0.5 103"}},
      {"numbered style", [](TJGdata& g) { g.S_Mjs(2, 3, 4, 0.5, 103, 0); }, {u"cn2"}},
      {"back to the same free form", [](TJGdata& g) { g.S_Mjs(0, 3, 4, 0.5, 103, 0); },
       {u"cn0 3 4 0.5 103"}},
  });
}

// These arguments equal what S_Init leaves in the store, so only the force can bring the line out.
// The repeat shows that the force lasts for one line.
TEST(attribute_test, free_text_style_is_forced_after_init) {
  RunAfterInit({
      {"the reset values", [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 1, 0); }, {u"cn0 2 2 0 1"}},
      {"repeat", [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 1, 0); }, {}},
  });
}

// Styles 0 to 10 are accepted as given, and 11 or -1 is replaced by CurMjs. If that is 0, the
// CurMjs sizes and colour replace the arguments as well: style -1 with colour 12 in mode 1 ends in
// colour 6, not 103. With style 0 given directly, the arguments 1 1 1 1 are used instead.
TEST(attribute_test, text_style_out_of_range_takes_the_first_seen_one) {
  struct Row {
    int32_t curMjs, mjs, col, mode;
    std::u16string line;
  };
  const Row rows[] = {
      // The first-seen free form replaces sizes and colour, a mapped colour too.
      {0, 11, 1, 0, u"cn0 4 5 0.5 6"},
      {0, -1, 12, 1, u"cn0 4 5 0.5 6"},
      {4, 11, 1, 0, u"cn4"},
      {12, 11, 1, 0, u"cn12"},  // the first-seen value is not range-checked
      {0, 10, 1, 0, u"cn10"},
      {0, 0, 1, 0, u"cn0 1 1 1 1"},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.CurMjs = row.curMjs;
    d.CurMjsW = 4;
    d.CurMjsH = 5;
    d.CurMjsD = 0.5;
    d.CurMjsC = 6;
    d.S_Init();
    d.S_Mjs(row.mjs, 1, 1, 1, row.col, row.mode);
    EXPECT_EQ(Queued(d), Lines{row.line}) << row.mjs << " with CurMjs " << row.curMjs;
  }
}

// The value becomes 0 before the comparison. The first 9 is recorded as 0, so a second 9 and then
// -1 are both repeats and queue nothing.
TEST(attribute_test, cc_value_outside_0_to_8_is_0) {
  RunAfterInit({
      {"9 forced as cc0", [](TJGdata& g) { g.S_Mbs(9); }, {u"cc0"}},
      {"9 again", [](TJGdata& g) { g.S_Mbs(9); }, {}},
      {"-1", [](TJGdata& g) { g.S_Mbs(-1); }, {}},
      {"8", [](TJGdata& g) { g.S_Mbs(8); }, {u"cc8"}},
      {"8 again", [](TJGdata& g) { g.S_Mbs(8); }, {}},
      {"0", [](TJGdata& g) { g.S_Mbs(0); }, {u"cc0"}},
  });
}

// An empty name and "<>" are both replaced by CurFont before the comparison, so "<>" straight
// after the empty name is a repeat. Other names are neither trimmed nor folded: a change of letter
// case alone queues a new line, and outer blanks reach the queue.
TEST(attribute_test, font_line_keeps_the_name_whole) {
  const std::u16string gothic = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";
  const std::u16string mincho = u"<\uFF2D\uFF33 \u660E\u671D>";
  TJGdata d;
  d.CurFont = mincho;
  d.S_Init();
  RunScript(d, {
                   {"the reset font, forced", [&](TJGdata& g) { g.S_Font(gothic); },
                    {u"cn\"$" + gothic}},
                   {"repeat", [&](TJGdata& g) { g.S_Font(gothic); }, {}},
                   {"empty is the first-seen font", [](TJGdata& g) { g.S_Font(u""); },
                    {u"cn\"$" + mincho}},
                   {"<> as well", [](TJGdata& g) { g.S_Font(u"<>"); }, {}},
                   {"a name", [](TJGdata& g) { g.S_Font(u"<Arial>"); }, {u"cn\"$<Arial>"}},
                   {"letter case counts", [](TJGdata& g) { g.S_Font(u"<ARIAL>"); },
                    {u"cn\"$<ARIAL>"}},
                   {"blanks are kept", [](TJGdata& g) { g.S_Font(u" <a b> "); },
                    {u"cn\"$ <a b> "}},
               });
}

// Points use the same mapping as lines, 12 to 103 and 0 to CurCol, but keep their own record.
// S_Col(0, 0) still writes lc0 after pn0, and the point colour called next is still a repeat.
TEST(attribute_test, point_colour) {
  TJGdata d;
  d.CurCol = 7;
  d.S_Init();
  RunScript(d, {
                   {"pn1 forced", [](TJGdata& g) { g.S_PCol(1, 1); }, {u"pn1"}},
                   {"repeat", [](TJGdata& g) { g.S_PCol(1, 0); }, {}},
                   {"12 mapped", [](TJGdata& g) { g.S_PCol(12, 1); }, {u"pn103"}},
                   {"0 mapped is CurCol", [](TJGdata& g) { g.S_PCol(0, 1); }, {u"pn7"}},
                   {"0 unmapped", [](TJGdata& g) { g.S_PCol(0, 0); }, {u"pn0"}},
                   {"the line colour is separate", [](TJGdata& g) { g.S_Col(0, 0); }, {u"lc0"}},
                   {"and leaves it alone", [](TJGdata& g) { g.S_PCol(0, 0); }, {}},
               });
}

// The valid range is 0 to 16777215, which is 2^24 - 1. A value outside it becomes 0 and is not
// clamped: -1 gives 0 and not the largest colour.
TEST(attribute_test, free_colour_outside_24_bits_is_0) {
  struct Row {
    int32_t col;
    std::u16string line;
  };
  const Row rows[] = {{255, u"lc10 255"},       {0, u"lc10 0"},      {16777215, u"lc10 16777215"},
                      {16777216, u"lc10 0"},    {-1, u"lc10 0"},     {INT32_MIN, u"lc10 0"}};
  for (const Row& row : rows) {
    TJGdata d;
    d.S_Init();
    d.S_SCol(row.col);
    EXPECT_EQ(Queued(d), Lines{row.line}) << row.col;
  }
}

// S_SCol records both the free colour and that colour 10 is in force, and it is suppressed only if
// both match. After lc3, the free colour 256 is still the one recorded, but colour 3 is in force,
// so the line has to be queued again.
TEST(attribute_test, free_colour_puts_colour_10_in_force) {
  RunAfterInit({
      {"lc3", [](TJGdata& g) { g.S_Col(3, 0); }, {u"lc3"}},
      {"free colour after colour 3", [](TJGdata& g) { g.S_SCol(255); }, {u"lc10 255"}},
      {"repeat", [](TJGdata& g) { g.S_SCol(255); }, {}},
      {"colour 10 is in force", [](TJGdata& g) { g.S_Col(10, 0); }, {}},
      {"another free colour", [](TJGdata& g) { g.S_SCol(256); }, {u"lc10 256"}},
      {"back to colour 3", [](TJGdata& g) { g.S_Col(3, 0); }, {u"lc3"}},
      {"the same free colour, colour 3 in force", [](TJGdata& g) { g.S_SCol(256); },
       {u"lc10 256"}},
  });
}

// The free colour 0 equals the reset value, so its first line depends on the force alone.
TEST(attribute_test, free_colour_is_forced_after_init) {
  RunAfterInit({
      {"0, the reset value", [](TJGdata& g) { g.S_SCol(0); }, {u"lc10 0"}},
      {"repeat", [](TJGdata& g) { g.S_SCol(0); }, {}},
  });
}

// A colour line clears the free colour's force flag: after "lc10" the free colour last recorded
// counts as written.
TEST(attribute_test, colour_line_clears_the_free_colour_force) {
  // Colour 10 is in force and the recorded free colour is still 0 from the reset, so S_SCol(0)
  // finds nothing to change. The value 5 differs from the record and is written.
  RunAfterInit({
      {"lc10", [](TJGdata& g) { g.S_Col(10, 0); }, {u"lc10"}},
      {"the reset free colour", [](TJGdata& g) { g.S_SCol(0); }, {}},
      {"another free colour", [](TJGdata& g) { g.S_SCol(5); }, {u"lc10 5"}},
  });
}

// The number is r + 256 g + 65536 b. A component outside 0 to 255 becomes 0 by itself and leaves
// the others alone: 0, 300, 1 gives 65536, and -1, 2, -1 gives 512.
TEST(attribute_test, free_colour_from_components) {
  struct Row {
    int32_t r, g, b;
    std::u16string line;
  };
  const Row rows[] = {
      {255, 0, 0, u"lc10 255"},   {0, 0, 255, u"lc10 16711680"}, {255, 255, 255, u"lc10 16777215"},
      {300, 0, 0, u"lc10 0"},     {0, 300, 1, u"lc10 65536"},    {-1, 2, -1, u"lc10 512"},
      {INT32_MAX, INT32_MIN, 3, u"lc10 196608"},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.S_Init();
    d.S_SColRGB(row.r, row.g, row.b);
    EXPECT_EQ(Queued(d), Lines{row.line}) << row.r << ", " << row.g << ", " << row.b;
  }
}

// Queued the same line as S_SCol, it keeps the same account of the colour in force.
TEST(attribute_test, free_colour_from_components_puts_colour_10_in_force) {
  // Both ways of giving a free colour share one record. Red from components is recorded as 255
  // with colour 10 in force, so S_SCol(255) and S_Col(10, 0) add nothing after it.
  RunAfterInit({
      {"lc3", [](TJGdata& g) { g.S_Col(3, 0); }, {u"lc3"}},
      {"red", [](TJGdata& g) { g.S_SColRGB(255, 0, 0); }, {u"lc10 255"}},
      {"colour 3 again", [](TJGdata& g) { g.S_Col(3, 0); }, {u"lc3"}},
      {"red after colour 3", [](TJGdata& g) { g.S_SColRGB(255, 0, 0); }, {u"lc10 255"}},
      {"repeat", [](TJGdata& g) { g.S_SColRGB(255, 0, 0); }, {}},
      {"the same value in one number", [](TJGdata& g) { g.S_SCol(255); }, {}},
      {"colour 10 is in force", [](TJGdata& g) { g.S_Col(10, 0); }, {}},
  });
}

TEST(attribute_test, attribute_marks_from_bits) {
  struct Row {
    int32_t att;
    Lines lines;
  };
  // Bits 1, 2, 4 and 8 give z1 to z4, and bit 16 gives z5, which takes the place of z4: 24 queues
  // z5 alone, and 31 has no z4. Higher bits are ignored, so 32 gives nothing and -1, with all bits
  // set, gives the same as 31.
  const Row rows[] = {
      {0, {}},
      {1, {u"z1"}},
      {2, {u"z2"}},
      {4, {u"z3"}},
      {8, {u"z4"}},
      {16, {u"z5"}},
      {24, {u"z5"}},
      {15, {u"z1", u"z2", u"z3", u"z4"}},
      {31, {u"z1", u"z2", u"z3", u"z5"}},
      {32, {}},
      {-1, {u"z1", u"z2", u"z3", u"z5"}},
  };
  for (const Row& row : rows) {
    TJGdata d;
    d.S_Init();
    d.S_Attr(row.att);
    EXPECT_EQ(Queued(d), row.lines) << row.att;
  }
}

// Marks have no remembered value to compare with, so the same call queues its line each time.
TEST(attribute_test, attribute_marks_are_never_suppressed) {
  RunAfterInit({
      {"z1", [](TJGdata& g) { g.S_Attr(1); }, {u"z1"}},
      {"z1 again", [](TJGdata& g) { g.S_Attr(1); }, {u"z1"}},
  });
}

// Each of the five arguments switches the mark at its own position, and its value is not read as
// bits: 2 in first place gives z1, not z2. Any number other than 0 counts as set, -1 included. As
// with the bits, z5 suppresses z4.
TEST(attribute_test, attribute_marks_from_flags_and_numbers) {
  RunAfterInit({
      {"flags", [](TJGdata& g) { g.S_Attr(true, false, true, true, false); },
       {u"z1", u"z3", u"z4"}},
      {"z5 leaves out z4", [](TJGdata& g) { g.S_Attr(false, true, false, true, true); },
       {u"z2", u"z5"}},
      {"no flag", [](TJGdata& g) { g.S_Attr(false, false, false, false, false); }, {}},
      {"numbers: not 0 is set",
       [](TJGdata& g) { g.S_Attr(int32_t{2}, int32_t{0}, int32_t{-1}, int32_t{7}, int32_t{0}); },
       {u"z1", u"z3", u"z4"}},
      {"numbers with z5",
       [](TJGdata& g) { g.S_Attr(int32_t{0}, int32_t{0}, int32_t{0}, int32_t{1}, int32_t{9}); },
       {u"z5"}},
  });
}
