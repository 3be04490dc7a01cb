#include "engine/core/Memory.h"

#include <malloc.h>

namespace engine::Memory {

void configureAllocator() {
#ifdef __GLIBC__
    // Setting this also stops it from growing to the size of the largest block ever freed.
    constexpr int kLargeBlockBytes = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // What one thread has freed serves the others.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void trim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine::Memory
