#include "platform/rtl/Memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace rtl {

void AdviseLargePages(const void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t LargePage = uintptr_t{2} << 20;
  constexpr size_t WorthIt = 4 * LargePage;
  if (data == nullptr || size < WorthIt) return;
  const auto address = reinterpret_cast<uintptr_t>(data);
  const uintptr_t begin = (address + LargePage - 1) & ~(LargePage - 1);
  const uintptr_t end = (address + size) & ~(LargePage - 1);
  if (end <= begin) return;
  // Advice only: when the system declines, the pages stay small and everything works as before.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace rtl
