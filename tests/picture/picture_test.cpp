// The preview's picture follows the editor: a change of a width or a check box builds the list
// again, a move to another cell only draws it again with another highlight, and nothing that the
// picture does not show draws it at all.
#include <gtest/gtest.h>

#include "picture/PictureSupport.h"
#include "picture/PreviewPicture.h"
#include "picture/PreviewSupport.h"

namespace {

TPictureSource Source(const TJGdata& JG, const TLayerTable& table, int32_t cell) {
  TPictureSource source;
  source.drawing = &JG;
  source.table = table;
  source.cell = cell;
  return source;
}

// Ink in column x of the image, top to bottom, above the band of the legend and the scale bar.
int Ink(const TPreviewImage& image, int x) {
  int ink = 0;
  for (int y = 0; y < image.height - LegendBandHeight(TOverlayStyle{}); ++y) ink += image.At(x, y) != PreviewSheet;
  return ink;
}

TEST(preview_picture_test, it_builds_the_list_only_when_widths_or_boxes_change) {
  const PictureDrawing d(u"lg1\nly2\nlw13\n-100 0 100 0\nly3\n-100 -10 100 -10");
  TPreviewPicture picture;
  TLayerTable table;
  EXPECT_TRUE(picture.Take(Source(d.JG, table, 0x12)));
  picture.Resize(400, 300);
  picture.Image();
  EXPECT_EQ(picture.Builds(), 1);
  EXPECT_EQ(picture.Draws(), 1);

  const struct {
    const char* what;
    bool changes;
    int builds, draws;
  } steps[] = {
      {"the same state again", false, 1, 1},
      {"another cell", true, 1, 2},
      {"a width", true, 2, 3},
      {"a check box", true, 3, 4},
      {"the comment alone", false, 3, 4},
  };
  TPictureSource source = Source(d.JG, table, 0x12);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const std::string what = step.what;
    if (what == "another cell") source.cell = 0x13;
    if (what == "a width") source.table.lay[0x12] = 200;
    if (what == "a check box") source.kinds.Points = true;
    if (what == "the comment alone") source.table.Comment = u"平面図";
    EXPECT_EQ(picture.Take(source), step.changes);
    picture.Image();
    EXPECT_EQ(picture.Builds(), step.builds);
    EXPECT_EQ(picture.Draws(), step.draws);
  }
}

// The first size fits the selection; the widths then show to scale (in 「用紙の線幅」), and
// "before" shows the widths the file has, whatever the table says.
TEST(preview_picture_test, it_opens_fitted_and_shows_after_or_before) {
  const PictureDrawing d(u"lg1\nly2\nlw13\n-100 0 100 0");
  TLayerTable table;
  table.lay[0x12] = 200;  // 2 mm
  TPreviewPicture picture;
  picture.SetWidthDrawing({.Way = TWidthWay::Sheet});
  picture.Take(Source(d.JG, table, -1));
  picture.Resize(400, 300);
  const TPreviewImage& after = picture.Image();
  const double scale = picture.View().scale;
  EXPECT_NEAR(scale, 400 / 200.0 * 0.94, 0.2) << "not fitted to the 200 mm line";
  EXPECT_NEAR(Ink(after, 200), 2.0 * scale, 1.5);
  EXPECT_TRUE(picture.SetBefore(true));
  EXPECT_NEAR(Ink(picture.Image(), 200), std::max(1.0, 0.13 * scale), 1.5);
  // Zoomed in twice as far about the middle, the line is twice as thick.
  picture.SetBefore(false);
  picture.ZoomAbout(200, 150, 2);
  EXPECT_NEAR(Ink(picture.Image(), 200), 4.0 * scale, 1.5);
  // A new size keeps the scale; Fit fits again.
  picture.Resize(800, 600);
  picture.Image();
  EXPECT_DOUBLE_EQ(picture.View().scale, 2 * scale);
  picture.Fit();
  picture.Image();
  EXPECT_NEAR(picture.View().scale, 800 / 200.0 * 0.94, 0.4);
}

TEST(preview_picture_test, without_a_drawing_it_is_an_empty_sheet) {
  TPreviewPicture picture;
  picture.Take(TPictureSource{});
  picture.Resize(50, 40);
  const TPreviewImage& image = picture.Image();
  ASSERT_EQ(image.pixels.size(), 2000u);
  for (uint32_t pixel : image.pixels) ASSERT_EQ(pixel, PreviewSheet);
}

}  // namespace
