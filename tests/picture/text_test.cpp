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

// ---- the raster's glyphs ----------------------------------------------------------------------

// A text drawn with glyphs from source through a cache of its own.
TPreviewImage DrawnWith(TGlyphSource& source, const TDisplayList& list, const TPreviewView& view,
                        TRasterOptions options = {}) {
  TGlyphCache cache(source);
  options.glyphs = &cache;
  return Drawn(list, view, options);
}

size_t Area(const InkBox& box) {
  return static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0);
}

// A source that fills its cell: the ink is the cell's place, exactly, at every angle.
TEST(text_raster_test, a_glyph_fills_the_place_of_its_cell) {
  const struct {
    const char* name;
    TSheetText text;
    TPreviewView view;
    InkBox cell;
  } rows[] = {
      {"upright, 40 x 40 px", TextOf(u"壁", 10, 10), ViewOf(4), {100, 10, 140, 50}},
      {"half-width, 20 x 40 px", TextOf(u"A", 10, 10), ViewOf(4), {100, 10, 120, 50}},
      {"narrow, two of them", TextOf(u"壁壁", 10, 5), ViewOf(4), {100, 10, 140, 50}},
      {"at 90 degrees: up the screen, leaning left", TextOf(u"壁", 10, 5, 0, {0, 0}, 90), ViewOf(4),
       {60, 30, 100, 50}},
      {"at 180 degrees", TextOf(u"壁", 10, 5, 0, {0, 0}, 180), ViewOf(4), {80, 50, 100, 90}},
      {"vertical, three down a column", Vertical(TextOf(u"壁壁壁", 10, 5)), ViewOf(2, {0, 0}, 200, 200),
       {100, 100, 110, 160}},
  };
  for (const auto& row : rows) {
    FillingSource source;
    const TPreviewImage image = DrawnWith(source, ListMaker().Text(row.text).list, row.view);
    const InkBox ink = BoxOfInk(image);
    EXPECT_EQ(std::vector({ink.x0, ink.y0, ink.x1, ink.y1}),
              std::vector({row.cell.x0, row.cell.y0, row.cell.x1, row.cell.y1}))
        << row.name;
    EXPECT_EQ(InkCount(image), Area(row.cell)) << row.name << ": solid";
    ASSERT_FALSE(source.asked.empty()) << row.name;
    EXPECT_NEAR(source.asked[0].shape.angle, row.text.angle, 0.01) << row.name;
  }
}

// A source that puts one pixel inside its cell's corner: the raster puts the glyph's corner at
// the grid point nearest the cell's. At 4 px/mm in 200 x 200 px the origin is (100, 100).
TEST(text_raster_test, each_glyph_stands_at_its_cells_corner) {
  struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
  };
  const struct {
    const char* name;
    TSheetText text;
    std::vector<Pixel> dots;
  } rows[] = {
      {"half and full widths", TextOf(u"AB壁", 5, 4, 0.5), {{100, 99}, {110, 99}, {120, 99}}},
      {"at 90 degrees", TextOf(u"AB", 5, 4, 0.5, {0, 0}, 90), {{100, 99}, {100, 89}}},
      {"vertical, the half-width one in the middle", Vertical(TextOf(u"壁A壁", 5, 4, 1)),
       {{100, 119}, {104, 143}, {100, 167}}},
      {"a corner a little off the grid", TextOf(u"壁", 5, 4, 0, {0.1, -0.1}), {{100, 99}}},
      {"a corner past the middle of a pixel", TextOf(u"壁", 5, 4, 0, {0.15, -0.15}), {{101, 100}}},
  };
  for (const auto& row : rows) {
    DotSource source;
    const TPreviewImage image = DrawnWith(source, ListMaker().Text(row.text).list, ViewOf(4, {0, 0}, 200, 200));
    std::vector<Pixel> dots;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (Inked(image, x, y)) dots.push_back({x, y});
      }
    }
    auto want = row.dots;
    std::sort(want.begin(), want.end(), [](Pixel a, Pixel b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    ASSERT_EQ(dots.size(), want.size()) << row.name;
    for (size_t k = 0; k < dots.size(); ++k) {
      EXPECT_EQ(std::pair(dots[k].x, dots[k].y), std::pair(want[k].x, want[k].y)) << row.name;
    }
  }
}

