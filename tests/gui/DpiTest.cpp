// The window at the display's scaling. scripts/gui-tests.sh runs this suite at 96 DPI with the
// others and again at 144 and 192 DPI (LogPixels in the Wine prefix): every control must be the
// design's rectangle times the scale, every text must fit its control in the control's own font,
// and the grid must show the same cells. Wine never sends WM_DPICHANGED, so the last test sends it
// itself, as Windows does when the window is dragged onto a display of another DPI.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "form/ControlIds.h"
#include "form/MainFormCells.h"
#include "form/MainWindowLayout.h"
#include "platform/grid/Scaling.h"
#include "platform/gui/Font.h"
#include "tests/gui/DesignLayout.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"

namespace guitest {
namespace {

HWND ParentOf(const K805Window& window, const Placement& control) {
  return control.parent == Form1 ? window.Handle() : window.Control(control.parent);
}

// Every edge and both sizes within one pixel of the design's times dpi / 96, worked out here in
// real numbers rather than by the window's own rounding; a label that sizes itself to its text
// only by its place.
void ExpectScaled(const RECT& shown, const RECT& at96, int dpi, bool placeOnly) {
  const double scale = dpi / 96.0;
  EXPECT_NEAR(shown.left, at96.left * scale, 1.0) << "left";
  EXPECT_NEAR(shown.top, at96.top * scale, 1.0) << "top";
  if (placeOnly) return;
  EXPECT_NEAR(shown.right - shown.left, (at96.right - at96.left) * scale, 1.0) << "width";
  EXPECT_NEAR(shown.bottom - shown.top, (at96.bottom - at96.top) * scale, 1.0) << "height";
}

void ExpectLaidOutFor(const K805Window& window, int dpi) {
  RECT client{};
  GetClientRect(window.Handle(), &client);
  ExpectScaled(client, At(0, 0, 516, 339), dpi, false);
  for (const Placement& control : Layout) {
    SCOPED_TRACE("control " + std::to_string(control.id) + " at " + std::to_string(dpi) + " DPI");
    const HWND handle = window.Control(control.id);
    ExpectScaled(RectInParent(handle, ParentOf(window, control)), control.place, dpi,
                 control.sizedByText);
  }
  const RECT tab = window.TabRect(0);
  EXPECT_NEAR(tab.right - tab.left, 26 * dpi / 96.0, 1.0) << "the tab width";
}

// The font that the window gives a control at dpi, made here by the same code from the same
// layout table (font handles are not shared between processes, so the control's own cannot be
// measured with). The labels that size themselves to their text show that the window's fonts are
// these.
std::unique_ptr<gui::Font> FontOf(int id, int dpi) {
  const int height = gui::ScaleForDpi(FontPixelHeight, dpi);
  for (const ControlLayout& row : MainWindowLayout) {
    if (row.id != id || !(row.options & GothicFont)) continue;
    std::vector<std::u16string> faces(GothicFontFaces.begin(), GothicFontFaces.end());
    return std::make_unique<gui::Font>(gui::FirstInstalledFace(faces, SHIFTJIS_CHARSET), height,
                                       SHIFTJIS_CHARSET, FIXED_PITCH | FF_MODERN);
  }
  return std::make_unique<gui::Font>(gui::FaceForJapanese(std::u16string(FormFontFace)), height,
                                     DEFAULT_CHARSET, DEFAULT_PITCH);
}

SIZE TextSize(const gui::Font& font, const std::wstring& text, UINT format) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font.Handle());
  RECT size{0, 0, 0, 0};
  DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &size, format | DT_CALCRECT);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return SIZE{size.right - size.left, size.bottom - size.top};
}

SIZE ClientSize(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  return SIZE{client.right, client.bottom};
}

