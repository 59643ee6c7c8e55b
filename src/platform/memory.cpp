// How the process asks the system for memory (see memory.h).
#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the threshold also turns off its automatic rise.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