// Two texts of 40 x 40 px: 「壁」 red on layer cell 1 at (100..140, 10..50), 「壁」 blue on cell 2
// at (20..60, 10..50), and after them a blue hairline of cell 2 across the red one at row 30.
TEST(text_raster_test, texts_dim_and_highlight_with_their_layer_like_the_lines) {
  ListMaker m;
  m.Text(TextOf(u"壁", 10, 10));
  m.list.primitives.back().colour = Red;
  m.list.primitives.back().cell = 1;
  m.Text(TextOf(u"壁", 10, 10, 0, {-20, 0}));
  m.list.primitives.back().colour = Blue;
  m.list.primitives.back().cell = 2;
  m.Segment({-20, 4.9}, {20, 4.9}, 0, Blue, 2);
  const uint32_t dimRed = DimmedColour(RedPixel, 0.75), dimBlue = DimmedColour(BluePixel, 0.75);
  const struct {
    const char* name;
    int32_t highlight;
    uint32_t redText, lineOverRedText, blueText, lineAlone;
  } rows[] = {
      {"no highlight: each in its colour, the later line over the text", -1, RedPixel, BluePixel,
       BluePixel, BluePixel},
      {"the red text's layer: it over everything, the rest dimmed", 1, RedPixel, RedPixel, dimBlue,
       dimBlue},
      {"the blue layer: the red text dimmed", 2, dimRed, BluePixel, BluePixel, BluePixel},
      {"a layer with no text: all dimmed", 7, dimRed, dimBlue, dimBlue, dimBlue},
  };
  for (const auto& row : rows) {
    for (const TDrawingOrder order : {TDrawingOrder::ListOrder, TDrawingOrder::FrontToBack}) {
      FillingSource source;
      TRasterOptions options;
      options.highlightCell = row.highlight;
      options.order = order;
      const TPreviewImage image = DrawnWith(source, m.list, ViewOf(4), options);
      SCOPED_TRACE(row.name);
      EXPECT_EQ(image.At(120, 40), row.redText);
      EXPECT_EQ(image.At(120, 30), row.lineOverRedText);
      EXPECT_EQ(image.At(40, 40), row.blueText);
      EXPECT_EQ(image.At(80, 30), row.lineAlone);
    }
  }
}

// 「A 　B」 20 px high at 2 px/mm: A at 100..110, a half-width and a full-width blank, B at 140..150.
TEST(text_raster_test, blanks_draw_nothing_and_are_not_asked_for) {
  FillingSource source;
  const TPreviewImage image =
      DrawnWith(source, ListMaker().Text(TextOf(u"A \u3000B", 10, 10)).list, ViewOf(2));
  const InkBox ink = BoxOfInk(image);
  EXPECT_EQ(std::pair(ink.x0, ink.x1), std::pair(100, 150));
  EXPECT_EQ(InkCount(image), 2u * 10 * 20) << "the two letters' cells and nothing between";
  ASSERT_EQ(source.asked.size(), 2u);
  EXPECT_EQ(source.asked[0].code, U'A');
  EXPECT_EQ(source.asked[1].code, U'B');
  // A text of blanks alone draws nothing, with glyphs or without (no outline either).
  const TDisplayList blanks = ListMaker().Text(TextOf(u" \u3000\t ", 10, 10)).list;
  EXPECT_EQ(InkCount(DrawnWith(source, blanks, ViewOf(2))), 0u);
  EXPECT_EQ(InkCount(Drawn(blanks, ViewOf(2))), 0u);
}

// The outline of the cell whose corners are the pixels (x0, y1) and (x1, y0): its four sides
// one pixel wide, nothing inside.
void ExpectOutline(const TPreviewImage& image, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x) {
    EXPECT_TRUE(Inked(image, x, y0) && Inked(image, x, y1)) << "column " << x;
  }
  for (int y = y0; y <= y1; ++y) {
    EXPECT_TRUE(Inked(image, x0, y) && Inked(image, x1, y)) << "row " << y;
  }
  for (int y = y0 + 1; y < y1; ++y) {
    for (int x = x0 + 1; x < x1; ++x) ASSERT_FALSE(Inked(image, x, y)) << x << ", " << y;
  }
}

