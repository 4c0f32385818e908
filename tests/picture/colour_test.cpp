// Colours as the image holds them, the white sheet, and the highlight: the current cell's
// elements in their own colour on top, the others dimmed towards white.
#include <gtest/gtest.h>

#include "picture/PreviewSupport.h"

namespace {

TEST(preview_colour_test, a_list_colour_becomes_0x00RRGGBB) {
  const struct {
    int32_t colour;
    uint32_t pixel;
  } rows[] = {
      {0, 0x000000},        {255, 0xFF0000},           {255 * 256, 0x00FF00},
      {255 * 65536, 0x0000FF}, {0x123456, 0x563412},   {0xFFFFFF, 0xFFFFFF},
      {0x7F123456, 0x563412},  // bits above blue are no colour
  };
  for (const auto& row : rows) EXPECT_EQ(PreviewColour(row.colour), row.pixel) << row.colour;
}

TEST(preview_colour_test, a_dimmed_colour_goes_most_of_the_way_to_white) {
  const struct {
    uint32_t pixel;
    double dimming;
    uint32_t dimmed;
  } rows[] = {
      {0x000000, 0.75, 0xBFBFBF}, {0xFF0000, 0.75, 0xFFBFBF}, {0x0000FF, 0.75, 0xBFBFFF},
      {0x804020, 0.75, 0xDFCFC7}, {0xFFFFFF, 0.75, 0xFFFFFF}, {0x123456, 0, 0x123456},
      {0x123456, 1, 0xFFFFFF},    {0x123456, 7, 0xFFFFFF},    {0x123456, -1, 0x123456},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DimmedColour(row.pixel, row.dimming), row.dimmed) << std::hex << row.pixel;
  }
}

// The image is the view's size, white, every pixel 0x00RRGGBB; drawn again at another size it
// holds that size.
TEST(preview_colour_test, the_image_is_the_client_s_size_on_a_white_sheet) {
  TPreviewImage image;
  DrawPreview(ListMaker().Segment({-100, 0}, {100, 0}, 0, 0x123456).list, ViewOf(1, {0, 0}, 30, 20),
              {}, image);
  ASSERT_EQ(image.width, 30);
  ASSERT_EQ(image.height, 20);
  ASSERT_EQ(image.pixels.size(), 600u);
  EXPECT_EQ(image.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(image.At(29, 10), 0x563412u);
  EXPECT_EQ(InkCount(image), 30u);
  // Drawn again at the same size, into the same memory.
  const uint32_t* memory = image.pixels.data();
  DrawPreview(ListMaker().Segment({0, -100}, {0, 100}).list, ViewOf(1, {0, 0}, 30, 20), {}, image);
  EXPECT_EQ(image.pixels.data(), memory);
  EXPECT_EQ(InkCount(image), 20u);
  DrawPreview(TDisplayList{}, ViewOf(1, {0, 0}, 7, 3), {}, image);
  EXPECT_EQ(image.pixels, std::vector<uint32_t>(21, 0xFFFFFF));
  DrawPreview(ListMaker().Segment({-100, 0}, {100, 0}).list, ViewOf(1, {0, 0}, 0, 5), {}, image);
  EXPECT_TRUE(image.pixels.empty());
}

// A red line of cell 0x12 under a blue one of cell 3 (the list's order): highlighting cell 0x12
// dims the blue one and draws the red one on top, where they cross too.
TEST(preview_colour_test, the_highlighted_cell_is_drawn_in_full_colour_on_top) {
  const TDisplayList list = ListMaker()
                                .Segment({-100, 0}, {100, 0}, 0.3, Red, 0x12)
                                .Segment({0, -100}, {0, 100}, 0.3, Blue, 3)
                                .Segment({-100, 2}, {100, 2}, 0.3, Red, 0x13)
                                .list;
  const TPreviewView view = ViewOf(10);
  const struct {
    int32_t cell;
    uint32_t red, blue, otherRed, crossing;
  } rows[] = {
      {-1, RedPixel, BluePixel, RedPixel, BluePixel},  // no highlight: the list's order
      {0x12, RedPixel, 0xBFBFFF, 0xFFBFBF, RedPixel},
      {3, 0xFFBFBF, BluePixel, 0xFFBFBF, BluePixel},
      {0x44, 0xFFBFBF, 0xBFBFFF, 0xFFBFBF, 0xBFBFFF},  // a cell with nothing: all dimmed
  };
  for (const auto& row : rows) {
    TRasterOptions options;
    options.highlightCell = row.cell;
    const TPreviewImage image = Drawn(list, view, options);
    EXPECT_EQ(image.At(20, 50), row.red) << row.cell;
    EXPECT_EQ(image.At(100, 80), row.blue) << row.cell;
    EXPECT_EQ(image.At(20, 30), row.otherRed) << row.cell;
    EXPECT_EQ(image.At(100, 50), row.crossing) << row.cell;
  }
}

}  // namespace

// The picture is drawn front to back, each pixel once: it must look as if every primitive were
// painted in order over the ones before it, thin lines over thick ones, outlines over fills, and
// a crowd of thick screen widths over one another down to the last.
TEST(preview_colour_test, what_comes_later_covers_what_came_before) {
  ListMaker m;
  m.Polygon({{-40, -20}, {40, -20}, {40, 20}, {-40, 20}}, Blue);  // a solid under everything
  m.Segment({-40, 0}, {40, 0}, 2, Red);                           // a thick red line across it
  m.Segment({0, -20}, {0, 20}, 0, Black);                         // a hairline over both
  const TPreviewImage image = Drawn(m.list, ViewOf(2));
  EXPECT_EQ(image.At(100, 50), 0x000000u) << "the hairline is on top";
  EXPECT_EQ(image.At(60, 50), RedPixel) << "the red line covers the solid";
  EXPECT_EQ(image.At(60, 30), BluePixel);
  // Twenty thick screen-width lines through one point, each a colour of its own: the last shows
  // there, and each earlier one still shows where none later crosses it.
  ListMaker crowd;
  for (int k = 0; k < 20; ++k) {
    const double angle = k * 3.14159265358979 / 20;
    crowd.Segment({-30 * std::cos(angle), -30 * std::sin(angle)},
                  {30 * std::cos(angle), 30 * std::sin(angle)}, 1, k * 10 + 5);
  }
  TRasterOptions options;
  options.screenPixelsPerMm = 8;
  const TPreviewImage crowded = Drawn(crowd.list, ViewOf(3), options);
  EXPECT_EQ(crowded.At(100, 50), PreviewColour(19 * 10 + 5)) << "the last line is not on top";
  EXPECT_EQ(crowded.At(100 + 85, 50), PreviewColour(5)) << "the first line's end is gone";
}
