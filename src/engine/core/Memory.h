#pragma once

#include <cstddef>

#ifdef __GLIBC__
#include <malloc.h>
#endif

/// Keeps the process as small as what it has in use. The C library would hold on to each scene's freed pictures.
namespace engine::Memory {

/// Blocks from this size on are handed back as soon as they are freed.
inline constexpr size_t kLargeBlockBytes = 128 << 10;

/// For a host that owns its process to call once, before any thread starts: large blocks go back to the system as soon
/// as they are freed, and all threads share one heap. A thread that has allocated already keeps a heap of its own, and
/// later threads are dealt out among those, so this comes before the window, whose driver starts threads. Inline, so
/// that a host can call it before it loads the engine.
inline void configureAllocator() {
#ifdef __GLIBC__
    // Setting this also stops it from growing to the size of the largest block ever freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
    // What one thread has freed serves the others, and a trim reaches it.
    mallopt(M_ARENA_MAX, 1);
#endif
}

/// For a process whose allocator is configured: keeps about `bytes` free at the top of the heap, for what is taken and
/// freed again in every frame, instead of handing it back each time and faulting it in again. The kept size is that of
/// a large block by default.
void keepFreeHeapTop(size_t bytes);

/// Hands free pages of the heap back. Takes a millisecond or two, so it is for after a purge or a load.
void trim();

}  // namespace engine::Memory
