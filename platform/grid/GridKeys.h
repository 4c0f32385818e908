// The grid's key maps, apart from the window: a key (its Windows virtual-key code, a fixed number
// that needs no <windows.h>) with the modifiers held becomes a move of the grid's cursor, which the
// model carries out, or one of the program's commands, which the program carries out.
#pragma once

#include <optional>

#include "platform/grid/GridModel.h"

namespace gui {

// The grid's editing commands: what a cell may hold is the program's business, not the grid's.
enum class GridCommand { Undo, Redo, Cut, Copy, Paste, Clear, SelectAll, Fill };

// The virtual-key codes the maps read. Letter keys are their upper-case ASCII codes ('Z').
namespace VirtualKey {
constexpr int Tab = 0x09;
constexpr int Enter = 0x0D;
constexpr int Escape = 0x1B;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int F2 = 0x71;
}  // namespace VirtualKey

// The key the model moves or edits by, or none for any other key.
std::optional<GridKey> GridKeyOf(int virtualKey);

// The shortcut's command, as spreadsheets and Windows' edit boxes have them: Ctrl+Z undo, Ctrl+Y
// and Ctrl+Shift+Z redo, Ctrl+X cut, Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste,
// Ctrl+A select all, Ctrl+Enter fill, Delete clear. A key with Alt held is the menu's, never ours.
std::optional<GridCommand> GridCommandOf(int virtualKey, GridModifiers modifiers, bool alt);

}  // namespace gui
