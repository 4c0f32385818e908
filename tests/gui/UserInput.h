// The mouse and the keyboard, driven through SendInput as if a user worked them: the events go
// through the system's input queue to whatever window is under the mouse or has the focus.
#pragma once

#include <windows.h>

namespace guitest {

struct KeyChord {
  WORD key = 0;  // a virtual-key code
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// A click of the left button, twice in a row (a double click), with Shift held, or of the right
// button.
enum class MouseClick { Single, Double, WithShift, Right };

constexpr KeyChord Ctrl(WORD key) { return KeyChord{key, false, true}; }
constexpr KeyChord Shift(WORD key) { return KeyChord{key, true}; }

void MoveMouseTo(POINT screen);
// The wheel turned by notches (positive: away from the user) with the mouse at screen.
void TurnWheel(POINT screen, int notches);
void ClickAt(POINT screen, MouseClick click = MouseClick::Single);
// Presses the left button at from, moves in small steps to to and releases it there.
void DragMouse(POINT from, POINT to);
// The same with the middle button (the wheel pressed), and two clicks of it.
void DragWithMiddleButton(POINT from, POINT to);
void DoubleClickMiddleButton(POINT screen);

void PressKey(KeyChord chord);
inline void PressKey(WORD key) { PressKey(KeyChord{key}); }
// One character: through its key on the keyboard layout when it has one (digits, Latin letters,
// signs), else as a Unicode character the way an input method delivers it.
void TypeCharacter(wchar_t ch);

}  // namespace guitest
