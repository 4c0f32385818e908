/*
 * Finds, describes and photographs the windows of another process from outside, using window
 * handles, messages that cross process borders and pixels read off the screen. Searches hand a
 * small struct to a Windows enumeration through its LPARAM, and the callback fills it in and
 * decides whether the enumeration goes on. What comes back is a handle, which the text, rectangle
 * and focus helpers then take. Nothing is kept between calls, so a result describes only the
 * moment it was read; WaitUntil and Settle give the other process time to catch up before the next
 * look.
 */
#include "tests/gui/Desktop.h"

#include <iterator>
#include <stdexcept>

namespace guitest {
namespace {

struct ProcessWindows {
  DWORD processId = 0;
  std::vector<HWND> found;
};

// Returns TRUE even after a match, because one process can own several top-level windows and FALSE
// would end the enumeration.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ProcessWindows*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId) search->found.push_back(window);
  return TRUE;
}

struct DescendantSearch {
  int id = 0;
  std::wstring className;
  HWND found = nullptr;
};

// FALSE stops the enumeration at the first match, so a later window with the same id is not
// reached. An empty className accepts a window of whatever class; otherwise the comparison ignores
// case, unlike the exact one in FindTopLevel.
BOOL CALLBACK FindById(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DescendantSearch*>(param);
  if (GetDlgCtrlID(window) != search->id) return TRUE;
  if (!search->className.empty() && lstrcmpiW(ClassName(window).c_str(), search->className.c_str()) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
  ProcessWindows search{processId, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindTopLevel(DWORD processId, const std::wstring& className, const std::wstring* caption) {
  for (HWND window : TopLevelWindowsOf(processId)) {
    // Visibility and class are tested before the caption, since reading a caption sends a message
    // that can wait up to five seconds on a busy window.
    if (!IsWindowVisible(window) || ClassName(window) != className) continue;
    if (caption && WindowText(window) != *caption) continue;
    return window;
  }
  return nullptr;
}

HWND FindDescendant(HWND root, int id, const std::wstring& className) {
  DescendantSearch search{id, className, nullptr};
  // EnumChildWindows also descends into children of children, so root need not be the direct
  // parent; ChildrenOf lists one level only.
  EnumChildWindows(root, FindById, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

std::wstring WindowText(HWND window) {
  // WM_GETTEXT is one of the messages that Windows (and Wine) carry across processes.
  wchar_t buffer[4096] = {};
  DWORD_PTR length = 0;
  // The timeout keeps a hung program from hanging the caller. A window that does not answer gives
  // an empty string, the same as one without text.
  if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer),
                           SMTO_NORMAL, 5000, &length)) {
    return {};
  }
  return std::wstring(buffer, length < std::size(buffer) ? length : 0);
}

std::wstring ClassName(HWND window) {
  wchar_t buffer[256] = {};
  const int length = GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
  return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT RectInParent(HWND window, HWND parent) {
  RECT rect = ScreenRect(window);
  // The RECT is passed as two points, its top-left and bottom-right corners, hence the count of 2.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

POINT ClientPointToScreen(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

HWND FocusedWindowOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  // GetFocus would report only the calling thread's focus, so the thread that owns the window is
  // asked instead.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool IsWithin(HWND candidate, HWND window) {
  return candidate && (candidate == window || IsChild(window, candidate));
}

// The condition is tested before the deadline, so it runs at least once even with a timeout of 0.
// It is called again about every 20 ms and must bear repetition.
void WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, const std::string& what) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!condition()) {
    if (GetTickCount64() > deadline) throw std::runtime_error("timed out waiting for " + what);
    Sleep(20);
  }
}

// WM_NULL does nothing, but its reply shows that the window's thread is handling messages again.
// Sent messages can overtake posted ones, so several rounds with pauses let queued work run in
// between. A window that fails to answer ends the wait without an error.
void Settle(HWND window) {
  for (int round = 0; round < 4; ++round) {
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) return;
    Sleep(10);
  }
}

// The program has several tooltips (the tab strip's, the grid's, the status line's): each is
// looked at.
HWND VisibleTooltip(DWORD processId, const std::wstring& text, bool whole) {
  struct Search {
    DWORD processId;
    const std::wstring* text;
    bool whole;
    HWND found;
  } search{processId, &text, whole, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t className[64] = {};
        GetClassNameW(hwnd, className, 64);
        if (owner != s.processId || std::wstring(className) != L"tooltips_class32" ||
            !IsWindowVisible(hwnd)) {
          return TRUE;
        }
        const std::wstring shown = WindowText(hwnd);
        // With whole set the tooltip must show exactly the text; otherwise containing it is
        // enough.
        if (s.whole ? shown != *s.text : shown.find(*s.text) == std::wstring::npos) {
          return TRUE;
        }
        s.found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

COLORREF ScreenPixel(POINT screen) {
  HDC screenDc = GetDC(nullptr);
  const COLORREF colour = GetPixel(screenDc, screen.x, screen.y);
  ReleaseDC(nullptr, screenDc);
  return colour;
}

// Pixels come row by row from the top left, so (x, y) is at y * width + x. The result is empty
// when the rectangle has no area or the copy fails.
std::vector<DWORD> ScreenPixels(const RECT& screen) {
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  if (width <= 0 || height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screenDc = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screenDc);
  HBITMAP bitmap = CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<DWORD> pixels;
  if (copy && bitmap && bits) {
    HGDIOBJ old = SelectObject(copy, bitmap);
    if (BitBlt(copy, 0, 0, width, height, screenDc, screen.left, screen.top, SRCCOPY)) {
      const auto* first = static_cast<const DWORD*>(bits);
      pixels.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
      // The fourth byte carries no colour and is cleared so that values compare by colour alone.
      // Red is 0x00FF0000 here but 0x000000FF in the COLORREF from ScreenPixel, so the two must
      // not be compared directly.
      for (DWORD& pixel : pixels) pixel &= 0x00FFFFFF;
    }
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(copy, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (copy) DeleteDC(copy);
  ReleaseDC(nullptr, screenDc);
  return pixels;
}

// Scans one row of the client area (across, at is y) or one column (at is x) for the grey of the
// lines. Grey at 24, 25 and 50 gives {25, 50}: 25 follows the stored 24 and replaces it, while 50
// starts a new entry.
std::vector<int> GridLines(HWND grid, int at, bool across) {
  RECT client{};
  GetClientRect(grid, &client);
  std::vector<int> lines;
  const int end = across ? client.right : client.bottom;
  for (int i = 0; i < end; ++i) {
    const POINT p = across ? ClientPointToScreen(grid, i, at) : ClientPointToScreen(grid, at, i);
    if (ScreenPixel(p) != RGB(192, 192, 192)) continue;
    if (lines.empty() || lines.back() != i - 1) {
      lines.push_back(i);
    } else {
      lines.back() = i;  // a line of several pixels is taken by its last one
    }
  }
  return lines;
}

}  // namespace guitest
