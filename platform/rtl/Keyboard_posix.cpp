// The Escape key where there is no keyboard to ask: it is never down, unless a test stands in for
// it with a probe.
#include "platform/rtl/Keyboard.h"

namespace rtl {
namespace {

EscapeKeyProbe escapeProbe = nullptr;

}  // namespace

bool EscapeKeyDown() { return escapeProbe != nullptr && escapeProbe(); }

void SetEscapeKeyProbe(EscapeKeyProbe probe) { escapeProbe = probe; }

}  // namespace rtl
