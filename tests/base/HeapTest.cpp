#include "base/Heap.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace vallowyn {
namespace {

// Only the C library's own heap is tuned and warmed; the sanitizers bring an allocator of their own.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
constexpr bool IsTheLibrarysHeap = true;
#else
constexpr bool IsTheLibrarysHeap = false;
#endif

long PageFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Allocates `bytes` in blocks of the size that a form's objects have, writes to every page, and frees it all; returns
// the faults that this took.
long FaultsOfBuilding(std::size_t bytes) {
    constexpr std::size_t Block = 400;
    std::vector<volatile char*> blocks;
    blocks.reserve(bytes / Block);
    const long before = PageFaultsSoFar();
    for (std::size_t built = 0; built < bytes; built += Block) {
        auto* block = static_cast<volatile char*>(std::malloc(Block));
        block[0] = 1;
        block[Block - 1] = 1;
        blocks.push_back(block);
    }
    const long faults = PageFaultsSoFar() - before;
    for (volatile char* block : blocks) std::free(const_cast<char*>(block));
    return faults;
}

// A heap that gave back what it freed, or a warming that the compiler left out or that the C library mapped apart,
// would take each page afresh: thousands of faults where a handful are allowed.
TEST(HeapTest, AWarmedHeapBuildsWhatItNeverBuiltAndWhatItFreedWithoutFreshPages) {
    if (!IsTheLibrarysHeap) GTEST_SKIP() << "only the C library's own heap is tuned and warmed";
    constexpr std::size_t Built = HeapKeptFree / 2;
    constexpr long FewFaults = long(Built / 4096 / 20);
    TuneHeap();
    WarmHeap(Built + HeapKeptFree / 8);
    EXPECT_LT(FaultsOfBuilding(Built), FewFaults);
    EXPECT_LT(FaultsOfBuilding(Built), FewFaults);
}

} // namespace
} // namespace vallowyn