// 「壁A」 10 mm high at 4 px/mm: the cells (100..140, 10..50) and (140..160, 10..50).
TEST(text_raster_test, a_character_the_source_cannot_draw_is_its_cells_outline) {
  FillingSource source;
  source.refused = U"壁";
  const TPreviewImage image =
      DrawnWith(source, ListMaker().Text(TextOf(u"壁A壁", 10, 10, 0, {0, 0})).list, ViewOf(4, {10, 0}));
  // The view is 40 px to the left: the cells are at 60..100, 100..120 and 120..160.
  ExpectOutline(image, 60, 10, 100, 50);
  ExpectOutline(image, 120, 10, 160, 50);
  for (int x = 101; x < 120; ++x) EXPECT_TRUE(Inked(image, x, 30)) << "A drawn, column " << x;
  EXPECT_EQ(source.asked.size(), 2u) << "a refusal is remembered too";
}

TEST(text_raster_test, without_a_source_each_character_is_its_cells_outline) {
  const TPreviewImage image = Drawn(ListMaker().Text(TextOf(u"壁A", 10, 10)).list, ViewOf(4));
  ExpectOutline(image, 100, 10, 140, 50);
  ExpectOutline(image, 140, 10, 160, 50);
  const InkBox ink = BoxOfInk(image);
  EXPECT_EQ(std::vector({ink.x0, ink.y0, ink.x1, ink.y1}), std::vector({100, 10, 161, 51}));
}

// ---- the glyph cache --------------------------------------------------------------------------

TEST(glyph_cache_test, the_source_is_asked_once_a_character_face_and_size) {
  FillingSource source;
  TGlyphCache cache(source);
  ListMaker m;
  m.Text(TextOf(u"壁壁壁", 10, 10, 0, {-20, 0}))
      .Text(TextOf(u"壁", 10, 10, 0, {0, -10}))
      .Text(TextOf(u"AA", 10, 10, 0, {0, 5}))
      .Text(TextOf(u"壁", 10.01, 10.01, 0, {10, -10}))  // 40.04 px: as good as 40
      .Text(TextOf(u"壁", 11, 11, 0, {-24, -12}));   // 44 px: a size of its own
  TRasterOptions options;
  options.glyphs = &cache;
  Drawn(m.list, ViewOf(4), options);
  EXPECT_EQ(cache.Asked(), 3u) << "壁 and A at 40 px, 壁 at 44 px";
  EXPECT_EQ(source.asked.size(), 3u);
  Drawn(m.list, ViewOf(4), options);
  EXPECT_EQ(cache.Asked(), 3u) << "the next drawing asks nothing";
  // The same character in another face is another glyph, asked in that face.
  m.list.fonts.push_back(u"ＭＳ 明朝");
  m.Text(TextOf(u"壁", 10, 10, 0, {20, 0}));
  m.list.texts.back().font = 1;
  Drawn(m.list, ViewOf(4), options);
  ASSERT_EQ(cache.Asked(), 4u);
  EXPECT_EQ(source.asked[0].face, u"");
  EXPECT_EQ(source.asked[3].face, u"ＭＳ 明朝");
  // A zoom asks for the new size once, however many texts have it (all of them on the image).
  Drawn(m.list, ViewOf(8, {0, 0}, 500, 400), options);
  EXPECT_EQ(cache.Asked(), 4u + 4u) << "壁 and A at 80 px, 壁 at 88 px, 壁 in the other face";
}

