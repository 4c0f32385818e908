// The legend lists the picture's widths, thickest first, with the layers that have them, and
// draws a sample of each as thick as the picture draws its lines; it never moves the drawing.
#include <gtest/gtest.h>

#include <string>

#include "converter/LayerNames.h"
#include "picture/PictureSupport.h"
#include "picture/PreviewLegend.h"
#include "picture/PreviewPicture.h"
#include "picture/PreviewSupport.h"

namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    uint32_t c = text[k];
    if (c >= 0xD800 && c < 0xDC00 && k + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::vector<std::string> RowTexts(const TLegend& legend) {
  std::vector<std::string> texts;
  for (const TLegendRow& row : legend.rows) texts.push_back(Utf8(row.text));
  if (!legend.moreText.empty()) texts.push_back(Utf8(legend.moreText));
  return texts;
}

TEST(legend_test, rows_are_the_widths_thickest_first_with_the_named_layers_that_have_them) {
  // Layer 1 and layer 3 share 0.50 mm (walls), layer 2 has 0.25, the unnamed layer 4 0.25 too; a
  // text and a solid have no stroke and count for nothing.
  const PictureDrawing d(
      u"lg0\nly1\nlyn壁\nlw50\n0 0 10 0\nly2\nlyn建具\nlw25\nci 0 0 5\nly3\nlyn外壁\nlw50\n"
      u"0 5 10 5\nly4\nlw25\n0 9 10 9\nly5\nlyn文字\nlw70\nch 0 0 2 0 \"abc\n"
      u"sl 0 0 5 0 5 5\n");
  const TLayerNames names(d.JG);
  const TLegend legend = LegendOf(After(d.JG, TLayerTable{}), &names);
  EXPECT_EQ(RowTexts(legend), (std::vector<std::string>{"0.50 mm 壁, 外壁", "0.25 mm 建具"}));
  EXPECT_EQ(legend.rows[0].width, 0.5);
  // Without names the values alone; the table's widths are those shown.
  TLayerTable table;
  table.lay[0x02] = 0;
  EXPECT_EQ(RowTexts(LegendOf(After(d.JG, table), nullptr)),
            (std::vector<std::string>{"0.50 mm", "0.25 mm", "0.00 mm"}));
}

TEST(legend_test, a_long_list_of_layers_and_of_widths_ends_with_how_many_more) {
  std::u16string lines = u"lg2\n";
  const char16_t* const layerNames[] = {u"壁", u"柱", u"窓", u"扉", u"家具"};
  for (int layer = 0; layer < 5; ++layer) {
    lines += u"ly" + std::u16string(1, static_cast<char16_t>(u'0' + layer)) + u"\nlyn" +
             layerNames[layer] + u"\nlw35\n0 0 10 0\n";
  }
  // Fourteen more widths, one a layer of group 3: 15 in all.
  lines += u"lg3\nly0\n";
  for (int k = 1; k <= 14; ++k) lines += u"lw" + IntToText(k) + u"\n0 0 1 0\n";
  const PictureDrawing d(lines);
  const TLayerNames names(d.JG);
  const TLegend legend = LegendOf(After(d.JG, TLayerTable{}), &names);
  const std::vector<std::string> texts = RowTexts(legend);
  ASSERT_EQ(texts.size(), LegendRowLimit + 1);
  EXPECT_EQ(texts[0], "0.35 mm 壁, 柱, 窓 ほか 2");
  EXPECT_EQ(texts[1], "0.14 mm");
  EXPECT_EQ(texts[LegendRowLimit - 1], "0.04 mm");
  EXPECT_EQ(texts[LegendRowLimit], "ほか 3 種類");
  EXPECT_EQ(legend.moreWidths, 3u);
}

// Twelve rows and the 「ほか」 line take three columns of five, the first on the left, and the box
// keeps to the band whatever the rows hold.
TEST(legend_test, more_rows_than_the_band_holds_take_more_columns) {
  TLegend legend;
  for (int k = 12; k >= 1; --k) legend.rows.push_back({k / 10.0, LegendWidthText(k / 10.0)});
  legend.moreText = u"ほか 3 種類";
  const TOverlayStyle style;
  const TLegendLayout layout = LayOutLegend(legend, 800, 600, [](double w) { return w * 20; }, style);
  ASSERT_EQ(layout.texts.size(), 13u);
  ASSERT_EQ(layout.strokes.size(), 12u);
  EXPECT_GE(layout.top, 600 - LegendBandHeight(style));
  EXPECT_EQ(layout.bottom, 600 - 6);
  EXPECT_EQ(layout.right, 800 - 6);
  EXPECT_EQ(layout.texts[0].y, layout.texts[5].y);   // the second column starts at the top
  EXPECT_EQ(layout.texts[5].y, layout.texts[10].y);
  EXPECT_LT(layout.texts[0].x, layout.texts[5].x);
  EXPECT_LT(layout.texts[5].x, layout.texts[10].x);
  EXPECT_EQ(Utf8(layout.texts[12].text), "ほか 3 種類");
  // A sample thicker than a row is as thick as the row allows.
  EXPECT_EQ(layout.strokes[0].thickness, style.lineHeight - 2);
  EXPECT_EQ(layout.strokes[11].thickness, 2);
}

TEST(legend_test, a_drawing_of_no_strokes_has_no_legend) {
  const PictureDrawing d(u"sl 0 0 5 0 5 5\n");
  EXPECT_TRUE(LegendOf(After(d.JG, TLayerTable{}), nullptr).rows.empty());
  EXPECT_TRUE(LegendOf(TDisplayList{}, nullptr).rows.empty());
}

TPictureSource Source(const TJGdata& JG, const TLayerTable& table) {
  TPictureSource source;
  source.drawing = &JG;
  source.table = table;
  return source;
}

// The thickness of the ink in column x between rows from and to.
int InkBetween(const TPreviewImage& image, int x, int from, int to) {
  int n = 0;
  for (int y = from; y < to; ++y) n += Inked(image, x, y);
  return n;
}

// In both ways, each sample is as thick as the picture's line of its width (exactly in screen
// pixels, within a pixel to scale), and the legend sits in the lower right corner.
TEST(legend_test, its_samples_are_drawn_as_thick_as_the_lines) {
  const PictureDrawing d(
      u"lg1\nly0\nlw13\n-200 40 200 40\nly1\nlw25\n-200 0 200 0\nly2\nlw50\n-200 -40 200 -40\n");
  TPreviewPicture picture;
  picture.Take(Source(d.JG, TLayerTable{}));
  picture.Resize(600, 500);
  for (const TWidthDrawing drawing :
       {TWidthDrawing{}, TWidthDrawing{.Step = 3}, TWidthDrawing{.Way = TWidthWay::Sheet}}) {
    picture.SetWidthDrawing(drawing);
    picture.Fit();
    picture.Image();
    picture.ZoomAbout(300, (500 - LegendBandHeight(TOverlayStyle{})) / 2.0, 3.5);
    const TPreviewImage& image = picture.Image();
    const double scale = picture.View().scale;
    const double perMm = drawing.Way == TWidthWay::Screen ? ScreenPixelsPerMm(drawing.Step, 96) : 0;
    const TLegendLayout layout =
        LayOutLegend(picture.Legend(), image.width, image.height,
                     [&](double w) { return StrokeThickness(w, scale, perMm); }, {});
    ASSERT_EQ(layout.strokes.size(), 3u);
    EXPECT_GT(layout.left, image.width / 2);
    EXPECT_EQ(layout.bottom, image.height - 6);
    // The lines, down the picture's column 100: 0.13, 0.25, 0.5 mm from the top.
    std::vector<int> lines;
    bool inside = false;
    for (int y = 0; y < image.height - LegendBandHeight(TOverlayStyle{}); ++y) {
      const bool ink = Inked(image, 100, y);
      if (ink && !inside) lines.push_back(0);
      if (ink) ++lines.back();
      inside = ink;
    }
    ASSERT_EQ(lines.size(), 3u);
    if (drawing.Way == TWidthWay::Sheet) {
      EXPECT_GE(lines[2], 2) << "not zoomed far enough to tell";
    }
    const int x = static_cast<int>((layout.strokes[0].x0 + layout.strokes[0].x1) / 2);
    for (size_t k = 0; k < 3; ++k) {
      const TLegendStroke& s = layout.strokes[k];  // thickest first
      const int row = static_cast<int>(s.y);
      const int sample = InkBetween(image, x, row - 7, row + 8);
      // To scale, a fraction of a pixel lands on one more row or one less, by where it lies.
      const int within = drawing.Way == TWidthWay::Sheet ? 1 : 0;
      EXPECT_NEAR(sample, lines[2 - k], within) << "row " << k << " in way " << static_cast<int>(drawing.Way);
    }
  }
}

// Hiding the legend, or an edit that changes its rows, leaves every pixel of the drawing where it
// was: the fitted view does not depend on the legend.
TEST(legend_test, an_edit_that_changes_the_legend_leaves_the_drawing_where_it_was) {
  const PictureDrawing d(u"lg1\nly0\nlw13\n-200 0 200 0\nly1\n-200 -100 200 -100\n");
  TLayerTable table;
  TPreviewPicture picture;
  picture.Take(Source(d.JG, table));
  picture.Resize(400, 300);
  const TPreviewImage first = picture.Image();
  const TPreviewView view = picture.View();
  table.lay[0x10] = 100;  // another width: the legend gains a row
  picture.Take(Source(d.JG, table));
  const TPreviewImage second = picture.Image();
  EXPECT_EQ(picture.Legend().rows.size(), 2u);
  EXPECT_EQ(picture.View().centre.y, view.centre.y);
  EXPECT_EQ(picture.View().scale, view.scale);
  // Down column 50: the line that kept its width is where it was, the other grew about its middle.
  const auto bands = [](const TPreviewImage& image) {
    std::vector<std::pair<int, int>> found;  // top, thickness
    bool inside = false;
    for (int y = 0; y < image.height; ++y) {
      const bool ink = Inked(image, 50, y);
      if (ink && !inside) found.push_back({y, 0});
      if (ink) ++found.back().second;
      inside = ink;
    }
    return found;
  };
  const auto before = bands(first), after = bands(second);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_NEAR(after[0].first + after[0].second / 2.0, before[0].first + before[0].second / 2.0, 1);
  EXPECT_EQ(after[0].second, 8);
  const int band = second.height - LegendBandHeight(TOverlayStyle{});
  EXPECT_TRUE(picture.SetWidthDrawing({.Legend = false}));
  const TPreviewImage hidden = picture.Image();
  EXPECT_TRUE(picture.Texts().empty());
  for (int y = 0; y < band; ++y) {
    for (int x = 0; x < second.width; ++x) {
      ASSERT_EQ(hidden.At(x, y), second.At(x, y)) << "pixel " << x << ", " << y;
    }
  }
}

}  // namespace
