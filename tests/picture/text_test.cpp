// The texts of the preview: each character in its cell as the host places it, the font's name
// as the system knows it, a small text as its base line, and the raster's glyphs from a glyph
// source, placed in their cells, coloured like the lines, asked once and kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "picture/GlyphSupport.h"
#include "picture/PreviewSupport.h"
#include "picture/TextLayout.h"

namespace {

TSheetText TextOf(std::u16string characters, double height, double width, double spacing = 0,
                  TSheetPoint origin = {0, 0}, double angle = 0, bool vertical = false) {
  TSheetText text;
  text.origin = origin;
  text.angle = angle;
  text.height = height;
  text.width = width;
  text.spacing = spacing;
  text.vertical = vertical;
  text.text = std::move(characters);
  return text;
}

TSheetText Vertical(TSheetText text) {
  text.vertical = true;
  return text;
}

// ---- the layout ------------------------------------------------------------------------------

struct ExpectedCell {
  char32_t code;
  bool half;
  TPixelPoint corner, along, up;
};

// All at 4 px/mm in a client of 200 x 100 whose centre is the sheet's origin: the sheet point
// (0, 0) is the pixel point (100, 50), and up the sheet is up the screen.
TEST(text_layout_test, each_character_takes_its_cell_in_pixels) {
  const struct {
    const char* name;
    TSheetText text;
    std::vector<ExpectedCell> cells;
  } rows[] = {
      {"full-width characters side by side, the spacing between",
       TextOf(u"壁柱", 5, 4, 0.5),
       {{U'壁', false, {100, 50}, {16, 0}, {0, -20}}, {U'柱', false, {118, 50}, {16, 0}, {0, -20}}}},
      {"half-width characters half as wide",
       TextOf(u"AB壁", 5, 4, 0.5),
       {{U'A', true, {100, 50}, {8, 0}, {0, -20}},
        {U'B', true, {110, 50}, {8, 0}, {0, -20}},
        {U'壁', false, {120, 50}, {16, 0}, {0, -20}}}},
      {"half-width katakana half, full-width Latin full",
       TextOf(u"ｱＡ", 5, 4),
       {{U'ｱ', true, {100, 50}, {8, 0}, {0, -20}}, {U'Ａ', false, {108, 50}, {16, 0}, {0, -20}}}},
      {"a pair of surrogates is one full-width character",
       TextOf(u"\U00020BB7x", 5, 4, 1),
       {{U'\U00020BB7', false, {100, 50}, {16, 0}, {0, -20}}, {U'x', true, {120, 50}, {8, 0}, {0, -20}}}},
      {"a lone surrogate is a character of its own",
       TextOf(std::u16string{u'\xD842', u'A'}, 5, 4),
       {{0xD842, false, {100, 50}, {16, 0}, {0, -20}}, {U'A', true, {116, 50}, {8, 0}, {0, -20}}}},
      {"negative spacing draws the characters together",
       TextOf(u"壁壁", 5, 4, -1),
       {{U'壁', false, {100, 50}, {16, 0}, {0, -20}}, {U'壁', false, {112, 50}, {16, 0}, {0, -20}}}},
      {"from its origin",
       TextOf(u"壁", 5, 4, 0, {-5, 2}),
       {{U'壁', false, {80, 42}, {16, 0}, {0, -20}}}},
      {"turned 90 degrees: the base line runs up the screen, the characters lean left",
       TextOf(u"壁A", 5, 4, 1, {0, 0}, 90),
       {{U'壁', false, {100, 50}, {0, -16}, {-20, 0}}, {U'A', true, {100, 30}, {0, -8}, {-20, 0}}}},
      {"upside down",
       TextOf(u"壁", 5, 4, 0, {0, 0}, 180),
       {{U'壁', false, {100, 50}, {-16, 0}, {0, 20}}}},
      {"vertical: down the column from its top left corner, a half-width one in the middle",
       Vertical(TextOf(u"壁A壁", 5, 4, 1)),
       {{U'壁', false, {100, 70}, {16, 0}, {0, -20}},
        {U'A', true, {104, 94}, {8, 0}, {0, -20}},
        {U'壁', false, {100, 118}, {16, 0}, {0, -20}}}},
      {"vertical with negative spacing",
       Vertical(TextOf(u"壁壁", 5, 4, -2)),
       {{U'壁', false, {100, 70}, {16, 0}, {0, -20}}, {U'壁', false, {100, 82}, {16, 0}, {0, -20}}}},
      {"vertical turned 90 degrees: the column runs to the right",
       Vertical(TextOf(u"壁壁", 5, 4, 0, {0, 0}, 90)),
       {{U'壁', false, {120, 50}, {0, -16}, {-20, 0}}, {U'壁', false, {140, 50}, {0, -16}, {-20, 0}}}},
      {"no characters, no cells", TextOf(u"", 5, 4), {}},
  };
  const TPreviewView view = ViewOf(4);
  std::vector<TCharacterCell> cells{TCharacterCell{}};  // cleared first
  for (const auto& row : rows) {
    LayOutText(row.text, cells);
    ASSERT_EQ(cells.size(), row.cells.size()) << row.name;
    for (size_t k = 0; k < cells.size(); ++k) {
      const TPixelCell got = CellInPixels(row.text, cells[k], view);
      const ExpectedCell& want = row.cells[k];
      SCOPED_TRACE(std::string(row.name) + ", character " + std::to_string(k));
      EXPECT_EQ(got.code, want.code);
      EXPECT_EQ(got.half, want.half);
      EXPECT_NEAR(got.corner.x, want.corner.x, 1e-9);
      EXPECT_NEAR(got.corner.y, want.corner.y, 1e-9);
      EXPECT_NEAR(got.along.x, want.along.x, 1e-9);
      EXPECT_NEAR(got.along.y, want.along.y, 1e-9);
      EXPECT_NEAR(got.up.x, want.up.x, 1e-9);
      EXPECT_NEAR(got.up.y, want.up.y, 1e-9);
    }
  }
}

// The box the renderers clip by, and the SVG writes, holds the cells: its far end is the last
// cell's, whatever the characters' widths and the spacing.
TEST(text_layout_test, the_box_of_a_text_ends_where_its_last_cell_ends) {
  const TSheetText texts[] = {
      TextOf(u"AB壁", 5, 4, 0.5),       TextOf(u"\U00020BB7ｱ", 3, 2, -0.5),
      TextOf(u"壁A", 5, 4, 1, {3, 4}, 30), Vertical(TextOf(u"壁A壁", 5, 4, 1)),
      Vertical(TextOf(u"AA", 2, 6, 0.25, {1, 1}, 45)),
  };
  for (const TSheetText& text : texts) {
    std::vector<TCharacterCell> cells;
    LayOutText(text, cells);
    const TTextFrame frame = FrameOf(text);
    const std::array<TSheetPoint, 4> box = BoxOfText(text);
    const TCharacterCell& last = cells.back();
    // The far end of the last cell: the end of its base line, or the bottom of the column.
    TSheetPoint end = last.corner;
    if (text.vertical) {
      const double inset = (text.width - last.width) / 2;
      end = {end.x - frame.along.x * inset, end.y - frame.along.y * inset};
    } else {
      end = {end.x + frame.along.x * last.width, end.y + frame.along.y * last.width};
    }
    const TSheetPoint want = text.vertical ? box[0] : box[1];
    EXPECT_NEAR(end.x, want.x, 1e-9) << text.vertical << " " << text.angle;
    EXPECT_NEAR(end.y, want.y, 1e-9) << text.vertical << " " << text.angle;
  }
}

TEST(text_layout_test, a_font_name_in_angle_brackets_is_the_font_inside_them) {
  const struct {
    std::u16string name, face;
  } rows[] = {
      {u"<ＭＳ ゴシック>", u"ＭＳ ゴシック"},  // the host's default
      {u"ＭＳ 明朝", u"ＭＳ 明朝"},
      {u"  <ＭＳ ゴシック>  ", u"ＭＳ ゴシック"},
      {u"\u3000<ＭＳ 明朝>\t", u"ＭＳ 明朝"},
      {u"< Arial >", u"Arial"},
      {u" Arial Black ", u"Arial Black"},
      {u"<Arial", u"<Arial"},  // a lone bracket is part of the name
      {u"Arial>", u"Arial>"},
      {u"<", u"<"},
      {u"<<x>>", u"<x>"},  // one pair, the outer
      {u"", u""},
      {u"<>", u""},
      {u"< >", u""},
      {u"   ", u""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FontFace(row.name), row.face) << std::string(row.name.begin(), row.name.end());
  }
}

// ---- the small-text rule --------------------------------------------------------------------

// The inked pixels' box, as columns [x0, x1) and rows [y0, y1).
struct InkBox {
  int x0 = std::numeric_limits<int>::max(), y0 = std::numeric_limits<int>::max(), x1 = 0, y1 = 0;
};
InkBox BoxOfInk(const TPreviewImage& image) {
  InkBox box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!Inked(image, x, y)) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    }
  }
  return box;
}

