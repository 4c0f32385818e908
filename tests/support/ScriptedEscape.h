// The Escape key scripted for one test: the probe goes away with the guard, even when an assertion
// leaves the test early.
#pragma once

#include <cstdint>

#include "platform/rtl/Keyboard.h"

// Stands in for the Escape key while it lives: the key reads as down from call number downFrom
// (counted from 1) on, or never when downFrom is 0; calls counts the polls.
class ScriptedEscape {
 public:
  explicit ScriptedEscape(int32_t downFrom) {
    calls = 0;
    firstDown = downFrom;
    rtl::SetEscapeKeyProbe(&Probe);
  }
  ~ScriptedEscape() { rtl::SetEscapeKeyProbe(nullptr); }
  ScriptedEscape(const ScriptedEscape&) = delete;
  ScriptedEscape& operator=(const ScriptedEscape&) = delete;

  static inline int32_t calls = 0;

 private:
  static bool Probe() {
    ++calls;
    return firstDown > 0 && calls >= firstDown;
  }
  static inline int32_t firstDown = 0;
};
