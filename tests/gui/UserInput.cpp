#include "tests/gui/UserInput.h"

#include <cstdlib>
#include <vector>

namespace guitest {
namespace {

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // Wine hands the events to the window's thread asynchronously; a short pause keeps a burst of
  // them from overtaking the focus changes that the earlier ones cause.
  Sleep(15);
}

bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

INPUT KeyEvent(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

INPUT UnicodeEvent(wchar_t ch, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = ch;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

INPUT MouseEvent(DWORD flags, POINT screen) {
  // Absolute coordinates run from 0 to 65535 over the primary screen; rounding up lands on the
  // pixel itself rather than on the one before it.
  const LONG width = GetSystemMetrics(SM_CXSCREEN);
  const LONG height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
  input.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// Two clicks at one place within the double-click time make a double click. A single click where
// the last one was waits until that time has passed, as a user who means two clicks does.
void WaitOutDoubleClick(POINT screen) {
  static POINT lastPlace{-1, -1};
  static ULONGLONG lastTime = 0;
  const ULONGLONG span = GetDoubleClickTime() + 100;
  const ULONGLONG since = GetTickCount64() - lastTime;
  const bool samePlace = std::abs(screen.x - lastPlace.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                         std::abs(screen.y - lastPlace.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
  if (samePlace && since < span) Sleep(static_cast<DWORD>(span - since));
  lastPlace = screen;
  lastTime = GetTickCount64();
}

}  // namespace

void TurnWheel(POINT screen, int notches) {
  MoveMouseTo(screen);
  INPUT input = MouseEvent(MOUSEEVENTF_WHEEL, screen);
  input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
  Send({input});
}

void MoveMouseTo(POINT screen) {
  Send({MouseEvent(MOUSEEVENTF_MOVE, screen)});
  POINT now{};
  // A scaling that differs by a pixel from ours must not make the click miss a small target.
  if (GetCursorPos(&now) && (now.x != screen.x || now.y != screen.y)) SetCursorPos(screen.x, screen.y);
}

void ClickAt(POINT screen, MouseClick click) {
  WaitOutDoubleClick(screen);
  MoveMouseTo(screen);
  const bool right = click == MouseClick::Right;
  const DWORD down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  const DWORD up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  if (click == MouseClick::WithShift) {
    Send({KeyEvent(VK_SHIFT, false)});
    // A hand holds Shift a moment before it clicks. Under Wine a click that came 15 ms after the
    // key was now and then taken as a click without Shift.
    Sleep(150);
  }
  Send({MouseEvent(down, screen)});
  Send({MouseEvent(up, screen)});
  // The second press comes well within the double-click time, at the same pixel.
  if (click == MouseClick::Double) {
    Send({MouseEvent(down, screen)});
    Send({MouseEvent(up, screen)});
  }
  if (click == MouseClick::WithShift) Send({KeyEvent(VK_SHIFT, true)});
}

namespace {

void DragWith(DWORD down, DWORD up, POINT from, POINT to) {
  WaitOutDoubleClick(from);
  MoveMouseTo(from);
  Send({MouseEvent(down, from)});
  constexpr int steps = 8;
  for (int step = 1; step <= steps; ++step) {
    const POINT at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
    Send({MouseEvent(MOUSEEVENTF_MOVE, at)});
  }
  Send({MouseEvent(up, to)});
}

}  // namespace

void DragMouse(POINT from, POINT to) { DragWith(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, from, to); }

void DragWithMiddleButton(POINT from, POINT to) {
  DragWith(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, from, to);
}

void DoubleClickMiddleButton(POINT screen) {
  WaitOutDoubleClick(screen);
  MoveMouseTo(screen);
  for (int click = 0; click < 2; ++click) {
    Send({MouseEvent(MOUSEEVENTF_MIDDLEDOWN, screen)});
    Send({MouseEvent(MOUSEEVENTF_MIDDLEUP, screen)});
  }
}

void PressKey(KeyChord chord) {
  std::vector<INPUT> down;
  std::vector<INPUT> up;
  const auto modifier = [&](bool on, WORD key) {
    if (!on) return;
    down.push_back(KeyEvent(key, false));
    up.insert(up.begin(), KeyEvent(key, true));
  };
  modifier(chord.ctrl, VK_CONTROL);
  modifier(chord.shift, VK_SHIFT);
  modifier(chord.alt, VK_MENU);
  down.push_back(KeyEvent(chord.key, false));
  down.push_back(KeyEvent(chord.key, true));
  down.insert(down.end(), up.begin(), up.end());
  Send(down);
}

void TypeCharacter(wchar_t ch) {
  const SHORT mapped = ch < 0x80 ? VkKeyScanW(ch) : -1;
  if (mapped == -1 || (mapped & 0x0600) != 0) {
    Send({UnicodeEvent(ch, false), UnicodeEvent(ch, true)});
    return;
  }
  PressKey(KeyChord{static_cast<WORD>(mapped & 0xFF), (mapped & 0x0100) != 0});
}

}  // namespace guitest
