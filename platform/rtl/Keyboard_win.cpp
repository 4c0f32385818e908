// The Escape key on Windows, read from the asynchronous key state so that a long loop can poll it
// without running the message loop.
#include <windows.h>

#include "platform/rtl/Keyboard.h"

namespace rtl {
namespace {

EscapeKeyProbe escapeProbe = nullptr;

}  // namespace

bool EscapeKeyDown() {
  if (escapeProbe != nullptr) return escapeProbe();
  // The high bit says the key is down now; the low bit (pressed since the last call) is not asked.
  return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

void SetEscapeKeyProbe(EscapeKeyProbe probe) { escapeProbe = probe; }

}  // namespace rtl
