// The preview beside the main window, as a drafter uses it: F5 opens it without taking the keys
// from the grid, it shows the widths OK would give (to scale with 「用紙の線幅」), follows every
// edit and the current cell, shows the file's widths with 「変換前」, keeps its place across a
// restart, and Escape in it only gives the keys back.
#include <gtest/gtest.h>
#include <windows.h>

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

// Two horizontal lines 40 mm long, 20 mm apart: group 1 layer 2 in red, group 1 layer 3 in blue,
// both of width 0 in the file.
const std::string TwoLines =
    "lg1\r\nly2\r\nlc2\r\nlw0\r\n0 0 40 0\r\nly3\r\nlc5\r\n0 -20 40 -20\r\n";

int Scaled(int pixels) { return gui::ScaleForDpi(pixels, ScreenDpi()); }

HWND PreviewOf(const K805Run& run) {
  const std::wstring caption = L"k805 プレビュー";
  return FindTopLevel(run.ProcessId(), L"k805.Image", &caption);
}

HWND WaitForPreview(const K805Run& run) {
  HWND preview = nullptr;
  WaitUntil([&] { return (preview = PreviewOf(run)) != nullptr; }, 5000, "the preview to show");
  return preview;
}

int PaintCount(HWND preview) { return static_cast<int>(SendMessageW(preview, gui::PaintCountMessage, 0, 0)); }

// Waits until the preview has painted since count, and a little more for the screen to show it.
void WaitForPaint(HWND preview, int count) {
  WaitUntil([&] { return PaintCount(preview) > count; }, 5000, "the preview to paint");
  Settle(preview);
  Sleep(100);
}

// A line across the picture seen down its middle column: where it is and how thick, in pixels,
// and the colour at its middle.
struct Band {
  int top = 0;
  int thickness = 0;
  COLORREF middle = 0;
};

std::vector<Band> BandsDownTheMiddle(HWND preview) {
  RECT client{};
  GetClientRect(preview, &client);
  const int x = client.right / 2;
  std::vector<Band> bands;
  bool inside = false;
  for (int y = Scaled(24); y < client.bottom; ++y) {
    const bool ink = ScreenPixel(ClientPointToScreen(preview, x, y)) != RGB(255, 255, 255);
    if (ink && !inside) bands.push_back({y, 0, 0});
    if (ink) ++bands.back().thickness;
    inside = ink;
  }
  for (Band& band : bands) {
    band.middle = ScreenPixel(ClientPointToScreen(preview, x, band.top + band.thickness / 2));
  }
  return bands;
}

std::string Describe(const std::vector<Band>& bands) {
  std::string text;
  for (const Band& band : bands) {  // piece by piece: GCC 12 warns falsely about literal + string
    text += ' ';
    text += std::to_string(band.thickness);
    text += "px@";
    text += std::to_string(band.top);
  }
  return text;
}

class preview_test : public testing::Test {
 protected:
  void SetUp() override {
    run_.WriteFile(L"JWC_TEMP.TXT", TwoLines);
    settings_.left = 0;
    settings_.top = 0;
    settings_.Table(1).At(1, 2) = 50;   // 0.5 mm
    settings_.Table(1).At(1, 3) = 200;  // 2 mm
  }
  void TearDown() override {
    if (!window_ || run_.HasEnded()) return;
    window_->Click(IdButton2);
    run_.WaitForEnd();
  }
  K805Window& Start() {
    run_.WriteSettings(settings_);
    window_ = std::make_unique<K805Window>(run_, run_.Start());
    return *window_;
  }

  // F5 with the grid's first cell current, until the preview has painted.
  HWND OpenOnFirstCell(K805Window& window) {
    window.ClickCell(1, 1);
    window.Press(VK_F5);
    const HWND preview = WaitForPreview(run_);
    WaitForPaint(preview, 0);
    return preview;
  }

  K805Run run_;
  Settings settings_;
  std::unique_ptr<K805Window> window_;
};

