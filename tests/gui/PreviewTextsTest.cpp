// The preview's texts read like the drawing: each character's ink stands in its cell at the
// text's height, turned with the text, down the column of a vertical text; a text too small to
// read is its base line; and the texts dim and stand out with their layer as the lines do. The
// picture is measured in its pixels, against a frame whose lines give the scale and the place of
// every point of the sheet.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "platform/grid/Scaling.h"
#include "platform/gui/WindowTestMessages.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

int Scaled(int pixels) { return gui::ScaleForDpi(pixels, ScreenDpi()); }

// The preview's kept size (in pixels at 96 DPI): its picture is as wide, below the bar's row.
constexpr int PreviewWidth = 460, PreviewHeight = 700, BarRow = 24;
// The fitted view leaves this share of the picture's width free on each side.
constexpr double FitMargin = 0.03;
constexpr double PixelsPerMm = 4;

// The frame around the texts, as wide as the fitted view shows at 4 px/mm across the picture (its
// height leaves the width to decide the fit): 108.1 x 130 mm at 96 DPI, scaled with the DPI. Every
// text stays inside it, so that the view is fitted to the frame.
double FrameWidth() { return Scaled(PreviewWidth) * (1 - 2 * FitMargin) / PixelsPerMm; }
double FrameHeight() { return FrameWidth() * 130 / 108.1; }

// A text's place on the sheet, mm: the box that its cells fill.
struct Place {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// The texts, all of colour 6 (blue) on layer 0 but one on layer 1, 6 mm and more apart, inside
// the frame (layer 0, colour 6, width 0: one pixel).
const Place Upright{20, 110, 30, 120};  // 「壁」 10 x 10 mm
const Place OnLayer1{20, 90, 30, 100};  // the same, on layer 1
const Place Wide{42, 90, 62, 100};      // 「壁」 20 mm wide, 10 mm high
const Place Turned{58, 60, 68, 80};     // the same at 90°: its base line up x = 68
const Place Column{42, 50, 52, 80};     // 「壁壁壁」 vertical, 10 x 10 mm each
// 「壁壁壁壁」 5 mm wide, 0.5 and 0.9 mm high: 2 and 3.6 pixels.
const double SmallHeights[] = {0.5, 0.9};
const Place Smalls[] = {{30, 35, 50, 35.5}, {30, 30, 50, 30.9}};

std::string TextsDrawing() {
  const std::wstring w = std::to_wstring(FrameWidth()), h = std::to_wstring(FrameHeight());
  std::wstring file = L"lg0\r\nly0\r\nlc6\r\nlw0\r\n";
  file += L"0 0 " + w + L" 0\r\n" + w + L" 0 " + w + L" " + h + L"\r\n" + w + L" " + h + L" 0 " + h +
          L"\r\n0 " + h + L" 0 0\r\n";
  file += L"cn\"$<ＭＳ ゴシック>\r\n";
  file += L"cn0 10 10 0 6\r\nch 20 110 1 0 \"壁\r\n";
  file += L"cv 42 80 1 0 \"壁壁壁\r\n";
  file += L"cn0 20 10 0 6\r\nch 42 90 1 0 \"壁\r\nch 68 60 0 1 \"壁\r\n";
  file += L"cn0 5 0.5 0 6\r\nch 30 35 1 0 \"壁壁壁壁\r\n";
  file += L"cn0 5 0.9 0 6\r\nch 30 30 1 0 \"壁壁壁壁\r\n";
  // A room's name and area as a drafter writes them, for the picture.
  file += L"cn0 4 4 0.5 6\r\nch 62 30 1 0 \"寝室 6.5帖\r\n";
  file += L"ly1\r\ncn0 10 10 0 6\r\nch 20 90 1 0 \"壁\r\n";
  return Cp932(file);
}

bool White(DWORD pixel) { return pixel == 0xFFFFFF; }

// A box of pixels: columns left to right - 1, rows top to bottom - 1.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The ink found in a box: its bounding box and how many pixels it has.
struct Ink {
  Box box;
  int count = 0;
};

std::string Describe(const Box& b) {
  return std::to_string(b.Width()) + "x" + std::to_string(b.Height()) + " at (" + std::to_string(b.left) +
         ", " + std::to_string(b.top) + ")";
}

// The preview's client area, read from the screen once, and where the sheet stands in it: the
// frame's outer lines, found from the picture's edges inwards, give the pixel of any sheet point.
class Picture {
 public:
  explicit Picture(HWND preview) {
    RECT client{};
    GetClientRect(preview, &client);
    width_ = client.right;
    height_ = client.bottom;
    const POINT origin = ClientPointToScreen(preview, 0, 0);
    pixels_ = ScreenPixels({origin.x, origin.y, origin.x + width_, origin.y + height_});
    Measure();
  }

