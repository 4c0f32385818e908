// The portable part of the file functions: the fault seam of the atomic replacement and the
// narrow form of paths.
#include "platform/rtl/FileSystem.h"

#include <utility>

#include "platform/rtl/Encoding.h"

namespace rtl {
namespace {

WriteFaultHook& InstalledHook() {
  static WriteFaultHook hook;
  return hook;
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { InstalledHook() = std::move(hook); }

bool WriteFaultInjected(WriteStep step, int index) {
  const WriteFaultHook& hook = InstalledHook();
  return hook && hook(step, index);
}

// POSIX systems take UTF-8 names; Windows takes UTF-16 names directly and uses this form only in
// error messages, which are UTF-8 on both sides.
std::string PathToNative(const std::u16string& path) { return EncodeUtf8(path); }

}  // namespace rtl
