// Memory that the tool fills in bulk: a big drawing's element arrays, the output queue and a file
// read whole.
#pragma once

#include <cstddef>

namespace rtl {

// Asks the system to back the pages of a large block with large pages as they are first touched.
// Touching fresh memory costs a fault per page, and on a big drawing those faults were a third of
// the run; a large page takes one fault for 512 small ones. Only the whole large pages inside the
// block are affected, and nothing is touched now; blocks below a few large pages are left alone.
// Where the system has no such advice (Windows, without a privilege), it does nothing.
void AdviseLargePages(const void* data, size_t size);

}  // namespace rtl
