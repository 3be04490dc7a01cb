#include "engine/core/Memory.h"

#include <algorithm>
#include <bit>

namespace engine::Memory {

// Sizes go in powers of two, so that changing it, which has the allocator gather its free blocks, is rare.
void keepFreeHeapTop(size_t bytes) {
#ifdef __GLIBC__
    static size_t kept = kLargeBlockBytes;
    const size_t wanted = std::bit_ceil(std::max(bytes, kLargeBlockBytes));
    if (wanted == kept) return;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(wanted));
    kept = wanted;
#endif
}

void trim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine::Memory
