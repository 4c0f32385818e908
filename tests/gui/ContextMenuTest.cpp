// The grid's context menu in the real window: opened by a right click, the menu key and
// Shift+F10, its items chosen by their access keys or the arrows, and acting on the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "tests/gui/Clipboard.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"

namespace guitest {
namespace {

// The popup menu's window: class #32768, shown by k805's thread.
HWND WaitForMenu(const K805Run& run) {
  HWND menu = nullptr;
  WaitUntil([&] { return (menu = FindTopLevel(run.ProcessId(), L"#32768")) != nullptr; }, 10000,
            "the grid's context menu");
  return menu;
}

// How an item of the shown menu looks. Another process's menu cannot be read through its handle
// under Wine, so the driver reads the screen: each item's text is a band of ink, black when the
// item can act and grey when it cannot; a separator is a thin etched line.
enum class Look { Enabled, Greyed, Separator };

void PrintTo(Look look, std::ostream* out) {
  *out << (look == Look::Enabled ? "enabled" : look == Look::Greyed ? "greyed" : "separator");
}

std::vector<Look> LooksOf(HWND menuWindow) {
  const RECT rect = ScreenRect(menuWindow);
  constexpr int frame = 4;  // the menu's 3-D border, left out
  const int width = rect.right - rect.left - 2 * frame;
  const int height = rect.bottom - rect.top - 2 * frame;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  std::vector<RGBQUAD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left + frame, rect.top + frame, SRCCOPY);
  SelectObject(memory, old);
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  const RGBQUAD background = pixels[0];
  const auto differs = [&](const RGBQUAD& p) {
    return p.rgbRed != background.rgbRed || p.rgbGreen != background.rgbGreen || p.rgbBlue != background.rgbBlue;
  };
  const auto dark = [](const RGBQUAD& p) { return std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}) < 80; };
  std::vector<Look> looks;
  int bandRows = 0;
  bool bandDark = false;
  for (int y = 0; y <= height; ++y) {
    bool ink = false;
    for (int x = 0; y < height && x < width; ++x) {
      const RGBQUAD& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      ink = ink || differs(p);
      bandDark = bandDark || dark(p);
    }
    if (ink) {
      ++bandRows;
      continue;
    }
    if (bandRows > 0) looks.push_back(bandRows <= 3 ? Look::Separator : bandDark ? Look::Enabled : Look::Greyed);
    bandRows = 0;
    bandDark = false;
  }
  return looks;
}

// The menu's items in their order, greyed where they cannot act now: 元に戻す, やり直し; 切り取り,
// コピー, 貼り付け, −1 にする; すべて選択; 標準の線幅 (a submenu), 図面の線幅を表に取り込む,
// レイヤ名の規則で埋める, レイヤ名の規則を編集…; プレビュー; 曲線を保つ.
struct Possible {
  bool undo = false;
  bool paste = false;
};

std::vector<Look> ExpectedLooks(const Possible& possible) {
  const auto can = [](bool able) { return able ? Look::Enabled : Look::Greyed; };
  return {can(possible.undo), Look::Greyed,  Look::Separator, Look::Enabled, Look::Enabled,
          can(possible.paste), Look::Enabled, Look::Separator, Look::Enabled,
          Look::Separator, Look::Enabled, Look::Enabled, Look::Enabled, Look::Enabled,
          Look::Separator, Look::Enabled,
          Look::Separator, Look::Enabled};
}

void WaitForMenuToClose(const K805Run& run, K805Window& window) {
  WaitUntil([&] { return FindTopLevel(run.ProcessId(), L"#32768") == nullptr; }, 10000,
            "the context menu to close");
  window.Settle();
}

// Opens the menu, checks how its items look when expected is given, answers it with keys, and
// waits until the chosen command has run.
void UseMenu(K805Run& run, K805Window& window, const std::function<void()>& open,
             std::initializer_list<WORD> keys, const std::string& picture = {},
             const std::vector<Look>& expected = {}) {
  open();
  HWND menu = WaitForMenu(run);
  if (!picture.empty()) window.Screenshot(picture, menu);
  if (!expected.empty()) {
    EXPECT_EQ(LooksOf(menu), expected);
  }
  for (WORD key : keys) window.Press(key);
  WaitForMenuToClose(run, window);
}

