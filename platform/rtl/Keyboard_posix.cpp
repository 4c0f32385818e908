// The Escape key where there is no keyboard to ask: it is never down.
#include "platform/rtl/Keyboard.h"

namespace rtl {

bool EscapeKeyDown() { return false; }

bool EscapeKeyDownInOwnWindow() { return false; }

}  // namespace rtl
