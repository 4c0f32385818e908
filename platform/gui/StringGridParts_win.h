// What the files of the grid control share: its constants. Not for the grid's users.
#pragma once

#include <windows.h>

namespace gui::grid_parts {

inline constexpr wchar_t kClassName[] = L"K805StringGrid";
// Posted to the grid when the EDIT lost the focus to another control; the EDIT is hidden then,
// not inside WM_KILLFOCUS, where hiding the focus window could pull the focus back.
inline constexpr UINT kSyncEditMessage = WM_USER + 1;
// While the mouse drags a selection beyond the cells shown, the view scrolls on this timer.
inline constexpr UINT_PTR kDragScrollTimer = 1;
inline constexpr UINT kDragScrollMilliseconds = 80;
// The sizes of the painting at 96 DPI, scaled like the cells.
inline constexpr int kTextMargin = 2;   // between a cell's edge and its text
inline constexpr int kRangeFrame = 2;   // the frame of the current cell inside a range
inline constexpr int kFocusFrame = 1;   // the dotted frame of the focused cell
inline constexpr int kHeaderEdge = 1;   // the light edge at the top and left of a header cell
inline constexpr int kTooltipWidth = 400;
inline constexpr COLORREF kDataLineColour = RGB(192, 192, 192);
// The light tint behind the cells and headers of the layers that the drawing uses; readable with
// the window's black text and apart from the selection's highlight. In the system's high-contrast
// mode the system's colours stay and only the bold text marks them.
inline constexpr COLORREF kMarkedTint = RGB(255, 236, 179);
inline constexpr UINT_PTR kTooltipId = 1;
// A cell's note (a layer's name) in a font this much of the cell's, in per cent, and in a colour
// apart from the width's.
inline constexpr int kNoteFontPercent = 80;
inline constexpr COLORREF kNoteColour = RGB(64, 96, 160);
// The room (at 96 DPI) that a header column with notes takes first when the grid has room to
// spare: four characters of a group's name beside its digit.
inline constexpr int kFixedNoteRoom = 48;

}  // namespace gui::grid_parts
