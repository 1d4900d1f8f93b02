#include "app/memory_return.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace korvel::app {

void keepLargeBlocksReturnable() {
#if defined(__GLIBC__)
    // Setting the threshold also turns off its growth.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(largeBlockBytes));
#endif
}

}  // namespace korvel::app
