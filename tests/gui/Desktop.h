// Looking at other processes' windows from outside: finding them, reading their texts and
// rectangles, and waiting for them. A wait that runs out throws std::runtime_error, which fails
// the test at once instead of letting it hang.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace guitest {

std::vector<HWND> TopLevelWindowsOf(DWORD processId);
// The first visible top-level window of the process with that window class (and caption, when
// one is given), or nullptr.
HWND FindTopLevel(DWORD processId, const std::wstring& className, const std::wstring* caption = nullptr);
// The first window below root whose control ID is id (and whose class is className, unless that
// is empty), or nullptr.
HWND FindDescendant(HWND root, int id, const std::wstring& className = {});
std::vector<HWND> ChildrenOf(HWND parent);

// The DPI of the screen, which Wine gives every window (LogPixels in the prefix's registry).
int ScreenDpi();

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
RECT ScreenRect(HWND window);
// The window's rectangle in its parent's client area.
RECT RectInParent(HWND window, HWND parent);
POINT CentreOf(const RECT& rect);
POINT ClientPointToScreen(HWND window, int x, int y);
// The window that has the keyboard focus in the thread that owns window.
HWND FocusedWindowOf(HWND window);
// True when candidate is window itself or one of its descendants.
bool IsWithin(HWND candidate, HWND window);

// The colour the screen shows at a point.
COLORREF ScreenPixel(POINT screen);
// The colours the screen shows in a rectangle, row by row from its top left corner, as
// 0x00RRGGBB (empty when the screen cannot be read).
std::vector<DWORD> ScreenPixels(const RECT& screen);

// The grid lines between the data cells of StringGrid1 (their light grey), read from the screen
// along the row at y = at (across) or down the column at x = at, in the grid's client pixels: the
// right or bottom edge of each data cell in turn.
std::vector<int> GridLines(HWND grid, int at, bool across);

// A visible tooltip of the process with that text (or, when whole is false, containing it), or
// nullptr.
HWND VisibleTooltip(DWORD processId, const std::wstring& text, bool whole = true);

// Calls condition every few milliseconds until it holds; throws "timed out waiting for <what>".
void WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, const std::string& what);
// Returns when window's thread has dealt with the input sent so far: each WM_NULL round trip
// means that it came back to its message loop once more.
void Settle(HWND window);

}  // namespace guitest
