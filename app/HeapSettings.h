#pragma once
// How the C library's heap treats the program's large blocks (textures, cached layers, pictures).
// glibc maps a block of 128 KiB or more on its own, and gives it back when it is freed, but after
// the first such block is freed it raises that limit to the freed block's size: the next blocks of
// that size then come from the shared heap, whose freed space is kept, and the resident memory of a
// window stepped up by 8 MB after some minutes of play, never to come down. Fixing the limit keeps
// every large block on its own.
namespace lampfall {

class HeapSettings {
  public:
    static constexpr int kLargeBlockBytes = 128 * 1024;
    // Before the program allocates anything large; nothing where the C library has no such heap.
    static void Apply();
};

} // namespace lampfall
