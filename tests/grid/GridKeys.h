// Named key presses for the keyboard tests of the grid, and a grid driven by a list of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/grid/WindowGrid.h"

// Gives the keyboard tests short names for key presses, so that a test can state its input as a
// list. A press joins a key, its modifiers and a printable name; AfterKeys feeds such a list in
// order to a new window grid and returns the grid for checking, while Describe turns the same list
// into text for messages.
struct Press {
  gui::GridKey key;
  // A press that leaves this out has neither Shift nor Ctrl.
  gui::GridModifiers modifiers{};
  const char* name = "";
};

// The first flag is Shift and the second Ctrl; swapping them would silently change the meaning of
// the combined presses below.
constexpr gui::GridModifiers Shift{true, false};
constexpr gui::GridModifiers Ctrl{false, true};
constexpr gui::GridModifiers ShiftCtrl{true, true};

// Being inline, these constants can stand in a header that several test files include without
// being defined twice.
inline const Press Left{gui::GridKey::Left, {}, "Left"};
inline const Press Right{gui::GridKey::Right, {}, "Right"};
inline const Press Up{gui::GridKey::Up, {}, "Up"};
inline const Press Down{gui::GridKey::Down, {}, "Down"};
inline const Press Tab{gui::GridKey::Tab, {}, "Tab"};
inline const Press ShiftTab{gui::GridKey::Tab, Shift, "Shift+Tab"};
inline const Press Enter{gui::GridKey::Enter, {}, "Enter"};
inline const Press ShiftEnter{gui::GridKey::Enter, Shift, "Shift+Enter"};
inline const Press Home{gui::GridKey::Home, {}, "Home"};
inline const Press End{gui::GridKey::End, {}, "End"};
inline const Press CtrlHome{gui::GridKey::Home, Ctrl, "Ctrl+Home"};
inline const Press CtrlEnd{gui::GridKey::End, Ctrl, "Ctrl+End"};
inline const Press PageUp{gui::GridKey::PageUp, {}, "PageUp"};
inline const Press PageDown{gui::GridKey::PageDown, {}, "PageDown"};

inline const Press ShiftLeft{gui::GridKey::Left, Shift, "Shift+Left"};
inline const Press ShiftRight{gui::GridKey::Right, Shift, "Shift+Right"};
inline const Press ShiftUp{gui::GridKey::Up, Shift, "Shift+Up"};
inline const Press ShiftDown{gui::GridKey::Down, Shift, "Shift+Down"};
inline const Press ShiftHome{gui::GridKey::Home, Shift, "Shift+Home"};
inline const Press ShiftEnd{gui::GridKey::End, Shift, "Shift+End"};
inline const Press ShiftCtrlHome{gui::GridKey::Home, ShiftCtrl, "Shift+Ctrl+Home"};
inline const Press ShiftCtrlEnd{gui::GridKey::End, ShiftCtrl, "Shift+Ctrl+End"};
inline const Press ShiftPageUp{gui::GridKey::PageUp, Shift, "Shift+PageUp"};
inline const Press ShiftPageDown{gui::GridKey::PageDown, Shift, "Shift+PageDown"};

// Each name is followed by a blank, the last one too: Tab and ShiftTab give "Tab Shift+Tab " and
// an empty list gives an empty string.
inline std::string Describe(const std::vector<Press>& keys) {
  std::string text;
  for (const Press& press : keys) text += std::string(press.name) + " ";
  return text;
}

// Presses the keys in a fresh window grid, which starts on cell (1, 1); each must be handled.
inline gui::GridModel AfterKeys(const std::vector<Press>& keys,
                                gui::GridLeave* lastLeave = nullptr) {
  gui::GridModel grid = WindowGrid();
  for (const Press& press : keys) {
    const gui::GridKeyResult result = grid.KeyDown(press.key, press.modifiers);
    EXPECT_TRUE(result.handled) << press.name;
    // Overwritten at each press, so the caller sees the result of the last key only. With an empty
    // list the caller's variable keeps its old value.
    if (lastLeave) *lastLeave = result.leave;
  }
  return grid;
}
