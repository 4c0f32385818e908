// Answers the k805 window as a user would, for the test of the release package. The window is
// started by the host's batch file under cmd, so this driver does not start it: it waits for the
// window to appear, clicks a tab when asked, clicks OK or Cancel and waits until the program ends.
// With --wait it only waits for the window, so that the test can look at the batch file's cmd while
// the window is open.
//
//   k805-answer-window [--tab N] --ok | --cancel
//   k805-answer-window --wait
//
// Exit status 0: answered and the program ended (or, with --wait, the window is open); 1: the
// window did not appear or did not react in time; 2: bad arguments.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "form/ControlIds.h"

namespace {

constexpr wchar_t WindowCaption[] = L"k805－レイヤ→線幅変換";
constexpr DWORD WaitLimitMs = 60000;
constexpr DWORD PollMs = 50;
constexpr int ExitAnswered = 0;
constexpr int ExitNoReaction = 1;
constexpr int ExitBadArguments = 2;

struct Arguments {
  int tab = 0;     // 1 to 20; 0 leaves the tab as the program opened it
  int button = 0;  // the control id of the button to click; 0 with waitOnly
  bool waitOnly = false;
};

bool ParseArguments(int argc, wchar_t** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--ok") {
      arguments.button = IdButton1;
    } else if (arg == L"--cancel") {
      arguments.button = IdButton2;
    } else if (arg == L"--wait") {
      arguments.waitOnly = true;
    } else if (arg == L"--tab" && i + 1 < argc) {
      arguments.tab = _wtoi(argv[++i]);
      if (arguments.tab < 1 || arguments.tab > 20) return false;
    } else {
      return false;
    }
  }
  if (arguments.waitOnly) return arguments.button == 0 && arguments.tab == 0;
  return arguments.button != 0;
}

template <typename Condition>
bool WaitUntil(Condition condition) {
  const ULONGLONG end = GetTickCount64() + WaitLimitMs;
  while (!condition()) {
    if (GetTickCount64() >= end) return false;
    Sleep(PollMs);
  }
  return true;
}

HWND FindMainWindow() {
  HWND window = FindWindowW(nullptr, WindowCaption);
  return window && IsWindowVisible(window) ? window : nullptr;
}

struct ControlSearch {
  int id = 0;
  const wchar_t* className = nullptr;
  HWND found = nullptr;
};

BOOL CALLBACK MatchControl(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ControlSearch*>(param);
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  if (GetDlgCtrlID(child) != search->id || _wcsicmp(className, search->className) != 0) return TRUE;
  search->found = child;
  return FALSE;
}

// EnumChildWindows walks every descendant, so controls inside panels and the tab page are found.
HWND FindControl(HWND window, int id, const wchar_t* className) {
  ControlSearch search;
  search.id = id;
  search.className = className;
  EnumChildWindows(window, MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Clicks with the real mouse, so the program sees what a user's click gives it.
bool ClickAt(HWND control, POINT point) {
  ClientToScreen(control, &point);
  SetForegroundWindow(GetAncestor(control, GA_ROOT));
  if (!SetCursorPos(point.x, point.y)) return false;
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool ClickCentre(HWND control) {
  RECT rect{};
  GetClientRect(control, &rect);
  return ClickAt(control, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// TCM_GETITEMRECT writes into the caller's memory, and the tab control lives in another process:
// the rectangle is written into memory lent in that process and read back from there.
bool TabItemRect(HWND tabControl, int index, RECT& rect) {
  DWORD processId = 0;
  GetWindowThreadProcessId(tabControl, &processId);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  bool read = remote &&
              SendMessageW(tabControl, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote)) &&
              ReadProcessMemory(process, remote, &rect, sizeof(RECT), nullptr);
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return read;
}

bool ClickTab(HWND window, int tab) {
  HWND tabControl = FindControl(window, IdTabControl1, WC_TABCONTROLW);
  if (!tabControl) {
    std::fwprintf(stderr, L"k805-answer-window: the tab control (id %d) is missing\n", IdTabControl1);
    return false;
  }
  RECT item{};
  RECT client{};
  GetClientRect(tabControl, &client);
  if (!TabItemRect(tabControl, tab - 1, item) || item.right > client.right) {
    std::fwprintf(stderr, L"k805-answer-window: tab %d is not in view\n", tab);
    return false;
  }
  if (!ClickAt(tabControl, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2})) {
    return false;
  }
  const bool switched = WaitUntil(
      [&] { return SendMessageW(tabControl, TCM_GETCURSEL, 0, 0) == tab - 1; });
  if (!switched) std::fwprintf(stderr, L"k805-answer-window: clicking tab %d did not select it\n", tab);
  return switched;
}

int Answer(const Arguments& arguments) {
  HWND window = nullptr;
  if (!WaitUntil([&] { return (window = FindMainWindow()) != nullptr; })) {
    std::fwprintf(stderr, L"k805-answer-window: the k805 window did not appear\n");
    return ExitNoReaction;
  }
  if (arguments.waitOnly) return ExitAnswered;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return ExitNoReaction;
  WaitForInputIdle(process, WaitLimitMs);

  int status = ExitAnswered;
  HWND button = FindControl(window, arguments.button, L"Button");
  if (arguments.tab != 0 && !ClickTab(window, arguments.tab)) {
    status = ExitNoReaction;
  } else if (!button || !ClickCentre(button)) {
    std::fwprintf(stderr, L"k805-answer-window: cannot click button %d\n", arguments.button);
    status = ExitNoReaction;
  } else if (WaitForSingleObject(process, WaitLimitMs) != WAIT_OBJECT_0) {
    std::fwprintf(stderr, L"k805-answer-window: the program did not end after the click\n");
    status = ExitNoReaction;
  }
  CloseHandle(process);
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // A crash under Wine must fail the test, not wait for someone to close a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  Arguments arguments;
  if (!ParseArguments(argc, argv, arguments)) {
    std::fwprintf(stderr, L"usage: k805-answer-window [--tab N] --ok | --cancel | --wait\n");
    return ExitBadArguments;
  }
  return Answer(arguments);
}