  DWORD At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0xFFFFFF;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Measured() const { return frame_.Width() > 0 && frame_.Height() > 0; }
  const Box& Frame() const { return frame_; }
  double Scale() const { return frame_.Width() / FrameWidth(); }

  // The pixels a place covers (the pixels whose centres are in it), grown by margin on each side.
  Box PixelsOf(const Place& place, int margin = 0) const {
    const auto column = [&](double x) { return frame_.left + x * Scale(); };
    const auto row = [&](double y) { return frame_.bottom - y * Scale(); };
    return {static_cast<int>(std::lround(column(place.left))) - margin,
            static_cast<int>(std::lround(row(place.top))) - margin,
            static_cast<int>(std::lround(column(place.right))) + margin,
            static_cast<int>(std::lround(row(place.bottom))) + margin};
  }

  Ink InkIn(const Box& area) const {
    Ink ink;
    ink.box = {area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (White(At(x, y))) continue;
        ++ink.count;
        ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
                   std::max(ink.box.bottom, y + 1)};
      }
    }
    if (ink.count == 0) ink.box = {};
    return ink;
  }

  // The colour most of the ink in the area has (white when there is none).
  DWORD InkColour(const Box& area) const {
    std::map<DWORD, int> counts;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (!White(At(x, y))) ++counts[At(x, y)];
      }
    }
    DWORD most = 0xFFFFFF;
    int mostCount = 0;
    for (const auto& [colour, count] : counts) {
      if (count > mostCount) most = colour, mostCount = count;
    }
    return most;
  }

  // The ink's pixels in its box, row by row (true: ink).
  std::vector<std::vector<bool>> Bitmap(const Box& box) const {
    std::vector<std::vector<bool>> rows(static_cast<size_t>(box.Height()));
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) rows[static_cast<size_t>(y - box.top)].push_back(!White(At(x, y)));
    }
    return rows;
  }

 private:
  // The frame's lines: the first ink in from each side of the picture (below the bar), along its
  // middle row and column.
  void Measure() {
    const int top = Scaled(BarRow), middleRow = (top + height_) / 2, middleColumn = width_ / 2;
    for (int x = 0; x < width_ && frame_.left == 0; ++x) {
      if (!White(At(x, middleRow))) frame_.left = x;
    }
    for (int x = width_ - 1; x > frame_.left && frame_.right == 0; --x) {
      if (!White(At(x, middleRow))) frame_.right = x;
    }
    for (int y = top; y < height_ && frame_.top == 0; ++y) {
      if (!White(At(middleColumn, y))) frame_.top = y;
    }
    for (int y = height_ - 1; y > frame_.top && frame_.bottom == 0; --y) {
      if (!White(At(middleColumn, y))) frame_.bottom = y;
    }
  }

  int width_ = 0, height_ = 0;
  std::vector<DWORD> pixels_;
  // The pixels of the frame's lines: left and right columns, top and bottom rows.
  Box frame_;
};

// The bitmap turned a quarter clockwise on the screen.
std::vector<std::vector<bool>> TurnedClockwise(const std::vector<std::vector<bool>>& rows) {
  const size_t height = rows.size(), width = rows.empty() ? 0 : rows[0].size();
  std::vector<std::vector<bool>> turned(width, std::vector<bool>(height));
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) turned[x][height - 1 - y] = rows[y][x];
  }
  return turned;
}

