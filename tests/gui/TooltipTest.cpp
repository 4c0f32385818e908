// The tooltips the program shows when the mouse rests on a control, read from the screen: the tab
// strip's, which names each table by its comment.
#include <gtest/gtest.h>

#include "form/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/Text.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// Rests the mouse on tab index, coming from the comment box, and returns the tooltip that shows,
// with its text. (Under Wine a tip taken down while the mouse moves straight on to the next tab does
// not always come up again until the mouse has left the strip.)
HWND TooltipOfTab(K805Run& run, K805Window& window, int index, const std::wstring& text) {
  MoveMouseTo(CentreOf(ScreenRect(window.Control(IdEdit1))));
  WaitUntil([&] { return !IsWindowVisible(FindTopLevel(run.ProcessId(), L"tooltips_class32")) ||
                         VisibleTooltip(run.ProcessId(), L"", false) == nullptr; },
            5000, "the tooltips to go");
  const RECT tab = window.TabRect(index);
  const POINT centre = CentreOf(tab);
  MoveMouseTo(ClientPointToScreen(window.Control(IdTabControl1), centre.x, centre.y));
  HWND tip = nullptr;
  WaitUntil(
      [&] {
        tip = VisibleTooltip(run.ProcessId(), text);
        return tip != nullptr;
      },
      5000, "the tooltip of tab " + std::to_string(index + 1));
  return tip;
}

TEST(tooltip_test, a_tab_shows_its_tables_comment_and_says_when_there_is_none) {
  K805Run run;
  Settings settings;
  settings.Table(3).comment = L"平面図用";
  settings.Table(5).comment = L"立面図 1/50";
  K805Window window = StartWith(run, settings);

  HWND tip = TooltipOfTab(run, window, 2, L"平面図用");
  window.Screenshot("", tip);
  TooltipOfTab(run, window, 4, L"立面図 1/50");
  TooltipOfTab(run, window, 3, L"（コメントなし）");
  EXPECT_EQ(window.TabIndex(), 0) << "resting on a tab switched to it";

  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

// The status line's tooltip says what OK will do, layer by layer.
TEST(tooltip_test, the_status_line_lists_what_ok_will_do) {
  K805Run run;
  Settings settings;
  settings.Table(1).At(1, 2) = 25;
  K805Window window = StartWith(run, settings);
  const RECT label = ScreenRect(window.Control(IdLabelM));
  MoveMouseTo(CentreOf(label));
  HWND tip = nullptr;
  WaitUntil(
      [&] {
        tip = VisibleTooltip(run.ProcessId(), L"G1 L2: 1 要素（5: 1）→ 25", false);
        return tip != nullptr;
      },
      5000, "the status line's tooltip");
  EXPECT_NE(WindowText(tip).find(L"変わる要素 1 / 1"), std::wstring::npos) << Utf8(WindowText(tip));
  window.Screenshot("", tip);
  window.Click(IdButton2);
  EXPECT_EQ(run.WaitForEnd(), 0u);
}

}  // namespace
}  // namespace guitest
