// A drawing read from the host's exchange lines, drawn with the widths OK would give it: the
// table's width of each cell is the thickness on the screen, and the current cell stands out.
#include <gtest/gtest.h>

#include "converter/Conversion.h"
#include "picture/PictureSupport.h"
#include "picture/PreviewSupport.h"

namespace {

TEST(preview_drawing_test, the_table_s_widths_are_the_thicknesses_on_the_screen) {
  const PictureDrawing d(u"lw35\nlg1\nly2\n-100 0 100 0\nly3\n-100 -3 100 -3");
  TLayerTable table;
  table.lay[0x12] = 50;   // 0.5 mm
  table.lay[0x13] = 200;  // 2 mm
  const TDisplayList list = After(d.JG, table);
  ASSERT_EQ(list.primitives.size(), 2u);
  const TPreviewView view = ViewOf(10);
  const TPreviewImage image = Drawn(list, view);
  int thin = 0, thick = 0;
  for (int y = 0; y < image.height; ++y) {
    if (!Inked(image, 10, y)) continue;
    (y < 65 ? thin : thick) += 1;
  }
  EXPECT_NEAR(thin, 5, 1);
  EXPECT_NEAR(thick, 20, 1);
  // Before: the width the file has, 0.35 mm, on both.
  const TPreviewImage before =
      Drawn(BuildDisplayList(d.JG, table, AllKinds(), TPictureWidths::Before), view);
  EXPECT_NEAR(InkInColumn(before, 10), 7, 2);
}

TEST(preview_drawing_test, the_current_cell_is_drawn_in_its_colour_and_the_rest_dimmed) {
  const PictureDrawing d(u"lg1\nly2\nlc2\n-100 0 100 0\nly3\nlc5\n-100 -3 100 -3");
  const TDisplayList list = After(d.JG, TLayerTable{});
  ASSERT_EQ(list.primitives.size(), 2u);
  TRasterOptions options;
  options.highlightCell = LayerCell(1, 2);
  const TPreviewImage image = Drawn(list, ViewOf(10), options);
  EXPECT_EQ(image.At(10, 50), PreviewColour(list.primitives[0].colour));
  EXPECT_EQ(image.At(10, 80), DimmedColour(PreviewColour(list.primitives[1].colour), 0.75));
  EXPECT_NE(image.At(10, 80), PreviewColour(list.primitives[1].colour));
}

}  // namespace
