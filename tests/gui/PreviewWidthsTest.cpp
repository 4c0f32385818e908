// The preview tells the widths apart at a glance: in 「画面の線幅」 a width is a number of screen
// pixels whatever the zoom, a step thicker with +; in 「用紙の線幅」 it is to scale, read against
// the scale bar; the legend's samples are as thick as the lines; an edit that changes the legend
// leaves the drawing where it was; and the choice, the step and the legend come back after a
// restart.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "platform/grid/Scaling.h"
#include "platform/gui/WindowTestMessages.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// Three horizontal lines 400 mm long at 1:1, 40 mm apart, on layers 0, 1 and 2 of group 0, of
// widths 0.13, 0.25 and 0.5 mm in the file; layer 0 is named 細線 (in code page 932).
const std::string ThreeLines =
    "ly0\r\nlyn\x8D\xD7\x90\xFC\r\nlw13\r\n0 0 400 0\r\nly1\r\nlw25\r\n0 -40 400 -40\r\nly2\r\nlw50\r\n"
    "0 -80 400 -80\r\n";

// The bar's controls, by their ids.
constexpr int ScreenWay = 2, SheetWay = 3, Thinner = 4, Thicker = 5, LegendCheck = 6;

int Dpi() { return ScreenDpi(); }
int Scaled(int pixels) { return gui::ScaleForDpi(pixels, Dpi()); }

HWND PreviewOf(const K805Run& run) {
  const std::wstring caption = L"k805 プレビュー";
  return FindTopLevel(run.ProcessId(), L"k805.Image", &caption);
}

int PaintCount(HWND preview) {
  return static_cast<int>(SendMessageW(preview, gui::PaintCountMessage, 0, 0));
}

void WaitForPaint(HWND preview, int count) {
  WaitUntil([&] { return PaintCount(preview) > count; }, 5000, "the preview to paint");
  Settle(preview);
  Sleep(100);
}

bool White(COLORREF c) { return c == RGB(255, 255, 255); }
bool Black(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }

// The client area's pixels, row by row, read once.
struct Client {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;

