// The tooltips the program shows when the mouse rests on a control, read from the screen: the tab
// strip's, which names each table by its comment.
#include <gtest/gtest.h>

#include "app/ControlIds.h"
#include "tests/gui/Desktop.h"
#include "tests/gui/K805Run.h"
#include "tests/gui/K805Window.h"
#include "tests/gui/Scenario.h"
#include "tests/gui/UserInput.h"

namespace guitest {
namespace {

// Rests the mouse on tab index and returns the tooltip that shows, with its text.
HWND TooltipOfTab(K805Run& run, K805Window& window, int index, const std::wstring& text) {
  const RECT tab = window.TabRect(index);
  const POINT centre = CentreOf(tab);
  MoveMouseTo(ClientPointToScreen(window.Control(IdTabControl1), centre.x, centre.y));
  HWND tip = nullptr;
  WaitUntil(
      [&] {
        tip = FindTopLevel(run.ProcessId(), L"tooltips_class32");
        return tip && WindowText(tip) == text;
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

}  // namespace
}  // namespace guitest