TEST(text_layout_test, a_text_under_four_pixels_high_is_drawn_as_a_line) {
  const struct {
    double height;
    bool line;
  } rows[] = {{0.5, true}, {0.99, true}, {1.0, false}, {2.5, false}, {0, true}, {-1, true},
              {std::nan(""), true}};
  for (const auto& row : rows) {
    EXPECT_EQ(DrawnAsLine(TextOf(u"壁", row.height, 4), 4), row.line) << row.height << " mm at 4 px/mm";
  }
}

// 「壁壁」 4 mm wide a character at 4 px/mm: 32 pixels along the base line from (100, 50).
TEST(text_layout_test, a_small_text_is_its_base_line_and_a_larger_one_its_cells) {
  for (const bool withGlyphs : {false, true}) {
    SCOPED_TRACE(withGlyphs ? "glyphs from a source" : "cells' outlines");
    FillingSource source;
    TGlyphCache cache(source);
    TRasterOptions options;
    options.glyphs = withGlyphs ? &cache : nullptr;
    const TPreviewImage small = Drawn(ListMaker().Text(TextOf(u"壁壁", 0.9, 4)).list, ViewOf(4), options);
    const InkBox line = BoxOfInk(small);
    EXPECT_EQ(line.y1 - line.y0, 1) << "one row";
    EXPECT_NEAR(line.y0, 50, 1);
    EXPECT_NEAR(line.x0, 100, 1);
    EXPECT_NEAR(line.x1, 132, 1);
    EXPECT_EQ(InkCount(small), static_cast<size_t>(line.x1 - line.x0)) << "a solid line";
    EXPECT_EQ(source.asked.size(), 0u) << "no glyph asked for a line";

    const TPreviewImage large = Drawn(ListMaker().Text(TextOf(u"壁壁", 1, 4)).list, ViewOf(4), options);
    const InkBox cells = BoxOfInk(large);
    EXPECT_GE(cells.y1 - cells.y0, 4) << "the cells, 4 px high";
    EXPECT_NEAR(cells.x0, 100, 1);
    EXPECT_NEAR(cells.x1, 132, 1);
  }
}

// A vertical text's line is the middle of its column: 「壁壁壁」 0.9 mm high with 2 mm between,
// 4 mm wide: from (108, 50) down 6.7 mm.
TEST(text_layout_test, a_small_vertical_text_is_the_middle_of_its_column) {
  const TPreviewImage image =
      Drawn(ListMaker().Text(Vertical(TextOf(u"壁壁壁", 0.9, 4, 2))).list, ViewOf(4));
  const InkBox line = BoxOfInk(image);
  EXPECT_EQ(line.x1 - line.x0, 1) << "one column";
  EXPECT_NEAR(line.x0, 108, 1);
  EXPECT_NEAR(line.y0, 50, 1);
  EXPECT_NEAR(line.y1, 50 + 26.8, 1.5);
  EXPECT_EQ(InkCount(image), static_cast<size_t>(line.y1 - line.y0));
}

}  // namespace
