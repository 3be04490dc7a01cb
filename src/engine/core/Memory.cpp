#include "engine/core/Memory.h"

namespace engine::Memory {

void trim() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine::Memory
