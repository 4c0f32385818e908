// The drawing's layer names as the window and its tooltips show them: tidied for the screen, per
// group, and shortened only after the widths when the status line is too long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/LayerNames.h"
#include "converter/LayerUsage.h"
#include "form/ChangeSummary.h"
#include "form/UsageText.h"
#include "platform/rtl/Encoding.h"
#include "support/JGdataProbe.h"

namespace {

std::string Utf8(const std::u16string& text) { return rtl::EncodeUtf8(text); }

testing::AssertionResult SameText(const std::u16string& actual, const std::u16string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\n  actual:   " << Utf8(actual)
                                     << "\n  expected: " << Utf8(expected);
}

// Group 1 "平面図" with layer 3 "壁" (six lines: four of 13, two of 25) and layer 4 unnamed (one
// line), group 2 unnamed with layer 3 "柱" (one line), group 5 with neither name (one line).
constexpr char16_t NamedDrawing[] =
    u"lg1 2\nlgn平面図\nly3 1\nlyn壁\nly4\nlg2\nly3\nlyn柱\n"
    u"lg1\nly3\nlw13\n0 0 1 0\n0 0 2 0\n0 0 3 0\n0 0 4 0\nlw25\n0 0 5 0\n0 0 6 0\n"
    u"ly4\n0 0 7 0\nlg2\nly3\n0 0 8 0\nlg5\nly0\n0 0 9 0\n";

struct Drawing {
  explicit Drawing(std::u16string_view lines) : usage(Read(JG, lines)), names(JG) {}
  static const TJGdata& Read(TJGdata& JG, std::u16string_view lines) {
    TJGdataProbe{JG}.Read(lines);
    return JG;
  }
  TJGdata JG;
  TLayerUsage usage;
  TLayerNames names;
};

TLayerTable AllTo(int32_t width) {
  TLayerTable table;
  table.lay.fill(width);
  return table;
}

bool Everything(const std::u16string&) { return true; }

}  // namespace

TEST(layer_names_test, a_name_is_shown_tidied) {
  const std::u16string long200(200, u'名');
  const std::u16string house = u"\U0001F3E0";  // two UTF-16 units, one character
  std::u16string houses64, houses65;
  for (int k = 0; k < 64; ++k) houses64 += house;
  houses65 = houses64 + house;
  struct Row {
    std::u16string name, shown;
  };
  const Row rows[] = {
      {u"壁", u"壁"},
      {u"  壁  ", u"壁"},
      {u"\u3000通り芯\u3000", u"通り芯"},  // the ideographic blank too
      {u"通り 芯", u"通り 芯"},             // blanks inside stay
      {u"", u""},
      {u"   ", u""},
      {u"a\x01\x1F\x7F\u0085b", u"ab"},    // control characters of both ranges go
      {u"\t壁\r\n", u"壁"},
      {long200, std::u16string(64, u'名')},
      {std::u16string(63, u'a') + u" b", std::u16string(63, u'a')},  // cut, then trimmed again
      {houses65, houses64},                 // characters, not UTF-16 units
  };
  for (const Row& row : rows) EXPECT_TRUE(SameText(ShownLayerName(row.name), row.shown));
  EXPECT_TRUE(SameText(ShortenedName(u"通り芯", 3), u"通り芯"));
  EXPECT_TRUE(SameText(ShortenedName(u"通り芯", 2), u"通り…"));
  EXPECT_TRUE(SameText(ShortenedName(house + house, 1), house + u"…"));
}

TEST(layer_names_test, each_cell_is_titled_by_its_own_group_and_layer) {
  const Drawing d(NamedDrawing);
  EXPECT_TRUE(d.names.Any());
  struct Row {
    TLayerCell cell;
    std::u16string title;
  };
  const Row rows[] = {
      {{1, 3}, u"G1 平面図 / L3 壁"},
      {{1, 4}, u"G1 平面図 / L4"},  // an unnamed layer of a named group
      {{2, 3}, u"G2 / L3 柱"},      // group 2 layer 3 has its own name
      {{3, 3}, u"G3 L3"},           // neither: as always
      {{5, 0}, u"G5 L0"},
      {{1, 16}, u"G1 L10"},         // off the table: no name looked up, the number as it is
  };
  for (const Row& row : rows) EXPECT_TRUE(SameText(d.names.CellTitle(row.cell), row.title));
  EXPECT_TRUE(SameText(d.names.CellTitle({1, 3}, 2), u"G1 平面… / L3 壁"));
  EXPECT_FALSE(TLayerNames{}.Any());
  EXPECT_FALSE(Drawing(u"lg1\nlgn  \nlyn\n0 0 1 0\n").names.Any());  // blanks are no name
}

