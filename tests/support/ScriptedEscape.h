// The stop probe of a store scripted for one test, in place of the Escape key.
#pragma once

#include <cstdint>

#include "exchange/JwwGaibu.h"

// Sets the store's stop probe to one that fires from call number downFrom (counted from 1) on, or
// never when downFrom is 0; calls counts the polls. The probe stays with the store, which may
// well end before the script does (the window's run drops its store when it closes).
class ScriptedEscape {
 public:
  ScriptedEscape(TJGdata& store, int32_t downFrom) {
    calls = 0;
    firstDown = downFrom;
    store.StopProbe = &Probe;
  }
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
