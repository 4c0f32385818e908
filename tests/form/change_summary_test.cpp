// What the status line's tooltip says OK will do, and the tab's tooltip: texts made without a
// window, from drawings as the host writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/ChangeSummary.h"
#include "form/OpenNotes.h"
#include "form/TabHint.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"

namespace {

// Google Test prints narrow strings, so expected and actual texts are turned into UTF-8 to keep
// the Japanese readable in a failure message.
std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

// Returns an AssertionResult rather than a bool, so that a failing EXPECT_TRUE prints both
// tooltips in full, each under its own heading. The texts run over many lines and are easier to
// compare that way.
testing::AssertionResult SameText(const std::u16string& actual, const std::u16string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\n  actual:\n" << Utf8(actual) << "\n  expected:\n"
                                     << Utf8(expected);
}

// One line on each of `layers` cells, from group 0 layer 0 on, each of width 5.
std::string LinesOnLayers(int layers) {
  // One digit names the group and one the layer, so `layers` must not exceed 256: k / 16 would
  // then run past the sixteen digits.
  const char* const hex = "0123456789ABCDEF";
  std::string text = "lw5\n";
  for (int k = 0; k < layers; ++k) {
    // k counts through the layers of a group before the next group: k = 18 gives "lg1" and "ly2".
    // The single "lw5" at the top holds for all the lines, as no other width line follows.
    text += std::string("lg") + hex[k / 16] + "\nly" + hex[k % 16] + "\n0 0 1 0\n";
  }
  return text;
}

// Two lines of width 5 on group 1 layer 2; one of width 13 on group 3 layer A.
const std::string TwoLayers = "lw5\nlg1\nly2\n0 0 1 0\n0 0 2 0\nlg3\nlyA\nlw13\n0 0 3 0\n";
// Lines as the host writes them without REM #zw: no "lw" line at all.
const std::string WithoutWidths = "lg1\nly2\n0 0 1 0\n0 0 2 0\nlg3\nlyA\n0 0 3 0\n";
// The same with three block insertions and two curve groups on group 1 layer 2.
const std::string WithBlocksAndCurves =
    TwoLayers + "BL 0 0 door\nBL 5 0 door\nBL 9 9 window\nlg1\nly2\nlw5\npl\n0 0 1 1\n1 1 2 0\n#\n"
                "pl\n0 0 5 5\n#\n";

// Cells are numbered group * 16 + layer: 18 is G1 L2, 58 is G3 LA and 255 is GF LF. Cells not
// listed keep the table's default, which leaves the widths there as they are.
TLayerTable TableOf(std::initializer_list<std::pair<size_t, int32_t>> cells) {
  TLayerTable table;
  for (const auto& [cell, width] : cells) table.lay[cell] = width;
  return table;
}

// Holds a drawing read from text and makes its tooltip the way the window would. JG is open to the
// tests, so one can alter the stored elements after reading and before asking for the text.
struct Summary {
  explicit Summary(const std::string& lines) {
    TJGdataProbe{JG}.Read(rtl::DecodeUtf8(lines));
  }
  // With the notes the window opens with on this drawing, read as the host's.
  std::u16string Text(const TLayerTable& table, const TElementKinds& kinds = {}) const {
    // Counted anew at each call, so changes a test makes to JG after the constructor show in the
    // text.
    const TLayerUsage usage(JG);
    // The facts say that the exchange file was read, and the predicate accepts any text. What the
    // notes then add comes from the drawing itself, such as the sentence about missing "lw" lines.
    const TOpenNotes notes = OpenNotes(OpenFactsOf(TExchangeRead{TExchangeState::Read, {}}, JG, u""),
                                       [](const std::u16string&) { return true; });
    return ChangeSummaryText(usage, TLayerNames(JG), table, kinds, CountWriteBackLosses(JG),
                             notes.Tooltip);
  }
  // The same with the curve groups kept.
  std::u16string Kept(const TLayerTable& table) const {
    // As in Text, but points stay unchecked, and the plan of the curve groups is counted against
    // the same table that the text describes. The table has to go into both, since its widths
    // decide whether a group stays whole.
    const TLayerUsage usage(JG);
    const TCurveGroupsBack back{TCurveGroups::KeepWhole,
                                CountKeptCurveGroups(JG, JG.PlanCurveGroups(), table, {})};
    const TOpenNotes notes = OpenNotes(OpenFactsOf(TExchangeRead{TExchangeState::Read, {}}, JG, u""),
                                       [](const std::u16string&) { return true; });
    return ChangeSummaryText(usage, TLayerNames(JG), table, {}, CountWriteBackLosses(JG),
                             notes.Tooltip, back);
  }
  TJGdata JG;
};

// The layer lines expected for a drawing from LinesOnLayers, for cells from `from` up to but not
// including `to`. Each starts with a line break, so the result can be appended to the heading.
// Cell 18 with tableWidth 25 gives "G1 L2: 1 要素（5: 1）→ 25"; a negative tableWidth stands for a
// cell that changes nothing.
std::u16string ExpectedLayerLines(int from, int to, int32_t tableWidth) {
  const char16_t* const hex = u"0123456789ABCDEF";
  std::u16string text;
  for (int k = from; k < to; ++k) {
    text += std::u16string(u"\r\nG") + hex[k / 16] + u" L" + hex[k % 16] + u": 1 要素（5: 1）→ " +
            (tableWidth < 0 ? std::u16string(u"そのまま") : rtl::DecodeUtf8(std::to_string(tableWidth)));
  }
  return text;
}

}  // namespace

