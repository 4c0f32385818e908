// The picture is drawn front to back, each pixel once, passing over what is already covered (or,
// when that would not pay, in the list's order): it must be pixel for pixel the picture that
// painting every primitive in the list's order gives.
#include <gtest/gtest.h>

#include <random>

#include "picture/GlyphSupport.h"
#include "picture/PreviewSupport.h"

namespace {

// A crowd of every kind of primitive over 200 x 140 mm: most of them thick strokes up to 15 mm
// wide, so that they cover one another many times over, with hairlines, fills and texts among
// them, many colours (white ink too, which must cover what is under it) and a few cells.
TDisplayList Crowd(uint32_t seed, size_t count) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> x(-100, 100), y(-70, 70), unit(0, 1);
  const auto pick = [&](size_t n) {
    return static_cast<size_t>(unit(random) * 0.999 * static_cast<double>(n));
  };
  const double widths[] = {0, 0, 0.13, 0.5, 1, 2.5, 6, 15};
  const int32_t colours[] = {Black, Red, Blue, 0xFFFFFF, 0x00FF00, 0x808080};
  ListMaker m;
  for (size_t k = 0; k < count; ++k) {
    const double width = widths[pick(8)];
    const int32_t colour = colours[pick(6)];
    const auto cell = static_cast<int16_t>(pick(3));
    const TSheetPoint a{x(random), y(random)};
    const TSheetPoint b{a.x + 60 * (unit(random) - 0.5), a.y + 60 * (unit(random) - 0.5)};
    TSheetArc arc = ArcAt(a, 1 + 30 * unit(random), 360 * unit(random), 10 + 350 * unit(random),
                          0.3 + unit(random), 90 * unit(random));
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3: m.Segment(a, b, width, colour, cell); break;
      case 4: m.Segment(a, a, width, colour, cell); break;  // a line of no length
      case 5: m.Arc(arc, width, colour).list.primitives.back().cell = cell; break;
      case 6:
        arc.sweep = 360;
        m.Arc(arc, width, colour).list.primitives.back().cell = cell;
        break;
      case 7: m.Mark(a, width).list.primitives.back().colour = colour; break;
      case 8:
        if (unit(random) < 0.5) {
          m.Polygon({a, b, {b.x, a.y}, {a.x + 5, b.y}}, colour);
        } else {
          m.ArcSolid(unit(random) < 0.5 ? Chord(arc) : Band(arc, arc.radius / 2), colour);
        }
        break;
      default: {
        const std::u16string texts[] = {u"壁", u"壁壁壁", u"A壁 B", u"\U00020BB7ｱ"};
        TSheetText text;
        text.origin = a;
        text.angle = 360 * unit(random);
        text.height = text.width = 3;
        text.spacing = unit(random) - 0.5;
        text.vertical = unit(random) < 0.3;
        text.text = texts[pick(4)];
        m.Text(text);
        m.list.primitives.back().colour = colour;
        m.list.primitives.back().cell = cell;
      }
    }
  }
  return m.list;
}

// Each row's list drawn both ways; any pixel that differs fails the row. The texts are their
// cells' outlines, or glyphs with holes in them from a source of the test's own.
TEST(preview_order_test, front_to_back_gives_the_picture_of_every_primitive_painted_in_order) {
  const TDisplayList crowd = Crowd(1, 3000), sparse = Crowd(2, 60);
  FillingSource source(true);
  TGlyphCache glyphs(source);
  const struct {
    const char* name;
    const TDisplayList& list;
    TPreviewView view;
    double screenPixelsPerMm;
    int32_t highlight;
    TGlyphCache* glyphs = nullptr;
  } rows[] = {
      {"screen widths, the whole crowd", crowd, ViewOf(2, {0, 0}, 400, 280), 8, -1},
      {"screen widths, a cell on top", crowd, ViewOf(2, {0, 0}, 400, 280), 8, 1},
      {"screen widths, a step thicker", crowd, ViewOf(2, {0, 0}, 400, 280), 8 * 1.4142, 2},
      {"to scale", crowd, ViewOf(2, {0, 0}, 400, 280), 0, 1},
      {"to scale, zoomed in", crowd, ViewOf(12, {10, -5}, 400, 280), 0, -1},
      {"the crowd in one corner, the rest bare", crowd, ViewOf(0.7, {60, 40}, 400, 280), 8, -1},
      {"an image of no whole tiles", crowd, ViewOf(1.3, {0, 0}, 203, 157), 8, 0},
      {"a thin image", crowd, ViewOf(1.3, {0, 3}, 203, 3), 8, -1},
      {"one column", crowd, ViewOf(1.3, {4, 0}, 1, 157), 8, -1},
      {"a few strokes", sparse, ViewOf(2, {0, 0}, 400, 280), 8, -1},
      {"texts as glyphs", crowd, ViewOf(2, {0, 0}, 400, 280), 8, -1, &glyphs},
      {"texts as glyphs, a cell on top", crowd, ViewOf(2, {0, 0}, 400, 280), 0, 1, &glyphs},
      {"texts as glyphs, zoomed in", crowd, ViewOf(12, {10, -5}, 400, 280), 0, 2, &glyphs},
      {"texts as glyphs among a few strokes", sparse, ViewOf(3, {0, 0}, 400, 280), 8, 1, &glyphs},
  };
  for (const auto& row : rows) {
    TRasterOptions options;
    options.screenPixelsPerMm = row.screenPixelsPerMm;
    options.highlightCell = row.highlight;
    options.glyphs = row.glyphs;
    options.order = TDrawingOrder::FrontToBack;
    const TPreviewImage quick = Drawn(row.list, row.view, options);
    options.order = TDrawingOrder::ListOrder;
    const TPreviewImage painted = Drawn(row.list, row.view, options);
    ASSERT_EQ(quick.pixels.size(), painted.pixels.size()) << row.name;
    size_t differing = 0, first = 0;
    for (size_t k = quick.pixels.size(); k-- > 0;) {
      if (quick.pixels[k] != painted.pixels[k]) {
        ++differing;
        first = k;
      }
    }
    const auto across = static_cast<size_t>(painted.width);
    EXPECT_EQ(differing, 0u) << row.name << ": first at x " << first % across << ", y "
                             << first / across;
    EXPECT_GT(InkCount(painted), 0u) << row.name;
    // The order the raster picks by itself (front to back for the crowds) gives it too.
    options.order = TDrawingOrder::Quickest;
    EXPECT_EQ(Drawn(row.list, row.view, options).pixels, painted.pixels) << row.name;
    if (row.glyphs != nullptr) {
      options.glyphs = nullptr;
      EXPECT_NE(Drawn(row.list, row.view, options).pixels, painted.pixels) << row.name << ": glyphs show";
    }
  }
  EXPECT_GT(glyphs.Asked(), 0u);
}

}  // namespace