TEST_F(preview_test, f5_opens_it_beside_the_grid_which_keeps_the_keys_and_the_widths_show_to_scale) {
  // The default size kept, the preview closed at no place, line 5157, then 「用紙の線幅」 at step 0
  // with the legend.
  settings_.laterLines = {"516", "339", "0", "0", "0", "0", "0", "0", "0", "1", "0", "1"};
  K805Window& window = Start();
  const HWND preview = OpenOnFirstCell(window);
  EXPECT_TRUE(IsWithin(window.Focus(), window.Control(IdStringGrid1))) << "the preview took the focus";
  EXPECT_EQ(GetWindow(preview, GW_OWNER), window.Handle()) << "the preview is not owned by the window";
  window.Screenshot("typical", preview);

  // The two lines: 0.5 mm and 2 mm, 1 : 4, each to the scale that their 20 mm apart shows,
  // within a pixel (about 11 pixels per mm at 96 DPI).
  std::vector<Band> bands = BandsDownTheMiddle(preview);
  ASSERT_EQ(bands.size(), 2u) << Describe(bands);
  const auto middle = [](const Band& band) { return band.top + band.thickness / 2.0; };
  const double perMm = (middle(bands[1]) - middle(bands[0])) / 20;
  EXPECT_GE(bands[0].thickness, 4) << "0.5 mm is not several pixels:" << Describe(bands);
  EXPECT_NEAR(bands[0].thickness, 0.5 * perMm, 1) << Describe(bands);
  EXPECT_NEAR(bands[1].thickness, 2 * perMm, 1) << Describe(bands);

  // Typing goes on in the grid: the red line's cell takes 100, and the picture follows.
  int painted = PaintCount(preview);
  window.ClickCell(3, 2);
  window.Type(L"100\r");
  WaitForPaint(preview, painted);
  bands = BandsDownTheMiddle(preview);
  ASSERT_EQ(bands.size(), 2u) << Describe(bands);
  EXPECT_NEAR(bands[0].thickness, 1 * perMm, 1) << "not 1 mm:" << Describe(bands);
  EXPECT_NEAR(bands[1].thickness, 2 * perMm, 1) << Describe(bands);

  // The wheel over the thick line zooms about it while the grid keeps the focus: it grows thicker
  // where it is.
  RECT client{};
  GetClientRect(preview, &client);
  painted = PaintCount(preview);
  const Band thick = bands[1];
  TurnWheel(ClientPointToScreen(preview, client.right / 2, thick.top + thick.thickness / 2), 2);
  WaitForPaint(preview, painted);
  bands = BandsDownTheMiddle(preview);
  ASSERT_FALSE(bands.empty());
  EXPECT_NEAR(bands.back().thickness, thick.thickness * 1.5625, 2) << "two notches of 1.25:" << Describe(bands);
  EXPECT_NEAR(bands.back().top + bands.back().thickness / 2, thick.top + thick.thickness / 2, 2)
      << "the zoom was not about the mouse";
  EXPECT_TRUE(IsWithin(window.Focus(), window.Control(IdStringGrid1))) << "the wheel took the focus";

  // F5 again closes it, and once more opens it where it was, painted anew.
  window.Press(VK_F5);
  WaitUntil([&] { return !IsWindowVisible(preview); }, 5000, "the preview to close");
  const RECT closedAt = ScreenRect(preview);
  painted = PaintCount(preview);
  window.Press(VK_F5);
  WaitUntil([&] { return IsWindowVisible(preview) != FALSE; }, 5000, "the preview to open again");
  WaitForPaint(preview, painted);
  EXPECT_EQ(ScreenRect(preview).left, closedAt.left);
  EXPECT_TRUE(IsWithin(window.Focus(), window.Control(IdStringGrid1))) << "the preview took the focus";
  window.Click(IdButton1);
  const WrittenSettings written = SettingsAfterEnd(run_);
  EXPECT_EQ(written.Width(1, 1, 2), "100");
}

TEST_F(preview_test, the_current_cell_s_lines_stand_out_and_before_shows_the_file_s_widths) {
  K805Window& window = Start();
  window.ClickCell(3, 2);  // group 1, layer 2: the red line
  window.Press(VK_F5);
  const HWND preview = WaitForPreview(run_);
  WaitForPaint(preview, 0);
  // The line of the current cell's layer in its own colour, the other dimmed: lighter, not gone.
  const auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  std::vector<Band> bands = BandsDownTheMiddle(preview);
  ASSERT_EQ(bands.size(), 2u) << Describe(bands);
  const COLORREF redOwn = bands[0].middle;
  const COLORREF blueDimmed = bands[1].middle;
  window.Screenshot("highlight", preview);

  int painted = PaintCount(preview);
  window.Press(VK_DOWN);  // group 2, layer 2: no line
  window.Press(VK_UP);
  window.Press(VK_RIGHT);  // group 1, layer 3: the blue line
  WaitForPaint(preview, painted);
  bands = BandsDownTheMiddle(preview);
  ASSERT_EQ(bands.size(), 2u) << Describe(bands);
  const COLORREF redDimmed = bands[0].middle;
  const COLORREF blueOwn = bands[1].middle;
  EXPECT_LT(brightness(redOwn) + 150, brightness(redDimmed)) << "the first line did not stand out, then fade";
  EXPECT_LT(brightness(blueOwn) + 150, brightness(blueDimmed)) << "the highlight did not follow the current cell";
  EXPECT_NE(redDimmed, RGB(255, 255, 255));
  window.Screenshot("highlight-moved", preview);

  // 「変換前」: the widths of the file, 0, as one pixel each (in screen pixels, the default).
  const HWND before = FindDescendant(preview, 1, L"Button");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(WindowText(before), L"変換前");
  painted = PaintCount(preview);
  window.ClickInControl(before, Scaled(8), Scaled(9));
  WaitForPaint(preview, painted);
  bands = BandsDownTheMiddle(preview);
  ASSERT_EQ(bands.size(), 2u) << Describe(bands);
  EXPECT_EQ(bands[0].thickness, 1) << Describe(bands);
  EXPECT_EQ(bands[1].thickness, 1) << Describe(bands);
  window.Screenshot("before", preview);

  // Escape in the preview gives the keys back to the main window and presses nothing there.
  EXPECT_EQ(GetForegroundWindow(), preview) << "a click on the preview did not activate it";
  PressKey(VK_ESCAPE);
  WaitUntil([&] { return GetForegroundWindow() == window.Handle(); }, 5000, "the main window to be active");
  Sleep(300);
  EXPECT_FALSE(run_.HasEnded()) << "Escape in the preview closed the program";
  EXPECT_TRUE(IsWindowVisible(preview));
}

