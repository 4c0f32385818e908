// The Escape key on Windows, read from the asynchronous key state so that a long loop can poll it
// without running the message loop.
#include <windows.h>

#include "platform/rtl/Keyboard.h"

namespace rtl {

bool EscapeKeyDown() {
  // The high bit says the key is down now; the low bit (pressed since the last call) is not asked.
  return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

// The asynchronous key state is the whole desktop's: the foreground window's process tells
// whether the key was pressed for us. A message box or dialog of ours counts as our own.
bool EscapeKeyDownInOwnWindow() {
  const HWND foreground = GetForegroundWindow();
  if (foreground == nullptr) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(foreground, &process);
  return process == GetCurrentProcessId() && EscapeKeyDown();
}

}  // namespace rtl
