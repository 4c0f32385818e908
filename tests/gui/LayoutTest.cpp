// The window against its design: every control in its parent, at its place and size, with its
// caption; the window's frame, the tabs, the help text and the colours as they reach the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "form/ControlIds.h"
#include "tests/gui/DesignLayout.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/Drawings.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

const wchar_t* const HelpText[] = {
    L"◆-1値は変換しません",     L"（※JWFでの設定とは",     L"　異なりますので注意",
    L"　[JWF読込み]での",         L"　-1値、-2値は双方とも",   L"　-1として読込みます）",
    L"◆左下部分のチェックを",   L"　していない要素は",       L"　変換しません",
    L"　（任意色＝任意色の",     L"　　ソリッド図形）",       L"◆線幅値は",
    L"　0～30000で指定可能",      L"　1/100mm単位時の",        L"　整数値(*100)にて指定",
    L"◆寸法図形のチェックは",   L"　寸法値線の線幅指定",     L"　※寸法図形解除を行わ",
    L"　　ないと反映されない",   L"◆ブロックのチェックは",   L"　　・線形ソリッド",
    L"　　・円周ソリッド",       L"　に指定可能",             L"　",
    L"◆ブロック図形内のものは", L"　処理出来ませんので",     L"　御注意下さい。",
    L"　ブロック編集内で行う",   L"　場合には、本ソフトを",   L"　Jw_cadのインストール・",
    L"　フォルダに配置して",     L"　実行を行う必要がある",   L"　場合があります。",
    L"◆曲線属性・寸法グループ", L"　は消失しますので",       L"　御注意下さい。",
};

std::string Describe(const RECT& rect) {
  return std::to_string(rect.left) + ", " + std::to_string(rect.top) + "; " + std::to_string(rect.right - rect.left) +
         " x " + std::to_string(rect.bottom - rect.top);
}

class layout_test : public testing::Test {
 protected:
  void SetUp() override {
    run_.WriteFile(L"JWC_TEMP.TXT", TypicalDrawing);
    run_.WriteSettings(Settings{});  // the default size kept: the design's layout
    window_ = std::make_unique<K805Window>(run_, run_.Start());
    window_->Screenshot();
  }
  void TearDown() override {
    if (!window_ || run_.HasEnded()) return;
    window_->Click(IdButton2);
    run_.WaitForEnd();
  }

  K805Run run_;
  std::unique_ptr<K805Window> window_;
};

TEST_F(layout_test, every_control_sits_in_its_parent_at_its_place_with_its_caption) {
  for (const Placement& control : Layout) {
    SCOPED_TRACE("control " + std::to_string(control.id));
    HWND handle = window_->Control(control.id);
    HWND parent = control.parent == Form1 ? window_->Handle() : window_->Control(control.parent);
    EXPECT_EQ(GetParent(handle), parent) << "a child of the wrong control";
    const RECT place = RectInParent(handle, parent);
    if (control.sizedByText) {
      EXPECT_EQ(place.left, control.place.left);
      EXPECT_EQ(place.top, control.place.top);
    } else {
      EXPECT_EQ(Describe(place), Describe(control.place));
    }
    if (control.caption) {
      EXPECT_EQ(WindowText(handle), control.caption);
    }
  }
}

TEST_F(layout_test, window_opens_at_516_by_339_with_a_sizing_border_and_both_boxes) {
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  EXPECT_EQ(client.right, 516);
  EXPECT_EQ(client.bottom, 339);
  const LONG_PTR style = GetWindowLongPtrW(window_->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME) << "the window cannot be resized";
  // The icon in the title bar shows only in the screenshot: under Wine, WM_GETICON from another
  // process answers 0 even for a window that has one.
  // The grid has the focus from the start, so that typing at once edits its current cell.
  EXPECT_TRUE(IsWithin(window_->Focus(), window_->Control(IdStringGrid1))) << "the focus starts elsewhere";
}

TEST_F(layout_test, twenty_tabs_of_26_pixels_scroll_in_one_row) {
  ASSERT_EQ(window_->TabCount(), 20);
  const std::wstring names = L"①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳";
  for (int tab = 0; tab < 20; ++tab) EXPECT_EQ(window_->TabText(tab), names.substr(static_cast<size_t>(tab), 1));
  const RECT first = window_->TabRect(0);
  EXPECT_EQ(first.right - first.left, 26);
  const LONG_PTR style = GetWindowLongPtrW(window_->Control(IdTabControl1), GWL_STYLE);
  EXPECT_FALSE(style & TCS_MULTILINE);
}

TEST_F(layout_test, help_text_stands_as_written_in_a_read_only_memo_outside_the_tab_order) {
  std::wstring expected;
  for (const wchar_t* line : HelpText) expected += std::wstring(line) + L"\r\n";
  std::wstring shown = WindowText(window_->Control(IdMemo1));
  if (shown.size() + 2 == expected.size()) shown += L"\r\n";  // a last line without its line end
  EXPECT_EQ(shown, expected);
  const LONG_PTR style = GetWindowLongPtrW(window_->Control(IdMemo1), GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_FALSE(style & WS_TABSTOP);
}

// The help text is longer than its box: its scroll bar's arrows move it a line at a time, and a
// click there leaves the focus where it was, so Enter still presses OK.
TEST_F(layout_test, help_text_scrolls_by_its_arrows_and_leaves_the_focus_where_it_was) {
  HWND memo = window_->Control(IdMemo1);
  HWND focused = FocusedWindowOf(window_->Handle());
  RECT client{};
  GetClientRect(memo, &client);
  const RECT frame = ScreenRect(memo);
  const POINT origin = ClientPointToScreen(memo, 0, 0);
  const RECT text{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  const int edge = origin.x - frame.left;
  const int bar = frame.right - frame.left - client.right - 2 * edge;
  ASSERT_GT(bar, 0) << "no scroll bar";
  const std::vector<DWORD> top = ScreenPixels(text);

  ClickAt(ClientPointToScreen(memo, client.right + bar / 2, client.bottom - bar / 2));  // down
  window_->Settle();
  window_->Screenshot("scrolled");
  EXPECT_NE(ScreenPixels(text), top) << "the down arrow did not scroll the text";
  EXPECT_EQ(FocusedWindowOf(window_->Handle()), focused) << "the click took the focus";

  ClickAt(ClientPointToScreen(memo, client.right + bar / 2, bar / 2));  // up
  window_->Settle();
  EXPECT_EQ(ScreenPixels(text), top) << "the up arrow did not bring the first line back";
}

TEST_F(layout_test, window_and_memo_have_their_colours_on_the_screen) {
  // Between the tab strip and the memo, and between Cancel and "ALL -1": the bare window.
  EXPECT_EQ(ScreenPixel(ClientPointToScreen(window_->Control(IdPanel1), 332, 100)), RGB(192, 220, 192));
  EXPECT_EQ(ScreenPixel(ClientPointToScreen(window_->Control(IdPanel2), 236, 20)), RGB(192, 220, 192));
  // The memo's margin, left of its text.
  EXPECT_EQ(ScreenPixel(ClientPointToScreen(window_->Control(IdMemo1), 1, 1)), RGB(187, 235, 244));
}

}  // namespace
}  // namespace guitest
