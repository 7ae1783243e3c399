#include "platform/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace sorvanto {

void giveFreedMemoryBack()
{
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Setting either bound stops glibc from raising both; these are its starting values.
    constexpr int kOwnMappingFrom = 128 * 1024;
    constexpr int kTrimAbove = 128 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    ::mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

} // namespace sorvanto
