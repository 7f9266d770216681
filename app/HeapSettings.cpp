#include "app/HeapSettings.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc's

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lampfall {

void HeapSettings::Apply() {
#ifdef __GLIBC__
    // Setting it at all turns glibc's own raising of it off.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace lampfall
