// The per-monitor DPI functions, found in user32.dll and shcore.dll once, on first use.
#include "platform/gui/Dpi.h"

#include "platform/gui/GdiObjects.h"

namespace gui {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
// shcore's GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y), Windows 8.1.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// Casting through the generic FARPROC of GetProcAddress is how a function found at run time is
// called; the types above are those of the system's declarations.
template <class Function>
Function Find(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (!handle) handle = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!handle) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

struct DpiFunctions {
  GetDpiForWindowFunction getDpiForWindow =
      Find<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
  GetSystemMetricsForDpiFunction getSystemMetricsForDpi =
      Find<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
  AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi =
      Find<AdjustWindowRectExForDpiFunction>(L"user32.dll", "AdjustWindowRectExForDpi");
  GetDpiForMonitorFunction getDpiForMonitor =
      Find<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
};

const DpiFunctions& Functions() {
  static const DpiFunctions functions;
  return functions;
}

int SystemDpi() {
  const WindowDc screen(nullptr);
  const int dpi = screen.Valid() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : LayoutDpi;
}

}  // namespace

int WindowDpi(HWND hwnd) {
  const DpiFunctions& functions = Functions();
  if (hwnd && functions.getDpiForWindow) {
    if (const UINT dpi = functions.getDpiForWindow(hwnd)) return static_cast<int>(dpi);
  }
  if (hwnd && functions.getDpiForMonitor) {
    UINT x = 0;
    UINT y = 0;
    HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    if (SUCCEEDED(functions.getDpiForMonitor(monitor, EffectiveDpi, &x, &y)) && y > 0) {
      return static_cast<int>(y);
    }
  }
  return SystemDpi();
}

// Without the per-DPI function the system's metric is for the system's DPI, which is every
// display's DPI on the Windows versions that lack it.
int SystemMetricForDpi(int index, int dpi) {
  if (const auto metric = Functions().getSystemMetricsForDpi) {
    return metric(index, static_cast<UINT>(dpi));
  }
  return GetSystemMetrics(index);
}

// A window shown normally is where GetWindowRect says. A minimised or maximised one returns to
// the placement's rectangle, which is given in the coordinates of the work area: they are moved by
// the work area's offset on its display, where a taskbar at the top or left would shift them.
RECT RestoredWindowRect(HWND hwnd) {
  RECT rect{};
  if (!IsIconic(hwnd) && !IsZoomed(hwnd)) {
    GetWindowRect(hwnd, &rect);
    return rect;
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(hwnd, &placement)) {
    GetWindowRect(hwnd, &rect);
    return rect;
  }
  rect = placement.rcNormalPosition;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) {
    OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
               monitor.rcWork.top - monitor.rcMonitor.top);
  }
  return rect;
}

RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
  RECT frame = client;
  if (const auto adjust = Functions().adjustWindowRectExForDpi) {
    if (adjust(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) return frame;
    frame = client;
  }
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return frame;
}

}  // namespace gui
