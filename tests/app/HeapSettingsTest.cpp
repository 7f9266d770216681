// A large block freed must not make the next large blocks come from the shared heap, whose freed
// space stays with the process: the program's pictures and layers are made and let go all along.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/HeapSettings.h"

// The address sanitizer's allocator is its own, not glibc's.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace {

// Bytes in blocks mapped on their own.
std::size_t MappedBytes() {
    return mallinfo2().hblkhd;
}

// Written to, so that the compiler keeps the block.
void Free(void* p) {
    volatile char* bytes = static_cast<char*>(p);
    bytes[0] = bytes[0] + 1;
    std::free(p);
}

void* Touched(std::size_t bytes) {
    void* p = std::malloc(bytes);
    std::memset(p, 1, bytes);
    return p;
}

} // namespace

TEST(HeapSettings, ALargeBlockFreedLeavesTheNextOnesMappedOnTheirOwn) {
    lampfall::HeapSettings::Apply();
    Free(Touched(4 << 20)); // a big picture let go
    const std::size_t before = MappedBytes();
    void* layer = Touched(2 << 20);
    EXPECT_GE(MappedBytes(), before + (2 << 20)) << "a 2 MB block went to the shared heap";
    Free(layer);
}
#endif