  explicit Client(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    const POINT origin = ClientPointToScreen(window, 0, 0);
    pixels = ScreenPixels({origin.x, origin.y, origin.x + width, origin.y + height});
  }
  COLORREF At(int x, int y) const {
    const DWORD p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The runs of ink down column x from row from to row to: top and thickness of each.
  std::vector<std::pair<int, int>> Runs(int x, int from, int to) const {
    std::vector<std::pair<int, int>> runs;
    bool inside = false;
    for (int y = from; y < to; ++y) {
      const bool ink = !White(At(x, y));
      if (ink && !inside) runs.push_back({y, 0});
      if (ink) ++runs.back().second;
      inside = ink;
    }
    return runs;
  }
};

std::string Describe(const std::vector<std::pair<int, int>>& runs) {
  std::string text;
  for (const auto& run : runs) {
    text += ' ';
    text += std::to_string(run.second);
    text += "px@";
    text += std::to_string(run.first);
  }
  return text;
}

// The lines down the picture's left quarter, above the legend's box and the scale bar.
std::vector<std::pair<int, int>> Lines(const Client& c) {
  return c.Runs(c.width / 4, Scaled(24), c.height - Scaled(110));
}

// The pixels a width of w mm is drawn with in 「画面の線幅」 at step n.
int RulePixels(double w, int step) {
  const double perMm = 8 * std::pow(std::sqrt(2.0), step) * Dpi() / 96.0;
  return std::max(1, static_cast<int>(std::lround(w * perMm)));
}

// The legend's box: its frame's bottom row, found from the lower right corner, and its left edge.
struct Box {
  int left = -1, top = -1, bottom = -1, right = -1;
};
Box LegendBox(const Client& c) {
  Box box;
  const int x = c.width - Scaled(6) - 2;
  for (int y = c.height - 1; y > c.height / 2; --y) {
    if (!White(c.At(x, y)) && !Black(c.At(x, y))) {
      box.bottom = y;
      break;
    }
  }
  if (box.bottom < 0) return box;
  box.right = x;
  for (int left = x; left >= 0 && !White(c.At(left, box.bottom)); --left) box.left = left;
  for (int y = box.bottom - 1; y > 0; --y) {
    if (!White(c.At(box.left, y))) box.top = y;
    if (White(c.At(box.left, y))) break;
  }
  return box;
}

// The samples' thicknesses down the legend's first column, top to bottom.
std::vector<std::pair<int, int>> Samples(const Client& c, const Box& box) {
  return c.Runs(box.left + Scaled(4) + Scaled(16), box.top + 1, box.bottom);
}

// The scale bar: the longest run of black along the rows of the band's left part.
int ScaleBarLength(const Client& c) {
  int longest = 0;
  for (int y = c.height - Scaled(40); y < c.height; ++y) {
    int run = 0;
    for (int x = 0; x < c.width / 2; ++x) {
      run = Black(c.At(x, y)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

class preview_widths_test : public testing::Test {
 protected:
  void SetUp() override {
    run_.WriteFile(L"JWC_TEMP.TXT", ThreeLines);
    settings_.left = 0;
    settings_.top = 0;
  }
  void TearDown() override {
    if (!window_ || run_.HasEnded()) return;
    window_->Click(IdButton2);
    run_.WaitForEnd();
  }
  HWND Open() {
    run_.WriteSettings(settings_);
    window_ = std::make_unique<K805Window>(run_, run_.Start());
    window_->ClickCell(1, 1);
    window_->Press(VK_F5);
    HWND preview = nullptr;
    WaitUntil([&] { return (preview = PreviewOf(run_)) != nullptr; }, 5000, "the preview to show");
    WaitForPaint(preview, 0);
    return preview;
  }
  // A key in the active preview (a click on the picture's top left activates it), then its paint.
  void PressInPreview(HWND preview, KeyChord key) {
    if (GetForegroundWindow() != preview) {
      ClickAt(ClientPointToScreen(preview, Scaled(10), Scaled(34)));
      WaitUntil([&] { return GetForegroundWindow() == preview; }, 5000, "the preview to be active");
    }
    const int painted = PaintCount(preview);
    PressKey(key);
    WaitForPaint(preview, painted);
  }

  K805Run run_;
  Settings settings_;
  std::unique_ptr<K805Window> window_;
};

TEST_F(preview_widths_test, screen_widths_are_the_rule_s_pixels_a_step_thicker_with_plus_and_to_scale_all_one_pixel) {
  const HWND preview = Open();
  Client c(preview);
  std::vector<std::pair<int, int>> lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u) << Describe(lines);
  const double widths[] = {0.13, 0.25, 0.5};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(lines[k].second, RulePixels(widths[k], 0), 1) << widths[k] << " mm:" << Describe(lines);
  }
  EXPECT_LT(lines[0].second, lines[2].second) << "the widths look alike:" << Describe(lines);
  window_->Screenshot("screen", preview);

  // The legend: a sample for each width, thickest first, as thick as its line.
  Box box = LegendBox(c);
  ASSERT_GE(box.top, 0) << "no legend in the lower right corner";
  std::vector<std::pair<int, int>> samples = Samples(c, box);
  ASSERT_EQ(samples.size(), 3u) << Describe(samples);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(samples[k].second, lines[2 - k].second) << "sample " << k << ":" << Describe(samples);
  }

  // + (Shift and ";" on a Japanese keyboard, the same key) makes each a step thicker.
  PressInPreview(preview, Shift(VK_OEM_PLUS));
  c = Client(preview);
  lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u) << Describe(lines);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(lines[k].second, RulePixels(widths[k], 1), 1) << widths[k] << " mm at +1:" << Describe(lines);
  }
  EXPECT_GT(lines[2].second, RulePixels(0.5, 0)) << Describe(lines);
  samples = Samples(c, LegendBox(c));
  ASSERT_EQ(samples.size(), 3u) << Describe(samples);
  EXPECT_EQ(samples[0].second, lines[2].second);

