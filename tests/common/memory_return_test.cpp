// Freed large blocks leave the program: after a first block of megabytes is freed (a hostile
// text decoded and dropped), the next large one is still mapped on its own and unmapped when
// it is freed, instead of being served from the heap and staying resident.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/memory_return.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace korvel::app {
namespace {

#if defined(__GLIBC__)
// Through a pointer the compiler cannot see through, so no allocation is optimised away.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

std::size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

TEST(LargeBlocks, AFreedLargeBlockIsReturnedEvenAfterAnEarlierOne) {
    keepLargeBlocksReturnable();
    constexpr std::size_t megabyte = 1024 * 1024;
    void* first = allocate(16 * megabyte);
    std::memset(first, 1, 16 * megabyte);
    release(first);

    const std::size_t mappedBefore = mappedBytes();
    for (std::size_t size : {8 * megabyte, largeBlockBytes}) {
        void* block = allocate(size);
        std::memset(block, 1, size);
        EXPECT_GE(mappedBytes(), mappedBefore + size) << size << " bytes came from the heap";
        release(block);
        EXPECT_EQ(mappedBytes(), mappedBefore) << size << " bytes stayed mapped";
    }
}
#endif

}  // namespace
}  // namespace korvel::app
