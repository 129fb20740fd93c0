#include "engine/platform/HeapTrim.h"

// Any C library header tells whether this is glibc; without one first, the
// tuning below would quietly compile to nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// Above what a frame allocates and frees as it goes (text, vertices), below
// a picture or an off-screen target.
constexpr int kBigBlock = 256 * 1024;
}  // namespace

void HeapTrim::configure() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kBigBlock);
    mallopt(M_TRIM_THRESHOLD, kBigBlock);
#endif
}

void HeapTrim::shareArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void HeapTrim::giveBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