// The middle button moves the picture and, clicked twice, fits it again, without taking the keys
// from the grid; Home in the active preview fits it too, and F5 there closes it.
TEST_F(preview_test, the_middle_button_pans_and_fits_and_the_preview_s_keys_work_in_it) {
  K805Window& window = Start();
  const HWND preview = OpenOnFirstCell(window);
  const std::vector<Band> fitted = BandsDownTheMiddle(preview);
  ASSERT_EQ(fitted.size(), 2u) << Describe(fitted);
  RECT client{};
  GetClientRect(preview, &client);
  const POINT middle = ClientPointToScreen(preview, client.right / 2 + Scaled(30), (fitted[0].top + fitted[1].top) / 2);

  int painted = PaintCount(preview);
  DragWithMiddleButton(middle, POINT{middle.x, middle.y + Scaled(40)});
  WaitForPaint(preview, painted);
  std::vector<Band> moved = BandsDownTheMiddle(preview);
  ASSERT_EQ(moved.size(), 2u) << Describe(moved);
  EXPECT_NEAR(moved[0].top - fitted[0].top, Scaled(40), 2) << "the drag did not move the picture";
  EXPECT_TRUE(IsWithin(window.Focus(), window.Control(IdStringGrid1))) << "the middle button took the focus";

  painted = PaintCount(preview);
  DoubleClickMiddleButton(middle);
  WaitForPaint(preview, painted);
  EXPECT_EQ(BandsDownTheMiddle(preview)[0].top, fitted[0].top) << "the double click did not fit the picture";

  // Moved again, then Home in the active preview (a left click activates it) fits it.
  DragWithMiddleButton(middle, POINT{middle.x, middle.y + Scaled(40)});
  Settle(preview);
  ClickAt(middle);
  WaitUntil([&] { return GetForegroundWindow() == preview; }, 5000, "the preview to be active");
  painted = PaintCount(preview);
  PressKey(VK_HOME);
  WaitForPaint(preview, painted);
  EXPECT_EQ(BandsDownTheMiddle(preview)[0].top, fitted[0].top) << "Home did not fit the picture";
  PressKey(VK_F5);
  WaitUntil([&] { return !IsWindowVisible(preview); }, 5000, "F5 in the preview to close it");
  EXPECT_FALSE(run_.HasEnded());
}

TEST_F(preview_test, its_place_and_size_come_back_after_a_restart_and_a_run_without_it_keeps_the_lines) {
  K805Window& window = Start();
  SendMessageW(window.Handle(), WM_SYSCOMMAND, PreviewMenuItem, 0);  // the system menu's item
  const HWND preview = WaitForPreview(run_);
  SetWindowPos(preview, nullptr, Scaled(300), Scaled(320), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT frame = ScreenRect(preview);
  RECT client{};
  GetClientRect(preview, &client);
  SetWindowPos(preview, nullptr, 0, 0, frame.right - frame.left - client.right + Scaled(400),
               frame.bottom - frame.top - client.bottom + Scaled(300), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle(preview);
  const RECT placed = ScreenRect(preview);
  window.Click(IdButton2);
  WrittenSettings written = SettingsAfterEnd(run_);
  EXPECT_EQ(written.Line(5152), "1");
  EXPECT_EQ(written.Line(5153), std::to_string(placed.left));
  EXPECT_EQ(written.Line(5154), std::to_string(placed.top));
  EXPECT_EQ(written.Line(5155), "400");
  EXPECT_EQ(written.Line(5156), "300");

  // The next run opens it there, at that size; one that never opens it writes the lines back.
  window_ = std::make_unique<K805Window>(run_, run_.Start());
  const HWND again = WaitForPreview(run_);
  EXPECT_EQ(ScreenRect(again).left, placed.left);
  EXPECT_EQ(ScreenRect(again).top, placed.top);
  GetClientRect(again, &client);
  EXPECT_EQ(client.right, Scaled(400));
  EXPECT_EQ(client.bottom, Scaled(300));
  EXPECT_TRUE(IsWithin(window_->Focus(), window_->Control(IdStringGrid1))) << "the preview took the focus";
  window_->Press(VK_F5);
  WaitUntil([&] { return !IsWindowVisible(again); }, 5000, "the preview to close");
  window_->Click(IdButton2);
  written = SettingsAfterEnd(run_);
  EXPECT_EQ(written.Line(5152), "0") << "closed before the end";
  EXPECT_EQ(written.Line(5153), std::to_string(placed.left));
}

}  // namespace
}  // namespace guitest
