/*
 * Replaces the program's operator new with one that raises a per-thread counter, so that the
 * allocations of a piece of work are the counter's difference before and after it.
 */
#include <cstdlib>
#include <new>

#include "Bench.h"

namespace {

thread_local long allocations = 0;

}  // namespace

// The array and no-throw forms end in these.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc may answer a request for 0 bytes with null, which would pass for exhausted memory, so
    // at least one byte is asked for.
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

long tavvy::bench::countAllocations(const std::function<void()>& work) {
    const long before = allocations;
    work();
    return allocations - before;
}