TEST(glyph_cache_test, shapes_that_look_alike_share_one_ink) {
  FillingSource source;
  TGlyphCache cache(source);
  const uint32_t face = cache.Face(u"");
  EXPECT_EQ(cache.Face(u""), face);
  EXPECT_NE(cache.Face(u"ＭＳ 明朝"), face);
  EXPECT_EQ(cache.Face(u"ＭＳ 明朝"), cache.Face(u"ＭＳ 明朝"));
  const struct {
    TGlyphShape a, b;
    bool shared;
  } rows[] = {
      {{40, 1, 0, false}, {40.1, 1, 0, false}, true},
      {{40, 1, 0, false}, {40.2, 1, 0, false}, false},
      {{40, 1, 0, false}, {40, 1.0004, 0, false}, true},
      {{40, 1, 0, false}, {40, 1.01, 0, false}, false},
      {{40, 1, 0, false}, {40, 1, 360, false}, true},
      {{40, 1, 270, false}, {40, 1, -90, false}, true},
      {{40, 1, 0, false}, {40, 1, 0.02, false}, false},
      {{40, 1, 0, false}, {40, 1, 0, true}, false},
  };
  char32_t code = U'一';
  for (const auto& row : rows) {
    ++code;  // a character of each row's own
    const size_t before = cache.Asked();
    ASSERT_NE(cache.Ink(face, code, row.a), nullptr);
    cache.Ink(face, code, row.b);
    EXPECT_EQ(cache.Asked() - before, row.shared ? 1u : 2u)
        << row.a.height << " " << row.a.stretch << " " << row.a.angle << " / " << row.b.height << " "
        << row.b.stretch << " " << row.b.angle << " " << row.b.half;
  }
  // A face the cache never numbered is no ink, and nothing is asked.
  const size_t before = cache.Asked();
  EXPECT_EQ(cache.Ink(face + 100, U'壁', {40, 1, 0, false}), nullptr);
  EXPECT_EQ(cache.Asked(), before);
  // A refusal is kept: asked once.
  source.refused = U"☃";
  EXPECT_EQ(cache.Ink(face, U'☃', {40, 1, 0, false}), nullptr);
  EXPECT_EQ(cache.Ink(face, U'☃', {40, 1, 0, false}), nullptr);
  EXPECT_EQ(cache.Asked(), before + 1);
}

// ---- large zooms and far texts ----------------------------------------------------------------

// 「壁」 10 mm high at 60 px/mm is 600 px: asked at the largest size and enlarged to its cell,
// whose lower left corner is at (100, 50 + its height), 100 px from the client's left and 50 px
// from its bottom.
TEST(text_raster_test, a_glyph_larger_than_the_largest_asked_is_enlarged_to_its_cell) {
  const struct {
    double scale, width;
    double asked;  // the height the source is asked for
  } rows[] = {{25, 10, 250},
              {60, 10, LargestGlyphPixels},
              {200, 10, LargestGlyphPixels},
              {60, 20, LargestGlyphPixels / 2}};  // twice as wide as high: the width is the largest
  for (const auto& row : rows) {
    FillingSource source;
    const double high = 10 * row.scale, wide = row.width * row.scale;
    const auto width = static_cast<int32_t>(wide + 200), height = static_cast<int32_t>(high + 100);
    const TPreviewView view =
        ViewOf(row.scale, {(width / 2.0 - 100) / row.scale, (height / 2.0 - 50) / row.scale}, width, height);
    const TPreviewImage image = DrawnWith(source, ListMaker().Text(TextOf(u"壁", 10, row.width)).list, view);
    SCOPED_TRACE(std::to_string(row.scale) + " px/mm, " + std::to_string(row.width) + " mm wide");
    ASSERT_EQ(source.asked.size(), 1u);
    EXPECT_EQ(source.asked[0].shape.height, row.asked);
    const InkBox ink = BoxOfInk(image);
    EXPECT_NEAR(ink.x0, 100, 1);
    EXPECT_NEAR(ink.y0, 50, 1);
    EXPECT_NEAR(ink.x1, 100 + wide, 1);
    EXPECT_NEAR(ink.y1, 50 + high, 1);
    EXPECT_EQ(InkCount(image), Area(ink)) << "no gaps between the enlarged pixels";
  }
}

// However wide a text's characters are, the glyph asked of the source is never larger than the
// largest glyph either way: a character 100 times wider than high is not a bitmap of 20,000 px,
// and one a million times wider (too thin to ask for) is its cell's outline.
TEST(text_raster_test, no_glyph_is_asked_wider_than_the_largest) {
  const struct {
    double height, width, scale;
  } rows[] = {{1, 100, 200}, {0.1, 1e6, 2000}, {10, 20, 20}, {10, 1, 100}};
  for (const auto& row : rows) {
    FillingSource source;
    const TPreviewImage image =
        DrawnWith(source, ListMaker().Text(TextOf(u"壁A", row.height, row.width)).list, ViewOf(row.scale));
    EXPECT_GT(InkCount(image), 0u) << row.width;
    for (const GlyphAsked& a : source.asked) {
      const double wide = a.shape.height * a.shape.stretch * (a.shape.half ? 0.5 : 1);
      EXPECT_LE(a.shape.height, LargestGlyphPixels) << row.width;
      EXPECT_LE(wide, LargestGlyphPixels + 1) << row.width;
    }
  }
}

