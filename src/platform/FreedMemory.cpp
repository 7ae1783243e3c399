#include "platform/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace sorvanto {

void giveFreedMemoryBack()
{
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Setting either bound stops glibc from raising both. A phrase's clip and the buffers decoding it
    // stay below the first, so selections are served from the heap as before; at glibc's own starting
    // value (128 KiB) each of them was a mapping of its own, and opening a voice cost more processor
    // time (bench/README.md).
    constexpr int kOwnMappingFrom = 1024 * 1024;
    constexpr int kTrimAbove = 2 * 1024 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    ::mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

} // namespace sorvanto
