#include "platform/rtl/Memory.h"

namespace rtl {

// Large pages on Windows need a privilege that a user's program does not hold.
void AdviseLargePages(const void*, size_t) {}

}  // namespace rtl