// At 1e5 px/mm the cell of a 10 mm text is 1e6 px: only its rows on the image are drawn.
TEST(text_raster_test, a_text_zoomed_far_draws_what_is_on_the_image) {
  const TDisplayList text = ListMaker().Text(TextOf(u"壁", 10, 10)).list;
  const struct {
    const char* name;
    TSheetPoint centre;
    size_t filled;      // by a source that fills its cell
    int outlineColumn;  // without a source: the one column of the outline on the image, or -1
  } rows[] = {
      {"the image inside the cell", {5, 5}, 200 * 100, -1},
      {"the cell's left side down the middle", {0, 5}, 100 * 100, 100},
      {"beside the cell", {-5, 5}, 0, -1},
  };
  for (const auto& row : rows) {
    const TPreviewView view = ViewOf(1e5, row.centre);
    FillingSource filling;
    EXPECT_EQ(InkCount(DrawnWith(filling, text, view)), row.filled) << row.name;
    DotSource dot;
    EXPECT_EQ(InkCount(DrawnWith(dot, text, view)), 0u) << row.name << ": the corner is far off";
    const TPreviewImage outline = Drawn(text, view);
    if (row.outlineColumn < 0) {
      EXPECT_EQ(InkCount(outline), 0u) << row.name;
    } else {
      EXPECT_EQ(InkCount(outline), 100u) << row.name;
      EXPECT_NEAR(BoxOfInk(outline).x0, row.outlineColumn, 1) << row.name;
    }
  }
}

TEST(text_raster_test, a_text_off_the_image_asks_nothing_and_a_long_one_only_its_cells_on_it) {
  DotSource source;
  TGlyphCache cache(source);
  TRasterOptions options;
  options.glyphs = &cache;
  const TDisplayList far = ListMaker().Text(TextOf(u"壁壁", 5, 4, 0, {1e7, 0})).list;
  EXPECT_EQ(InkCount(Drawn(far, ViewOf(4), options)), 0u);
  EXPECT_EQ(cache.Asked(), 0u);
  // 2000 half-width characters 8 px wide from x = -100: the corners at 0..199 are on the image.
  const TDisplayList along = ListMaker().Text(TextOf(std::u16string(2000, u'A'), 5, 4, 0, {-50, 0})).list;
  EXPECT_EQ(InkCount(Drawn(along, ViewOf(4), options)), 25u);
  EXPECT_EQ(cache.Asked(), 1u);
}

// Characters spaced back over one another (a spacing more negative than they are wide) run back
// past the start of the text: 「壁壁壁」 4 mm wide with -10 mm between has its cells at 0, -6
// and -12 mm, and a view that shows only the first cell, or only the last cell of such a column,
// still draws it.
TEST(text_raster_test, characters_spaced_backwards_are_drawn_where_their_cells_are) {
  const struct {
    const char* name;
    TSheetText text;
    TPreviewView view;
    InkBox cell;
  } rows[] = {
      {"the first cell, at the image's left", TextOf(u"壁壁壁", 5, 4, -10), ViewOf(4, {26, 0}),
       {0, 30, 12, 50}},
      {"the last cell, at the image's right", TextOf(u"壁壁壁", 5, 4, -10), ViewOf(4, {-34.5, 0}),
       {190, 30, 200, 50}},
      {"a column spaced upwards, its last cell at the image's bottom",
       Vertical(TextOf(u"壁壁壁", 5, 4, -10)), ViewOf(4, {0, 18.5}), {100, 84, 116, 100}},
  };
  for (const auto& row : rows) {
    FillingSource source;
    const InkBox ink = BoxOfInk(DrawnWith(source, ListMaker().Text(row.text).list, row.view));
    EXPECT_EQ(std::vector({ink.x0, ink.y0, ink.x1, ink.y1}),
              std::vector({row.cell.x0, row.cell.y0, row.cell.x1, row.cell.y1}))
        << row.name;
  }
}

}  // namespace
