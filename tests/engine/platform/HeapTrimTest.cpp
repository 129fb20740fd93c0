#include "engine/platform/HeapTrim.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Under AddressSanitizer its own allocator serves every block, and glibc's
// settings and counts say nothing.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define TT_GLIBC_ALLOCATOR 1
#endif

namespace {

#if defined(TT_GLIBC_ALLOCATOR)
// A block the compiler cannot drop: written to and seen escaping.
void* touched(std::size_t bytes) {
    void* p = std::malloc(bytes);
    static_cast<volatile char*>(p)[0] = 1;
    asm volatile("" : : "r"(p) : "memory");
    return p;
}

std::size_t mapped() {
    return mallinfo2().hblkhd;
}
#endif

// glibc's own rule raises the size at which it maps a block to that of the
// last mapped block freed: after a big picture has gone, a smaller one would
// come from the heap and keep its pages there once freed.
TEST(HeapTrimTest, AfterABigBlockHasGoneASmallerBigOneIsStillMapped) {
#if !defined(TT_GLIBC_ALLOCATOR)
    GTEST_SKIP() << "only glibc's own allocator is tuned";
#else
    engine::HeapTrim::configure();
    std::free(touched(8 * 1024 * 1024));

    const std::size_t before = mapped();
    void* picture = touched(512 * 1024);
    EXPECT_GE(mapped(), before + 512 * 1024);
    std::free(picture);
    EXPECT_EQ(mapped(), before);
    engine::HeapTrim::giveBack();
#endif
}

}  // namespace
