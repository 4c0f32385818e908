// The keyboard as the long loops poll it.
#pragma once

namespace rtl {

// True when the Escape key is held down at the moment of the call, in whatever program has the
// keyboard. Without a keyboard (the POSIX side) it is never down.
bool EscapeKeyDown();

// True when the Escape key is held down while a window of this process is in the foreground: the
// window program's stop, so that an Escape meant for another program does not stop a conversion.
bool EscapeKeyDownInOwnWindow();

}  // namespace rtl
