#include "base/Heap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vallowyn {
namespace {

// Below the threshold for mapping, so that each block comes from the heap itself, and large enough to be few.
constexpr std::size_t WarmingBlock = 64 * 1024 - 64;
constexpr std::size_t PageBytes = 4096;
constexpr int MappedFrom = 1 << 20;

// Only a tuned heap keeps what it is given back; any other would return the warmed pages at once.
bool isTuned = false;

} // namespace

void TuneHeap() {
#if defined(__GLIBC__)
    // Once the first block of megabytes is freed, the C library would serve the next ones from its heap, which keeps
    // their memory for good; mapped, they are given back as they are freed.
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
    // Memory that the heap gives back is taken again, page by page, by the next frame that builds many objects.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(HeapKeptFree));
    isTuned = true;
#endif
}

void WarmHeap(std::size_t bytes) {
    if (!isTuned) return;
#if defined(__GLIBC__)
    // Past the threshold the heap gives its whole free top back, the warmed pages with the rest.
    const std::size_t kept = mallinfo2().keepcost + WarmingBlock;
    bytes = std::min(bytes, HeapKeptFree > kept ? HeapKeptFree - kept : 0);
#endif
    std::vector<void*> blocks;
    blocks.reserve(bytes / WarmingBlock + 1);
    for (std::size_t warmed = 0; warmed < bytes; warmed += WarmingBlock) {
        auto* block = static_cast<volatile char*>(std::malloc(WarmingBlock));
        if (!block) break;
        for (std::size_t page = 0; page < WarmingBlock; page += PageBytes) block[page] = 0;
        blocks.push_back(const_cast<char*>(block));
    }
    for (void* block : blocks) std::free(block);
}

} // namespace vallowyn