// How much two bitmaps laid on each other by their top left corners share: the ink in both over
// the ink in either.
double Overlap(const std::vector<std::vector<bool>>& a, const std::vector<std::vector<bool>>& b) {
  int both = 0, either = 0;
  for (size_t y = 0; y < std::max(a.size(), b.size()); ++y) {
    const size_t width = std::max(y < a.size() ? a[y].size() : 0, y < b.size() ? b[y].size() : 0);
    for (size_t x = 0; x < width; ++x) {
      const bool inA = y < a.size() && x < a[y].size() && a[y][x];
      const bool inB = y < b.size() && x < b[y].size() && b[y][x];
      both += inA && inB;
      either += inA || inB;
    }
  }
  return either > 0 ? static_cast<double>(both) / either : 0;
}

HWND PreviewOf(const K805Run& run) {
  const std::wstring caption = L"k805 プレビュー";
  return FindTopLevel(run.ProcessId(), L"k805.Image", &caption);
}

int PaintCount(HWND preview) { return static_cast<int>(SendMessageW(preview, gui::PaintCountMessage, 0, 0)); }

void WaitForPaint(HWND preview, int count) {
  WaitUntil([&] { return PaintCount(preview) > count; }, 5000, "the preview to paint");
  Settle(preview);
  Sleep(100);
}

// A text's ink in its place, measured in cells as high as the text: how tall and how wide.
struct TextInk {
  Ink ink;
  double cell = 0;  // pixels
  double Height() const { return ink.box.Height() / cell; }
  double Width() const { return ink.box.Width() / cell; }
};

class preview_texts_test : public testing::Test {
 protected:
  void SetUp() override {
    run_.WriteFile(L"JWC_TEMP.TXT", TextsDrawing());
    settings_.left = 0;
    settings_.top = 0;
    // The window at its default size; the preview open beside it at its kept size, in 「画面の線幅」
    // (a width of 0 is one pixel), without the legend.
    settings_.laterLines = {"516", "339", "0", "1", std::to_string(Scaled(536)), "0",
                            std::to_string(PreviewWidth), std::to_string(PreviewHeight), "0", "0", "0", "0"};
  }
  void TearDown() override {
    if (!window_ || run_.HasEnded()) return;
    window_->Click(IdButton2);
    run_.WaitForEnd();
  }
  // The program started on the texts, the grid's current cell at group 0, layer 0 (whose
  // texts stand out), its preview painted.
  HWND Open() {
    run_.WriteSettings(settings_);
    window_ = std::make_unique<K805Window>(run_, run_.Start());
    HWND preview = nullptr;
    WaitUntil([&] { return (preview = PreviewOf(run_)) != nullptr; }, 5000, "the preview to show");
    WaitForPaint(preview, 0);
    window_->ClickCell(1, 1);
    Settle(preview);
    Sleep(300);
    return preview;
  }

  K805Run run_;
  Settings settings_;
  std::unique_ptr<K805Window> window_;
};

// The frame gives the scale: 4 pixels a mm, as the texts' sizes are chosen for.
testing::AssertionResult FourPixelsPerMm(const Picture& picture) {
  if (!picture.Measured()) return testing::AssertionFailure() << "no frame in the picture";
  if (std::abs(picture.Scale() - PixelsPerMm) > 0.05) {
    return testing::AssertionFailure() << picture.Scale() << " px/mm: the frame is " << Describe(picture.Frame())
                                       << " in a client of " << picture.Width() << "x" << picture.Height();
  }
  return testing::AssertionSuccess();
}