TEST(change_summary_test, write_back_losses_count_block_insertions_and_curve_groups) {
  // Neither block insertions nor curve groups: both counts are zero.
  EXPECT_EQ(CountWriteBackLosses(Summary(TwoLayers).JG), TWriteBackLosses{});
  // Insertions are counted, not distinct blocks: "door" is inserted twice and "window" once, which
  // makes 3. Each "pl" up to its "#" is one curve group, whatever its number of segments.
  EXPECT_EQ(CountWriteBackLosses(Summary(WithBlocksAndCurves).JG), (TWriteBackLosses{3, 2}));
}

TEST(change_summary_test, tooltip_lists_each_used_layer_and_what_ok_does) {
  TLayerTable all25;
  all25.lay.fill(25);
  struct Row {
    const char* what;
    std::string drawing;
    TLayerTable table;
    TElementKinds kinds;
    std::u16string expected;
  };
  // The heading counts changed elements out of all those that take part. WithBlocksAndCurves has
  // two plain lines and three curve segments on G1 L2 and one line on G3 LA, so 6; width 7 in cell
  // 58 changes only the last. In the row with points checked, the line and the point of width 5
  // become 7 while the other line has 7 already: 2 of 3. With 200 layers the list stops at 32,
  // leaving 168.
  const Row rows[] = {
      {"nothing used", "lw5\n", all25, {}, u"変換する要素がありません（OK で図面は変わりません）"},
      {"only a point, points unchecked", "lw3\npt 1 1\n", all25, {},
       u"変換する要素がありません（OK で図面は変わりません）"},
      {"two layers, one changed", TwoLayers, TableOf({{18, 25}}), {},
       u"変わる要素 2 / 3\r\nG1 L2: 2 要素（5: 2）→ 25\r\nG3 LA: 1 要素（13: 1）→ そのまま"},
      {"a table that changes nothing: the drawing stays, no curve group is lost",
       WithBlocksAndCurves, TableOf({{18, 5}}), {},
       u"変わる要素 0 / 6（OK で図面は変わりません）\r\nG1 L2: 5 要素（5: 5）→ 5\r\n"
       u"G3 LA: 1 要素（13: 1）→ そのまま\r\nブロック図形 3 個：変換すると図面から消えます"},
      {"blocks and curve groups when OK writes back", WithBlocksAndCurves, TableOf({{58, 7}}), {},
       u"変わる要素 1 / 6\r\nG1 L2: 5 要素（5: 5）→ そのまま\r\nG3 LA: 1 要素（13: 1）→ 7\r\n"
       u"ブロック図形 3 個：変換すると図面から消えます\r\n"
       u"曲線 2 組は別々の線として書き戻されます（右クリックの「曲線を保つ」で保てます）"},
      {"no widths: no layer gets a width, nothing changes, the note says why", WithoutWidths,
       all25, {},
       u"変わる要素 0 / 3（OK で図面は変わりません）\r\nG1 L2: 2 要素（0: 2）\r\n"
       u"G3 LA: 1 要素（0: 1）\r\nこの選択には線幅の情報（lw の行）がありません。バッチファイルに "
       u"REM #zw があると Jw_cad が書き出します。"},
      {"no widths and blocks: both notes", WithoutWidths + "BL 0 0 door\n", all25, {},
       u"変わる要素 0 / 3（OK で図面は変わりません）\r\nG1 L2: 2 要素（0: 2）\r\n"
       u"G3 LA: 1 要素（0: 1）\r\nこの選択には線幅の情報（lw の行）がありません。バッチファイルに "
       u"REM #zw があると Jw_cad が書き出します。\r\nブロック図形 1 個：変換すると図面から消えます"},
      {"widths as the file holds them, merged kinds, points checked",
       "lw5\nlg1\nly2\n0 0 1 0\npt 1 1\nlw7\n0 0 2 0\n", TableOf({{18, 7}}), {.Points = true},
       u"変わる要素 2 / 3\r\nG1 L2: 3 要素（5: 2 / 7: 1）→ 7"},
      {"32 used layers fit", LinesOnLayers(32), all25, {},
       u"変わる要素 32 / 32" + ExpectedLayerLines(0, 32, 25)},
      {"200 used layers: 32, then the rest counted", LinesOnLayers(200), {}, {},
       u"変わる要素 0 / 200（OK で図面は変わりません）" + ExpectedLayerLines(0, 32, -1) +
           u"\r\nほか 168 レイヤ"},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(SameText(Summary(row.drawing).Text(row.table, row.kinds), row.expected))
        << row.what;
  }
}

