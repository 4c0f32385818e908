// The keyboard as the long loops poll it.
#pragma once

namespace rtl {

// True when the Escape key is held down at the moment of the call. Without a keyboard (the POSIX
// side) it is never down.
bool EscapeKeyDown();

// A seam for tests: a function that stands in for the key's state; nullptr restores the real key.
using EscapeKeyProbe = bool (*)();
void SetEscapeKeyProbe(EscapeKeyProbe probe);

}  // namespace rtl