// The ink in the place's neighbourhood (3 mm round it, where no other text is), which must lie in
// the place itself, give or take two pixels.
TextInk InkOf(const Picture& picture, const Place& place, double cellMm) {
  const Box around = picture.PixelsOf(place, static_cast<int>(3 * picture.Scale()));
  const Box own = picture.PixelsOf(place);
  TextInk m{picture.InkIn(around), cellMm * picture.Scale()};
  EXPECT_GT(m.ink.count, 0) << "no ink near " << Describe(own);
  if (m.ink.count == 0) return m;
  EXPECT_GE(m.ink.box.left, own.left - 2) << Describe(m.ink.box) << " is not in " << Describe(own);
  EXPECT_GE(m.ink.box.top, own.top - 2) << Describe(m.ink.box) << " is not in " << Describe(own);
  EXPECT_LE(m.ink.box.right, own.right + 2) << Describe(m.ink.box) << " is not in " << Describe(own);
  EXPECT_LE(m.ink.box.bottom, own.bottom + 2) << Describe(m.ink.box) << " is not in " << Describe(own);
  return m;
}

// A glyph, not its cell's outline: strokes cross the middle half of the cell.
void ExpectStrokesInside(const Picture& picture, const Place& cell, const std::string& what) {
  const double quarterX = (cell.right - cell.left) / 4, quarterY = (cell.top - cell.bottom) / 4;
  const Box middle = picture.PixelsOf({cell.left + quarterX, cell.bottom + quarterY, cell.right - quarterX,
                                       cell.top - quarterY});
  const Ink ink = picture.InkIn(middle);
  EXPECT_GE(ink.count, middle.Width() * middle.Height() / 10)
      << what << ": " << ink.count << " pixels of ink in the middle of its cell, " << Describe(middle)
      << ", as if only its outline were drawn";
}

TEST_F(preview_texts_test, each_character_s_ink_fills_its_cell_turned_with_the_text_and_down_a_vertical_one) {
  const HWND preview = Open();
  window_->Screenshot("texts", preview);
  const Picture picture(preview);
  ASSERT_TRUE(FourPixelsPerMm(picture));

  // 「壁」 10 mm high: at 4 px/mm its ink is 28 to 44 pixels high, a glyph in its cell.
  const TextInk upright = InkOf(picture, Upright, 10);
  EXPECT_GE(upright.ink.box.Height(), 28) << Describe(upright.ink.box);
  EXPECT_LE(upright.ink.box.Height(), 44) << Describe(upright.ink.box);
  EXPECT_GE(upright.Width(), 0.7) << Describe(upright.ink.box);
  EXPECT_LE(upright.Width(), 1.1) << Describe(upright.ink.box);
  ExpectStrokesInside(picture, Upright, "「壁」");

  // Twice as wide, the glyph stretched across; at 90° the same ink, turned: taller than wide by
  // the upright one's measure, its base line on the right.
  const TextInk wide = InkOf(picture, Wide, 10);
  const TextInk turned = InkOf(picture, Turned, 10);
  EXPECT_GT(wide.Width(), 1.4) << "not stretched to its width: " << Describe(wide.ink.box);
  EXPECT_NEAR(wide.Height(), upright.Height(), 0.1) << Describe(wide.ink.box);
  EXPECT_GT(turned.ink.box.Height(), 1.4 * turned.ink.box.Width()) << "not turned: " << Describe(turned.ink.box);
  EXPECT_NEAR(turned.ink.box.Height(), wide.ink.box.Width(), 3) << Describe(turned.ink.box) << " / " << Describe(wide.ink.box);
  EXPECT_NEAR(turned.ink.box.Width(), wide.ink.box.Height(), 3) << Describe(turned.ink.box) << " / " << Describe(wide.ink.box);
  ExpectStrokesInside(picture, Wide, "the wide 「壁」");
  ExpectStrokesInside(picture, Turned, "「壁」 at 90°");
  // Turned back a quarter clockwise it lies on the upright ink; turned the other way (upside
  // down, or mirrored) it would lie on it less well.
  const std::vector<std::vector<bool>> wideInk = picture.Bitmap(wide.ink.box);
  const std::vector<std::vector<bool>> back = TurnedClockwise(picture.Bitmap(turned.ink.box));
  const double right = Overlap(back, wideInk);
  const double upsideDown = Overlap(TurnedClockwise(TurnedClockwise(back)), wideInk);
  EXPECT_GE(right, 0.5) << "turned back, the ink does not lie on the upright ink";
  EXPECT_GT(right, upsideDown + 0.1) << "turned the wrong way: " << right << " against " << upsideDown;

  // 「壁壁壁」 vertical: three cells down a column one cell wide, a glyph in each.
  const TextInk column = InkOf(picture, Column, 10);
  EXPECT_GE(column.Height(), 2.6) << Describe(column.ink.box);
  EXPECT_LE(column.Height(), 3.1) << Describe(column.ink.box);
  EXPECT_GE(column.Width(), 0.7) << Describe(column.ink.box);
  EXPECT_LE(column.Width(), 1.1) << Describe(column.ink.box);
  for (int k = 0; k < 3; ++k) {
    const double top = Column.top - 10 * k;
    ExpectStrokesInside(picture, {Column.left, top - 10, Column.right, top}, "character " + std::to_string(k + 1) + " of the column");
  }

  // Under 4 pixels high a text is its base line: one pixel thick, as long as the text, unbroken.
  for (size_t k = 0; k < std::size(SmallHeights); ++k) {
    const Place& small = Smalls[k];
    const TextInk line = InkOf(picture, small, SmallHeights[k]);
    const Box base = picture.PixelsOf({small.left, small.bottom, small.right, small.bottom});
    SCOPED_TRACE(std::to_string(SmallHeights[k]) + " mm: ink " + Describe(line.ink.box));
    EXPECT_EQ(line.ink.box.Height(), 1);
    EXPECT_NEAR(line.ink.box.top, base.top, 1) << "not on the base line";
    EXPECT_NEAR(line.ink.box.Width(), (small.right - small.left) * picture.Scale(), 2);
    EXPECT_EQ(line.ink.count, line.ink.box.Width() * line.ink.box.Height()) << "a broken line";
  }
}