// A group whose segments have widths 5 and 13 on one layer (the host's file cannot say so, as a
// width line ends a group; a store can): the table's width there makes them alike, -1 leaves them
// apart, so that the group comes back split.
TEST(change_summary_test, kept_curve_groups_are_counted_whole_or_split_with_the_table_applied) {
  // The added group starts with width 5, carried over from the last "lw5" in the text.
  Summary summary(WithBlocksAndCurves + "lgF\nlyF\npl\n0 0 1 0\n1 0 2 0\n#\n");
  // The last stored line is the second segment of the added group; giving it 13 leaves the first
  // segment at 5.
  summary.JG.EntLine[static_cast<size_t>(summary.JG.EntLineN) - 1].att.Wid = 13;
  // The plan is made after the width was altered and serves both counts below, so only the table
  // differs between them.
  const TJwwCurvePlan plan = summary.JG.PlanCurveGroups();
  EXPECT_EQ(CountKeptCurveGroups(summary.JG, plan, TLayerTable{}, {}), (TKeptCurveGroups{2, 1}));
  // Width 25 in cell 255 makes the 5 and the 13 alike, so the third group is whole too.
  EXPECT_EQ(CountKeptCurveGroups(summary.JG, plan, TableOf({{255, 25}}), {}),
            (TKeptCurveGroups{3, 0}));
  // Cell 255 is left alone here, so the third group still splits. Its two segments raise the total
  // from 6 to 8, of which only the line on G3 LA changes.
  EXPECT_TRUE(SameText(summary.Kept(TableOf({{58, 7}})),
                       u"変わる要素 1 / 8\r\nG1 L2: 5 要素（5: 5）→ そのまま\r\n"
                       u"G3 LA: 1 要素（13: 1）→ 7\r\nGF LF: 2 要素（5: 1 / 13: 1）→ そのまま\r\n"
                       u"ブロック図形 3 個：変換すると図面から消えます\r\n"
                       u"曲線 2 組は曲線のまま書き戻されます\r\n"
                       u"曲線 1 組は線の色などが変わる所で分かれて書き戻されます"));
}

TEST(change_summary_test, switching_the_choice_says_what_becomes_of_the_curve_groups) {
  // The default choice does not keep the curve groups, so the note gives them as separate lines.
  const TCurveGroupsBack off;
  const TCurveGroupsBack kept{TCurveGroups::KeepWhole, {2, 0}};
  EXPECT_EQ(Utf8(KeepCurvesNote(TWriteBackLosses{0, 2}, kept)), "曲線 2 組は曲線のまま書き戻されます");
  EXPECT_EQ(Utf8(KeepCurvesNote(TWriteBackLosses{0, 2}, off)),
            "曲線 2 組は別々の線として書き戻されます（右クリックの「曲線を保つ」で保てます）");
  // When some groups stay whole and others split, both sentences appear on one line, joined by
  // "｜".
  EXPECT_EQ(Utf8(KeepCurvesNote(TWriteBackLosses{0, 3}, {TCurveGroups::KeepWhole, {2, 1}})),
            "曲線 2 組は曲線のまま書き戻されます｜ 曲線 1 組は線の色などが変わる所で分かれて書き戻されます");
  // The losses decide whether there are curves at all: with none counted there, the 2 whole groups
  // in `kept` are not mentioned.
  EXPECT_EQ(Utf8(KeepCurvesNote(TWriteBackLosses{}, kept)),
            "曲線を保ちます（選ばれた要素に曲線はありません）");
  EXPECT_EQ(Utf8(KeepCurvesNote(TWriteBackLosses{}, off)),
            "曲線を保ちません（選ばれた要素に曲線はありません）");
}

TEST(change_summary_test, tab_tooltip_is_the_comment_or_says_there_is_none) {
  struct Row {
    std::u16string comment;
    std::u16string hint;
  };
  // A comment with visible characters is shown exactly as it is, outer spaces included. One made
  // only of blanks counts as none, and the ideographic space and the tab are blanks too.
  const Row rows[] = {
      {u"平面図用", u"平面図用"},
      {u" 立面図 A ", u" 立面図 A "},
      {u"", u"（コメントなし）"},
      {u"　 \t", u"（コメントなし）"},
  };
  for (const Row& row : rows) {
    TLayerTable table;
    table.Comment = row.comment;
    EXPECT_EQ(Utf8(TabHintText(table)), Utf8(row.hint)) << Utf8(row.comment);
  }
}