TEST(context_menu_test, menu_commands_act_on_the_selection) {
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  WidthTable expected = CountingTable().Table(1);
  const auto rightClick = [&](int col, int row) {
    return [&, col, row] { window.ClickCell(col, row, MouseClick::Right); };
  };
  // From the keyboard, with the pointer out of the way: an item under it would be highlighted.
  const auto press = [&](KeyChord key) {
    return [&, key] {
      MoveMouseTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
      window.Press(key);
    };
  };

  // Nothing to undo yet, and nothing to paste: Escape leaves the menu, not the window.
  EmptyClipboardNow();
  UseMenu(run, window, press(KeyChord{VK_APPS}), {VK_ESCAPE}, "fresh", ExpectedLooks({}));
  EXPECT_FALSE(run.HasEnded()) << "Escape in the menu closed the window";

  // コピー on a range, opened by a right click inside it.
  window.ClickCell(1, 1);
  window.ClickCell(2, 2, MouseClick::WithShift);
  UseMenu(run, window, rightClick(2, 2), {'C'}, "copy");
  EXPECT_EQ(ClipboardText(), L"0\t1\r\n100\t101\r\n");

  // A right click outside the selection selects the cell under it first.
  UseMenu(run, window, rightClick(4, 4), {'D'});
  expected.At(3, 3) = -1;
  // 元に戻す, by the menu key: the cell gets its width back.
  UseMenu(run, window, press(KeyChord{VK_APPS}), {'U'}, "undo",
          ExpectedLooks({.undo = true, .paste = true}));
  expected.At(3, 3) = 303;

  // 貼り付け by Shift+F10, into the drawing's cell.
  PutOnClipboard(L"44\r\n");
  window.ClickCell(3, 2);
  UseMenu(run, window, press(Shift(VK_F10)), {'P'});
  expected.At(1, 2) = 44;

  // −1 にする on a range, reached with the arrows from the bottom of the menu: 曲線を保つ, the
  // preview, the two name-rule items, the two width items, すべて選択, then past the separator.
  window.ClickCell(1, 4);
  window.ClickCell(2, 5, MouseClick::WithShift);
  UseMenu(run, window, rightClick(1, 4),
          {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
  for (int group : {3, 4}) {
    for (int layer : {0, 1}) expected.At(group, layer) = -1;
  }
  window.Screenshot();
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), expected.widths);
  EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), TypicalDrawingWithWidth("44"));
}

// The width items: a width of the standard series from the submenu into a range, and the width of
// the drawing's own elements (group 1 layer 2: width 5) into its cell.
TEST(context_menu_test, the_width_items_fill_the_selection) {
  K805Run run;
  K805Window window = StartWith(run, CountingTable());
  WidthTable expected = CountingTable().Table(1);
  const auto pressMenuKey = [&] {
    MoveMouseTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    window.Press(KeyChord{VK_APPS});
  };
  window.ClickCell(1, 1);
  window.ClickCell(2, 2, MouseClick::WithShift);
  // The submenu opens on its first width, 13; three steps down is 35.
  UseMenu(run, window, pressMenuKey, {'W', VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  for (int group : {0, 1}) {
    for (int layer : {0, 1}) expected.At(group, layer) = 35;
  }
  window.ClickCell(3, 2);
  window.ClickCell(4, 3, MouseClick::WithShift);  // with three cells the drawing does not use
  UseMenu(run, window, pressMenuKey, {'G'});
  expected.At(1, 2) = 5;
  window.Click(IdButton1);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  EXPECT_EQ(written.Widths(1), expected.widths);
}

// Whether the menu's last item shows its check mark: ink in the margin left of the item texts.
bool LastItemChecked(HWND menuWindow) {
  const RECT rect = ScreenRect(menuWindow);
  const int height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  // The last item's band: from the bottom frame up, about one text line.
  int dark = 0;
  const COLORREF background = GetPixel(screen, rect.left + 4, rect.top + 4);
  for (int y = height - 24; y < height - 4; ++y) {
    for (int x = 4; x < 18; ++x) {
      if (GetPixel(screen, rect.left + x, rect.top + y) != background) ++dark;
    }
  }
  ReleaseDC(nullptr, screen);
  return dark > 4;
}

// 曲線を保つ: the item switches the choice, the settings file keeps it for the next run, and OK
// writes the curve group whole ("pl", its segments, then a layer line) or, off, as today.
TEST(context_menu_test, keep_curves_is_switched_kept_and_decides_the_written_file) {
  const std::string drawing =
      "lg1\r\nly2\r\nlc3\r\nlt1\r\nlw5\r\npl\r\n0 0 100 0\r\n100 0 100 50\r\n#\r\n";
  const std::string head = "hd\r\nlg1\r\nly2\r\nlc3\r\nlt1\r\nlw102\r\n";
  const std::string kept = head + "pl\r\n0 0 100 0\r\n100 0 100 50\r\nly2\r\n";
  const std::string asLines = head + "0 0 100 0\r\n100 0 100 50\r\n";
  K805Run run;
  run.WriteSettings(CountingTable());
  struct Step {
    const char* picture;
    bool checkedBefore;
    std::string written;
    const char* line5157;
  };
  for (const Step& step : {Step{"keep-curves-off", false, kept, "1"},
                           Step{"keep-curves-on", true, asLines, "0"}}) {
    run.WriteFile(L"JWC_TEMP.TXT", drawing);
    K805Window window(run, run.Start());
    MoveMouseTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    window.Press(KeyChord{VK_APPS});
    HWND menu = WaitForMenu(run);
    window.Screenshot(step.picture, menu);
    EXPECT_EQ(LastItemChecked(menu), step.checkedBefore) << step.picture;
    window.Press('K');
    WaitForMenuToClose(run, window);
    window.Click(IdButton1);
    const WrittenSettings written = SettingsAfterEnd(run);
    ASSERT_EQ(written.Problem(), "");
    EXPECT_EQ(written.Line(WrittenSettings::CurveGroupLine), step.line5157) << step.picture;
    EXPECT_EQ(run.ReadFile(L"JWC_TEMP.TXT"), step.written) << step.picture;
  }
}

}  // namespace
}  // namespace guitest