// The current cell's texts in their colour, as its lines are; the others dimmed as theirs, and
// the highlight follows the current cell.
TEST_F(preview_texts_test, texts_dim_and_stand_out_with_their_layer_as_its_lines_do) {
  const HWND preview = Open();
  Picture picture(preview);
  ASSERT_TRUE(FourPixelsPerMm(picture));
  const Box frameLine{picture.Frame().left, picture.Frame().top + 4, picture.Frame().left + 1,
                      picture.Frame().bottom - 4};
  const DWORD own = picture.InkColour(frameLine);
  EXPECT_EQ(own, 0x0000FFu) << "layer 0's line is not in its blue";
  EXPECT_EQ(picture.InkColour(picture.PixelsOf(Upright)), own) << "layer 0's text is not as its line";
  const DWORD dimmed = picture.InkColour(picture.PixelsOf(OnLayer1));
  EXPECT_NE(dimmed, own) << "layer 1's text is not dimmed";
  EXPECT_FALSE(White(dimmed)) << "layer 1's text is gone";

  // Group 0, layer 1 current: its text stands out in the colour layer 0's had, and layer 0's
  // text dims with its line.
  const int painted = PaintCount(preview);
  window_->ClickCell(2, 1);
  WaitForPaint(preview, painted);
  picture = Picture(preview);
  window_->Screenshot("layer-1", preview);
  const DWORD lineDimmed = picture.InkColour(frameLine);
  EXPECT_NE(lineDimmed, own) << "layer 0's line did not dim";
  EXPECT_EQ(picture.InkColour(picture.PixelsOf(Upright)), lineDimmed) << "layer 0's text did not dim with its line";
  EXPECT_EQ(picture.InkColour(picture.PixelsOf(OnLayer1)), own) << "layer 1's text does not stand out";
  EXPECT_EQ(dimmed, lineDimmed) << "the texts dim otherwise than the lines";
}

}  // namespace
}  // namespace guitest
