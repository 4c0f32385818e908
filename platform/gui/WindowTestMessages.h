// Messages that the window tests send to the program's controls from their own process, to read
// what the screen cannot show. Plain numbers both ways, so that they cross processes as they are.
#pragma once

#include <windows.h>

namespace gui {

// To the grid: answers how many times it has painted itself.
inline constexpr UINT PaintCountMessage = WM_APP + 0x50;

}  // namespace gui
