// The label's tooltip as a control of its own, in a window of the driver's: it shows the text
// that its hint makes when the mouse rests on the label, lines and all, and asks again each time.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "platform/gui/Form.h"
#include "platform/gui/Label.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// The driver's own windows need its thread to take their messages (the tooltip's timers too).
void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;  // the form ends a loop that this test does not run
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

HWND VisibleTooltip() { return FindTopLevel(GetCurrentProcessId(), L"tooltips_class32"); }

void RestOn(HWND control, const std::wstring& expected) {
  const RECT rect = ScreenRect(control);
  MoveMouseTo(CentreOf(rect));
  WaitUntil(
      [&] {
        PumpMessages();
        HWND tip = VisibleTooltip();
        return tip && WindowText(tip) == expected;
      },
      5000, "the label's tooltip");
}

TEST(label_tooltip_test, a_label_shows_the_text_its_hint_makes_when_the_mouse_rests_on_it) {
  gui::Form form(u"tooltip", 400, 120, RGB(240, 240, 240), 0);
  gui::Label label(form.Handle(), gui::Bounds{10, 80, 380, 20}, u"変わる要素 2 / 3", 1,
                   gui::LabelAlignment::Left, false);
  std::u16string hint = u"変わる要素 2 / 3\r\nG1 L2: 2 要素（5: 2）→ 25\r\nG3 LA: 1 要素（13: 1）→ そのまま";
  label.SetHint([&] { return hint; });
  form.Show(SW_SHOW);
  PumpMessages();

  RestOn(label.Handle(), L"変わる要素 2 / 3\r\nG1 L2: 2 要素（5: 2）→ 25\r\nG3 LA: 1 要素（13: 1）→ そのまま");
  RECT shown = ScreenRect(form.Handle());
  const RECT tipRect = ScreenRect(VisibleTooltip());
  UnionRect(&shown, &shown, &tipRect);
  EXPECT_GT(tipRect.bottom - tipRect.top, 2 * (ScreenRect(label.Handle()).bottom -
                                                ScreenRect(label.Handle()).top))
      << "the lines were not shown as lines";
  RequestScreenshot(CurrentTestName(), shown);

  // Away and back: the hint is asked again and says what holds now.
  MoveMouseTo(ClientPointToScreen(form.Handle(), 5, 5));
  WaitUntil(
      [&] {
        PumpMessages();
        return VisibleTooltip() == nullptr;
      },
      10000, "the tooltip to go");
  hint = u"変わる要素 0 / 3（OK で図面は変わりません）";
  RestOn(label.Handle(), L"変わる要素 0 / 3（OK で図面は変わりません）");
}

}  // namespace
}  // namespace guitest