// Labels draw their text as it stands; buttons and check boxes show "&" as the underline of the
// next letter, inside a frame (a button) or right of the box (a check box), both about 4 pixels
// at 96 DPI, the box itself 13.
void ExpectTextsFit(const K805Window& window, int dpi) {
  const double scale = dpi / 96.0;
  for (const Placement& control : Layout) {
    const HWND handle = window.Control(control.id);
    const std::wstring kind = ClassName(handle);
    const std::wstring text = WindowText(handle);
    if (text.empty() || (kind != L"Static" && kind != L"Button")) continue;
    SCOPED_TRACE("control " + std::to_string(control.id) + " at " + std::to_string(dpi) + " DPI");
    const bool checkBox = (GetWindowLongPtrW(handle, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    const UINT format = kind == L"Static" ? DT_NOPREFIX : DT_SINGLELINE;
    const SIZE needed = TextSize(*FontOf(control.id, dpi), text, format);
    const SIZE room = ClientSize(handle);
    if (control.sizedByText) {
      EXPECT_NEAR(room.cx, needed.cx, 1) << "the label is not as wide as its text in its font";
      EXPECT_NEAR(room.cy, needed.cy, 1) << "the label is not as high as its text in its font";
    }
    const double besideText = kind == L"Static" ? 0 : checkBox ? (13 + 4) * scale : 2 * 4 * scale;
    EXPECT_LE(needed.cx + besideText, room.cx) << "the text is cut off on the right";
    EXPECT_LE(needed.cy, room.cy) << "the text is cut off at the bottom";
  }
}

// The grid's cells at the window's scale: the header column and row and five whole columns and
// rows, the sixth of each cut off, as at 96 DPI.
void ExpectFiveWholeCells(const K805Window& window, int dpi) {
  const gui::GridGeometry grid = gui::ScaleForDpi(StringGrid1Geometry, dpi);
  const SIZE client = ClientSize(window.Control(IdStringGrid1));
  const int colPitch = grid.colWidth + grid.lineWidth;
  const int rowPitch = grid.rowHeight + grid.lineWidth;
  const int headerWidth = grid.fixedColWidth + grid.lineWidth;
  const int headerHeight = grid.rowHeight + grid.lineWidth;
  EXPECT_EQ((client.cx - headerWidth) / colPitch, 5) << "whole columns at " << dpi << " DPI";
  EXPECT_EQ((client.cy - headerHeight) / rowPitch, 5) << "whole rows at " << dpi << " DPI";
  EXPECT_GT((client.cx - headerWidth) % colPitch, 0) << "no part of a sixth column";
  EXPECT_GT((client.cy - headerHeight) % rowPitch, 0) << "no part of a sixth row";
}

// Types into the last whole cell of the view; the grid must take the click there, at the scaled
// place, and keep the view where it is.
void TypeIntoLastWholeCell(K805Window& window, const std::wstring& value) {
  window.ClickCell(5, 5);
  window.Type(value);
  window.Press(VK_RETURN);
}

TEST(dpi_test, window_is_the_layout_scaled_to_the_display_and_every_text_fits) {
  K805Run run;
  K805Window window = StartWith(run, NumberedTables());
  const int dpi = ScreenDpi();
  window.Screenshot(std::to_string(dpi) + "dpi");
  ExpectLaidOutFor(window, dpi);
  ExpectTextsFit(window, dpi);
  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

TEST(dpi_test, grid_shows_the_same_cells_at_every_scale_and_takes_clicks_where_they_are) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  const int dpi = ScreenDpi();
  ExpectFiveWholeCells(window, dpi);
  TypeIntoLastWholeCell(window, L"55");
  window.Screenshot(std::to_string(dpi) + "dpi");
  window.ClickTab(1);
  window.Click(IdButton2);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  WidthTable expected;
  expected.At(4, 4) = 55;  // the fifth row and column: layer group 4, layer 4
  EXPECT_EQ(written.Widths(1), expected.widths);
}

// WM_DPICHANGED as Windows sends it: the new DPI in both words of wParam, in lParam the window
// rectangle that the window should take, here moved by (30, 20) and sized for the new DPI with
// the frame it has now. The rectangle goes into memory lent by k805's process, as the message
// carries a pointer.
void SendDpiChange(const K805Run& run, HWND window, int dpi, const RECT& suggested) {
  void* remote = VirtualAllocEx(run.Process(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(remote, nullptr);
  ASSERT_TRUE(WriteProcessMemory(run.Process(), remote, &suggested, sizeof(suggested), nullptr));
  DWORD_PTR result = 0;
  EXPECT_TRUE(SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                  reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 10000, &result));
  VirtualFreeEx(run.Process(), remote, 0, MEM_RELEASE);
}

RECT SuggestedFor(HWND window, int dpi) {
  const RECT frame = ScreenRect(window);
  RECT client{};
  GetClientRect(window, &client);
  const LONG left = frame.left + 30;
  const LONG top = frame.top + 20;
  const LONG width = frame.right - frame.left - client.right + std::lround(516 * dpi / 96.0);
  const LONG height = frame.bottom - frame.top - client.bottom + std::lround(339 * dpi / 96.0);
  return RECT{left, top, left + width, top + height};
}

TEST(dpi_test, dpi_change_message_lays_the_window_out_again_in_the_suggested_rectangle) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  const int before = ScreenDpi();
  const int after = before == 144 ? 192 : 144;
  const LONG labelWidthBefore = ScreenRect(window.Control(IdLabelL1)).right -
                                ScreenRect(window.Control(IdLabelL1)).left;

  const RECT suggested = SuggestedFor(window.Handle(), after);
  SendDpiChange(run, window.Handle(), after, suggested);
  window.Settle();
  window.SetDpi(after);
  window.Screenshot(std::to_string(before) + "to" + std::to_string(after) + "dpi");
  // The window goes where the system says, and keeps its client size in 96-DPI pixels, scaled.
  const RECT taken = ScreenRect(window.Handle());
  EXPECT_EQ(taken.left, suggested.left);
  EXPECT_EQ(taken.top, suggested.top);
  ExpectLaidOutFor(window, after);
  ExpectTextsFit(window, after);
  // The grid's cells are not counted here: Wine keeps the scroll bars at the system's DPI, where
  // Windows would scale them with the window, so the grid's client area is larger than it would
  // be. The cell typed into below shows that the cells are where the new DPI puts them.
  // The label that sizes itself to its text did so in a font made anew for the new DPI.
  const LONG labelWidthAfter = ScreenRect(window.Control(IdLabelL1)).right -
                               ScreenRect(window.Control(IdLabelL1)).left;
  EXPECT_NEAR(labelWidthAfter, labelWidthBefore * after / static_cast<double>(before),
              labelWidthBefore * 0.15)
      << "the label's text did not grow with the window";
  TypeIntoLastWholeCell(window, L"66");

  // And back, as when the window returns to its first display.
  SendDpiChange(run, window.Handle(), before, SuggestedFor(window.Handle(), before));
  window.Settle();
  window.SetDpi(before);
  ExpectLaidOutFor(window, before);
  window.ClickTab(1);
  window.Click(IdButton2);

  const WrittenSettings written = SettingsAfterEnd(run);
  ASSERT_EQ(written.Problem(), "");
  WidthTable expected;
  expected.At(4, 4) = 66;
  EXPECT_EQ(written.Widths(1), expected.widths);
}

// A window the drafter made larger keeps that size, in 96-DPI pixels, on a display of another
// DPI: not the system's suggestion, which scales the frame with the client area.
TEST(dpi_test, a_grown_window_keeps_its_client_size_across_a_dpi_change) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  const int before = ScreenDpi();
  const int after = before == 144 ? 192 : 144;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (gui::ScaleForDpi(640 + 40, after) > work.right - work.left ||
      gui::ScaleForDpi(420 + 60, after) > work.bottom - work.top) {
    window.Click(IdButton2);
    run.WaitForEnd();
    GTEST_SKIP() << "the desktop is too small for the grown window at " << after << " DPI";
  }
  window.ResizeClientTo(gui::ScaleForDpi(640, before), gui::ScaleForDpi(420, before));
  RECT suggested = SuggestedFor(window.Handle(), after);
  suggested.right += 37;  // a suggestion of another size than the kept one
  SendDpiChange(run, window.Handle(), after, suggested);
  window.Settle();
  window.SetDpi(after);
  EXPECT_NEAR(window.ClientSize().cx, gui::ScaleForDpi(640, after), 1);
  EXPECT_NEAR(window.ClientSize().cy, gui::ScaleForDpi(420, after), 1);
  EXPECT_EQ(ScreenRect(window.Handle()).left, suggested.left);
  window.Screenshot();
  // Back on the first display, the size is what it was.
  SendDpiChange(run, window.Handle(), before, SuggestedFor(window.Handle(), before));
  window.Settle();
  window.SetDpi(before);
  EXPECT_NEAR(window.ClientSize().cx, gui::ScaleForDpi(640, before), 1);
  EXPECT_NEAR(window.ClientSize().cy, gui::ScaleForDpi(420, before), 1);
  window.Click(IdButton2);
  const WrittenSettings written = SettingsAfterEnd(run);
  EXPECT_NEAR(std::stoi(written.Line(5149)), 640, 1);
  EXPECT_NEAR(std::stoi(written.Line(5150)), 420, 1);
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

// The memo's last two columns of pixels before its scroll bar, top to bottom: a line cut at the
// right edge leaves its last letter's ink there.
std::vector<DWORD> RightEdgeOf(HWND memo) {
  RECT client{};
  GetClientRect(memo, &client);
  const POINT corner = ClientPointToScreen(memo, client.right - 2, 0);
  return ScreenPixels(RECT{corner.x, corner.y, corner.x + 2, corner.y + client.bottom});
}

// Every line of the help text ends inside its box, from the first page to the last.
TEST(dpi_test, every_line_of_the_help_text_ends_inside_its_box) {
  K805Run run;
  K805Window window = StartWith(run, Settings{});
  const HWND memo = window.Control(IdMemo1);
  const DWORD background = RGB(244, 235, 187);  // HelpColour as 0x00RRGGBB
  for (int page = 0; page < 6; ++page) {
    window.Settle();
    const std::vector<DWORD> edge = RightEdgeOf(memo);
    ASSERT_FALSE(edge.empty()) << "the screen cannot be read";
    const auto ink =
        std::find_if(edge.begin(), edge.end(), [&](DWORD c) { return c != background; });
    if (ink != edge.end()) window.Screenshot("cut-page" + std::to_string(page));
    EXPECT_TRUE(ink == edge.end()) << "page " << page << ": a line reaches the right edge at y "
                                   << (ink - edge.begin()) / 2 << " at " << ScreenDpi() << " DPI";
    SendMessageW(memo, WM_VSCROLL, SB_PAGEDOWN, 0);
  }
  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

// Tahoma's SystemLink for the letters it lacks, taken away for one run and put back after: a
// Wine prefix (or a system) without font links.
class WithoutFontLinks {
 public:
  WithoutFontLinks() {
    DWORD bytes = sizeof(saved_);
    had_ = RegGetValueW(HKEY_LOCAL_MACHINE, Key, L"Tahoma", RRF_RT_REG_MULTI_SZ, nullptr, saved_,
                        &bytes) == ERROR_SUCCESS;
    savedBytes_ = bytes;
    if (had_) RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, Key, L"Tahoma");
  }
  ~WithoutFontLinks() {
    if (had_) {
      RegSetKeyValueW(HKEY_LOCAL_MACHINE, Key, L"Tahoma", REG_MULTI_SZ, saved_, savedBytes_);
    }
  }
  WithoutFontLinks(const WithoutFontLinks&) = delete;
  WithoutFontLinks& operator=(const WithoutFontLinks&) = delete;

 private:
  static constexpr const wchar_t* Key =
      L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink";
  wchar_t saved_[1024] = {};
  DWORD savedBytes_ = 0;
  bool had_ = false;
};

// The comment box's pixels with a comment of four letters, and how many of them are not the
// box's white.
std::vector<DWORD> CommentPixels(const std::wstring& comment, const std::string& what,
                                 int& inked) {
  K805Run run;
  Settings settings;
  settings.Table(1).comment = comment;
  K805Window window = StartWith(run, settings);
  const HWND edit = window.Control(IdEdit1);
  RECT client{};
  GetClientRect(edit, &client);
  const POINT origin = ClientPointToScreen(edit, 0, 0);
  window.Settle();
  window.Screenshot(what + "-" + std::to_string(ScreenDpi()) + "dpi");
  const std::vector<DWORD> pixels =
      ScreenPixels(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  inked = static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                         [](DWORD c) { return (c & 0xFFFFFF) != 0xFFFFFF; }));
  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
  return pixels;
}

// Without font links, the comment box still draws Japanese from a font that has its letters:
// two different letters give two different pictures, and neither is the empty box the system
// draws for a letter no font has (U+E000, a letter of the private use area). The letters are
// the full-width colon and the ideographic comma of a comment such as 「デモ：壁を太く、…」:
// Wine's edit control finds some kanji and kana in other fonts by itself, but not these.
TEST(dpi_test, the_comment_box_draws_japanese_without_font_links) {
  const WithoutFontLinks withoutLinks;
  int colonInk = 0;
  int commaInk = 0;
  int missingInk = 0;
  const std::vector<DWORD> colon = CommentPixels(L"：：：：", "colon", colonInk);
  const std::vector<DWORD> comma = CommentPixels(L"、、、、", "comma", commaInk);
  const std::vector<DWORD> missing =
      CommentPixels(L"\uE000\uE000\uE000\uE000", "missing", missingInk);
  ASSERT_FALSE(colon.empty()) << "the screen cannot be read";
  EXPECT_GT(colonInk, 0) << "nothing drawn";
  EXPECT_GT(commaInk, 0) << "nothing drawn";
  EXPECT_NE(colon, comma) << "「：」 and 「、」 look the same: both are the empty box";
  EXPECT_NE(colon, missing) << "「：」 is drawn as the box of a missing letter";
  EXPECT_NE(comma, missing) << "「、」 is drawn as the box of a missing letter";
}

}  // namespace
}  // namespace guitest
