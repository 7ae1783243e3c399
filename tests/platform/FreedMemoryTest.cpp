// Large blocks freed on a thread other than the GUI's go back to the system, as a long recording's
// buffers do once the worker lets go of them. Its own process: glibc's bounds are the process's.

#include "platform/FreedMemory.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

std::unique_ptr<char[]> touched(std::size_t bytes)
{
    auto block = std::make_unique<char[]>(bytes);
    std::memset(block.get(), 1, bytes);
    return block;
}

TEST(FreedMemory, LargeBlocksFreedOnAWorkerThreadAreNotHeldByTheAllocator)
{
    sorvanto::giveFreedMemoryBack();
    std::thread worker([] {
        // Left to itself, glibc takes this block's size as its new bound for blocks of their own, once
        // it is freed ...
        touched(16 * kMiB).reset();
        // ... so these come from the thread's heap, and stay there, free, once freed.
        std::vector<std::unique_ptr<char[]>> buffers;
        for (int i = 0; i < 6; ++i)
            buffers.push_back(touched(2 * kMiB));
        buffers.clear();
    });
    worker.join();
    const struct mallinfo2 heap = ::mallinfo2();
    EXPECT_LT(heap.fordblks, 2 * kMiB) << "freed but held by the allocator";
}

} // namespace
