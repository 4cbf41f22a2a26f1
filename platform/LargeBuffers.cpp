#include "LargeBuffers.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void reuseLargeBuffers() {
#if defined(__GLIBC__)
    // Setting either turns off glibc's own adjustment of both, which starts at
    // 128 KiB and rises only as mapped buffers are freed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
