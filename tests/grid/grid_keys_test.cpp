// The grid's key maps: which key moves the model and which shortcut asks the program for a
// command, with every combination of Shift, Ctrl and Alt.
#include "platform/grid/GridKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using gui::GridCommand;
using gui::GridKey;
using gui::GridModifiers;
namespace vk = gui::VirtualKey;

// GridKeyOf is given the key code alone, without modifiers, so it returns GridKey::Enter for
// Ctrl+Enter as well, which GridCommandOf maps to Fill. Delete is likewise in both maps, as
// GridKey::Delete and, unmodified, as Clear.
TEST(grid_keys_test, keys_the_model_moves_or_edits_by) {
  struct Row {
    int virtualKey;
    // std::nullopt marks a key that does not act on the model by itself; Insert is one, though
    // with Ctrl or Shift it is a shortcut in the other map.
    std::optional<GridKey> key;
  };
  // F1 (0x70) and F3 (0x72) sit on either side of F2, so a map that took a range of function keys
  // would fail here.
  const std::vector<Row> rows = {
      {vk::Left, GridKey::Left},     {vk::Right, GridKey::Right},       {vk::Up, GridKey::Up},
      {vk::Down, GridKey::Down},     {vk::Tab, GridKey::Tab},           {vk::Enter, GridKey::Enter},
      {vk::Home, GridKey::Home},     {vk::End, GridKey::End},           {vk::PageUp, GridKey::PageUp},
      {vk::PageDown, GridKey::PageDown}, {vk::F2, GridKey::F2},         {vk::Escape, GridKey::Escape},
      {vk::Delete, GridKey::Delete}, {vk::Insert, std::nullopt},        {'A', std::nullopt},
      {'0', std::nullopt},           {0x70 /* F1 */, std::nullopt},     {0x72 /* F3 */, std::nullopt},
      {0x20 /* Space */, std::nullopt}, {0x08 /* Backspace */, std::nullopt}, {0, std::nullopt},
  };
  // The optionals are compared whole, so an unmapped key passes only if the result is empty too.
  for (const Row& row : rows) EXPECT_EQ(gui::GridKeyOf(row.virtualKey), row.key) << row.virtualKey;
}

TEST(grid_keys_test, shortcuts_and_the_modifiers_they_need) {
  constexpr GridModifiers None{};
  // The initializers are positional, Shift first and then Ctrl; Alt is no part of the struct and
  // is passed separately.
  constexpr GridModifiers Shift{true, false};
  constexpr GridModifiers Ctrl{false, true};
  constexpr GridModifiers ShiftCtrl{true, true};
  struct Row {
    const char* name;
    int virtualKey;
    GridModifiers modifiers;
    std::optional<GridCommand> command;
  };
  // Extra modifiers are not simply ignored: Shift turns Ctrl+Z from Undo into Redo, leaves Ctrl+Y
  // as Redo, and takes Clear away from Delete. Letters have their upper-case codes as virtual
  // keys; 'z' is 0x7A, the code of F11, hence no command.
  const std::vector<Row> rows = {
      {"Ctrl+Z", 'Z', Ctrl, GridCommand::Undo},
      {"Ctrl+Shift+Z", 'Z', ShiftCtrl, GridCommand::Redo},
      {"Ctrl+Y", 'Y', Ctrl, GridCommand::Redo},
      {"Ctrl+Shift+Y", 'Y', ShiftCtrl, GridCommand::Redo},
      {"Ctrl+X", 'X', Ctrl, GridCommand::Cut},
      {"Ctrl+C", 'C', Ctrl, GridCommand::Copy},
      {"Ctrl+Insert", vk::Insert, Ctrl, GridCommand::Copy},
      {"Ctrl+V", 'V', Ctrl, GridCommand::Paste},
      {"Shift+Insert", vk::Insert, Shift, GridCommand::Paste},
      {"Ctrl+A", 'A', Ctrl, GridCommand::SelectAll},
      {"Ctrl+Enter", vk::Enter, Ctrl, GridCommand::Fill},
      {"Delete", vk::Delete, None, GridCommand::Clear},
      // Without Ctrl the letters are typing, not shortcuts.
      {"Z", 'Z', None, std::nullopt},
      {"Shift+Z", 'Z', Shift, std::nullopt},
      {"V", 'V', None, std::nullopt},
      {"Enter", vk::Enter, None, std::nullopt},
      {"Shift+Enter", vk::Enter, Shift, std::nullopt},
      {"Insert", vk::Insert, None, std::nullopt},
      {"Shift+Delete", vk::Delete, Shift, std::nullopt},
      {"Ctrl+Delete", vk::Delete, Ctrl, std::nullopt},
      {"Ctrl+B", 'B', Ctrl, std::nullopt},
      {"Ctrl+lower-case z", 'z', Ctrl, std::nullopt},
  };
  // Each row is checked twice, and EXPECT lets the remaining rows run after a mismatch.
  for (const Row& row : rows) {
    EXPECT_EQ(gui::GridCommandOf(row.virtualKey, row.modifiers, /*alt=*/false), row.command)
        << row.name;
    // With Alt held the key is the window menu's, whatever else is held.
    EXPECT_EQ(gui::GridCommandOf(row.virtualKey, row.modifiers, /*alt=*/true), std::nullopt)
        << "Alt+" << row.name;
  }
}

}  // namespace
