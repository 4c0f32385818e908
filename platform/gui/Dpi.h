// The DPI of a window's display, and the system's sizes for a given DPI. The functions that give
// them per monitor exist only on newer Windows (GetDpiForWindow and its kin from Windows 10
// version 1607, GetDpiForMonitor from 8.1); they are looked up at run time, so that the program
// still starts on Windows 7 and 8, where every display has the system's one DPI.
#pragma once

#include <windows.h>

#include "platform/grid/Scaling.h"

namespace gui {

// The DPI of the display that the window is on (of the system when the window is nullptr).
int WindowDpi(HWND hwnd);
// GetSystemMetrics for a display of that DPI.
int SystemMetricForDpi(int index, int dpi);
// The rectangle a top-level window has, or returns to when it is minimised or maximised, in
// screen pixels.
RECT RestoredWindowRect(HWND hwnd);
// The window rectangle around a client rectangle, with the frame of a window of that DPI.
RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, int dpi);

}  // namespace gui