TEST(layer_names_test, the_status_line_starts_with_the_names) {
  const Drawing d(NamedDrawing);
  const TLayerTable table = AllTo(13);
  EXPECT_TRUE(SameText(UsageStatusText(d.usage, d.names, table, {}, {1, 3}, Everything),
                       u"G1 平面図 / L3 壁: 6 要素（13: 4 / 25: 2）｜ 変わる要素 5 / 9"));
  EXPECT_TRUE(SameText(UsageStatusText(d.usage, d.names, table, {}, {2, 3}, Everything),
                       u"G2 / L3 柱: 1 要素（25: 1）｜ 変わる要素 5 / 9"));
  EXPECT_TRUE(SameText(UsageStatusText(d.usage, d.names, table, {}, {5, 0}, Everything),
                       u"G5 L0: 1 要素（25: 1）｜ 変わる要素 5 / 9"));
  EXPECT_TRUE(SameText(UsageStatusText(d.usage, d.names, table, {}, {1, 5}, Everything),
                       u"G1 平面図 / L5: 要素なし｜ 変わる要素 5 / 9"));
}

// The line the window can show is given by its fits predicate: here a count of UTF-16 units.
TEST(layer_names_test, a_long_status_line_loses_the_widths_first_then_the_names_shrink) {
  const Drawing d(NamedDrawing);
  const TLayerTable table = AllTo(13);
  const std::u16string full = u"G1 平面図 / L3 壁: 6 要素（13: 4 / 25: 2）｜ 変わる要素 5 / 9";
  struct Row {
    size_t units;
    std::u16string text;
  };
  const Row rows[] = {
      {full.size(), full},
      {full.size() - 1, u"G1 平面図 / L3 壁: 6 要素（13: 4 / …）｜ 変わる要素 5 / 9"},
      {32, u"G1 平面図 / L3 壁: 6 要素｜ 変わる要素 5 / 9"},
      // "平面…" is no shorter than "平面図": the next step that helps is "平…".
      {31, u"G1 平… / L3 壁: 6 要素｜ 変わる要素 5 / 9"},
      {5, u"G1 平… / L3 壁: 6 要素｜ 変わる要素 5 / 9"},  // the shortest there is
  };
  for (const Row& row : rows) {
    const auto fits = [&](const std::u16string& text) { return text.size() <= row.units; };
    EXPECT_TRUE(SameText(UsageStatusText(d.usage, d.names, table, {}, {1, 3}, fits), row.text))
        << row.units << " units";
  }
}

TEST(layer_names_test, the_tooltips_give_the_full_names) {
  const Drawing d(NamedDrawing);
  EXPECT_TRUE(SameText(UsageTooltipText(d.usage, d.names, {}, {1, 3}),
                       u"G1 平面図 / L3 壁\r\n幅 13: 4 要素\r\n幅 25: 2 要素"));
  EXPECT_TRUE(SameText(UsageTooltipText(d.usage, d.names, {}, {1, 5}), u"G1 平面図 / L5"));
  EXPECT_TRUE(SameText(UsageTooltipText(d.usage, d.names, {}, {5, 0}), u"幅 25: 1 要素"));
  EXPECT_TRUE(SameText(ChangeSummaryText(d.usage, d.names, AllTo(13), {}, {}, {}),
                       u"変わる要素 5 / 9\r\n"
                       u"G1 平面図 / L3 壁: 6 要素（13: 4 / 25: 2）→ 13\r\n"
                       u"G1 平面図 / L4: 1 要素（25: 1）→ 13\r\n"
                       u"G2 / L3 柱: 1 要素（25: 1）→ 13\r\n"
                       u"G5 L0: 1 要素（25: 1）→ 13"));
}

// A group's title gives the group's name; a layer's title gives the name that each group gives
// that layer, since the names are per group.
TEST(layer_names_test, the_titles_of_a_group_and_of_a_layer_give_their_names) {
  const Drawing d(NamedDrawing);
  const struct {
    int32_t group;
    std::u16string expected;
  } groups[] = {
      {1, u"G1 平面図"},
      {2, u""},  // group 2 has no name of its own
      {0, u""},
      {16, u""},
      {-1, u""},
  };
  for (const auto& c : groups) EXPECT_TRUE(SameText(d.names.GroupTitle(c.group), c.expected)) << c.group;
  const struct {
    int32_t layer;
    std::u16string expected;
  } layers[] = {
      {3, u"G1 L3 壁\r\nG2 L3 柱"},
      {4, u""},  // layer 4 is named in no group
      {16, u""},
      {-1, u""},
  };
  for (const auto& c : layers) EXPECT_TRUE(SameText(d.names.LayerTitle(c.layer), c.expected)) << c.layer;
  const TLayerNames unnamed;
  EXPECT_EQ(unnamed.GroupTitle(1), u"");
  EXPECT_EQ(unnamed.LayerTitle(3), u"");
}