  // W: to scale. At about one pixel per mm every width is one pixel, and the bar is the rule's.
  PressInPreview(preview, KeyChord{'W'});
  c = Client(preview);
  lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u) << Describe(lines);
  for (const auto& line : lines) EXPECT_EQ(line.second, 1) << Describe(lines);
  const double perMm = (lines[2].first - lines[0].first) / 80.0;
  double expected = 0;
  for (const double mm : {10.0, 1.0, 100.0, 1000.0}) {
    if (mm * perMm >= 40 * Dpi() / 96.0 && mm * perMm <= 400 * Dpi() / 96.0) {
      expected = mm * perMm;
      break;
    }
  }
  EXPECT_NEAR(ScaleBarLength(c), expected, 2) << perMm << " px/mm";
  EXPECT_EQ(SendMessageW(GetDlgItem(preview, SheetWay), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(GetDlgItem(preview, ScreenWay), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(preview, Thicker))) << "the step has no use to scale";
  window_->Screenshot("sheet", preview);

  // L hides the legend; the lines stay where they were.
  PressInPreview(preview, KeyChord{'L'});
  c = Client(preview);
  EXPECT_LT(LegendBox(c).top, 0) << "the legend is still shown";
  EXPECT_EQ(Lines(c), lines);

  // The choice, the step and the legend's state are kept, and come back after a restart.
  PressKey(VK_ESCAPE);
  WaitUntil([&] { return GetForegroundWindow() == window_->Handle(); }, 5000, "the main window to be active");
  window_->Click(IdButton2);
  const WrittenSettings written = SettingsAfterEnd(run_);
  EXPECT_EQ(written.Line(5157), "0");
  EXPECT_EQ(written.Line(5158), "1");
  EXPECT_EQ(written.Line(5159), "1");
  EXPECT_EQ(written.Line(5160), "0");
  window_ = std::make_unique<K805Window>(run_, run_.Start());
  HWND again = nullptr;
  WaitUntil([&] { return (again = PreviewOf(run_)) != nullptr; }, 5000, "the preview to show again");
  WaitForPaint(again, 0);
  EXPECT_EQ(SendMessageW(GetDlgItem(again, SheetWay), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(GetDlgItem(again, LegendCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Back to screen widths with the radio button: the kept step shows; then − takes it back.
  int painted = PaintCount(again);
  window_->ClickInControl(GetDlgItem(again, ScreenWay), Scaled(8), Scaled(9));
  WaitForPaint(again, painted);
  lines = Lines(Client(again));
  ASSERT_EQ(lines.size(), 3u) << Describe(lines);
  EXPECT_NEAR(lines[2].second, RulePixels(0.5, 1), 1) << Describe(lines);
  painted = PaintCount(again);
  window_->ClickInControl(GetDlgItem(again, Thinner), Scaled(8), Scaled(9));
  WaitForPaint(again, painted);
  lines = Lines(Client(again));
  ASSERT_EQ(lines.size(), 3u) << Describe(lines);
  EXPECT_NEAR(lines[2].second, RulePixels(0.5, 0), 1) << Describe(lines);
}

// A width typed into the grid changes the legend (a row more) and the line it belongs to; the
// other lines keep every pixel.
TEST_F(preview_widths_test, an_edit_that_changes_the_legend_leaves_the_drawing_where_it_was) {
  settings_.Table(1).At(0, 1) = 13;  // layer 1 as thin as layer 0: two widths in the legend
  const HWND preview = Open();
  Client c(preview);
  const std::vector<std::pair<int, int>> before = Lines(c);
  ASSERT_EQ(before.size(), 3u) << Describe(before);
  const Box small = LegendBox(c);
  ASSERT_GE(small.top, 0);
  EXPECT_EQ(Samples(c, small).size(), 2u);
  // Layer 1's cell takes 0.70 mm: three widths in the legend.
  const int painted = PaintCount(preview);
  window_->ClickCell(2, 1);
  window_->Type(L"70\r");
  WaitForPaint(preview, painted);
  c = Client(preview);
  const std::vector<std::pair<int, int>> after = Lines(c);
  ASSERT_EQ(after.size(), 3u) << Describe(after);
  EXPECT_EQ(after[0], before[0]) << Describe(before) << " /" << Describe(after);
  EXPECT_EQ(after[2], before[2]) << Describe(before) << " /" << Describe(after);
  EXPECT_NEAR(after[1].first + after[1].second / 2.0, before[1].first + before[1].second / 2.0, 1);
  EXPECT_EQ(after[1].second, RulePixels(0.7, 0));
  const Box grown = LegendBox(c);
  EXPECT_EQ(grown.bottom, small.bottom);
  EXPECT_EQ(Samples(c, grown).size(), 3u);
  window_->Screenshot("edited", preview);
  window_->Click(IdButton1);
  run_.WaitForEnd();
}

}  // namespace
}  // namespace guitest
