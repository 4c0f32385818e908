/*
 * Two stateless lookups on the same key code: GridKeyOf names the keys GridModel works with, and
 * GridCommandOf names the program's commands, leaving those with Ctrl to ControlShortcut. A key
 * can be in both, as Enter is with Ctrl held, so the caller decides which answer counts.
 */
#include "platform/grid/GridKeys.h"

namespace gui {

std::optional<GridKey> GridKeyOf(int virtualKey) {
  switch (virtualKey) {
    case VirtualKey::Left: return GridKey::Left;
    case VirtualKey::Right: return GridKey::Right;
    case VirtualKey::Up: return GridKey::Up;
    case VirtualKey::Down: return GridKey::Down;
    case VirtualKey::Tab: return GridKey::Tab;
    case VirtualKey::Enter: return GridKey::Enter;
    case VirtualKey::Home: return GridKey::Home;
    case VirtualKey::End: return GridKey::End;
    case VirtualKey::PageUp: return GridKey::PageUp;
    case VirtualKey::PageDown: return GridKey::PageDown;
    case VirtualKey::F2: return GridKey::F2;
    case VirtualKey::Escape: return GridKey::Escape;
    // GridModel::KeyDown leaves this key unhandled; KeyGoesToEditor needs it to give the key to an
    // open edit.
    case VirtualKey::Delete: return GridKey::Delete;
    default: return std::nullopt;
  }
}

namespace {

std::optional<GridCommand> ControlShortcut(int virtualKey, bool shift) {
  switch (virtualKey) {
    case 'Z': return shift ? GridCommand::Redo : GridCommand::Undo;
    case 'Y': return GridCommand::Redo;
    case 'X': return GridCommand::Cut;
    case 'C': return GridCommand::Copy;
    case VirtualKey::Insert: return GridCommand::Copy;
    case 'V': return GridCommand::Paste;
    case 'A': return GridCommand::SelectAll;
    case VirtualKey::Enter: return GridCommand::Fill;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<GridCommand> GridCommandOf(int virtualKey, GridModifiers modifiers, bool alt) {
  // Tested before Ctrl because Windows reports AltGr as Ctrl with Alt, and a character typed that
  // way must not run a shortcut.
  if (alt) return std::nullopt;
  // Returns even when nothing matches, so Ctrl+Delete does not clear.
  if (modifiers.ctrl) return ControlShortcut(virtualKey, modifiers.shift);
  if (virtualKey == VirtualKey::Insert && modifiers.shift) return GridCommand::Paste;
  if (virtualKey == VirtualKey::Delete && !modifiers.shift) return GridCommand::Clear;
  return std::nullopt;
}

}  // namespace gui
