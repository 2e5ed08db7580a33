#pragma once

#include <cstddef>

namespace vallowyn {

// The most freed memory that the heap keeps at its top for the next allocations instead of giving it back at once.
constexpr std::size_t HeapKeptFree = std::size_t(16) << 20;

// Sets how the C library's heap serves the game: blocks of a megabyte or more, such as painted rasters, are mapped and
// given back as they are freed, and the heap keeps up to HeapKeptFree of what is freed from its other blocks.
void TuneHeap();

// Touches `bytes` of heap memory and frees it again, so that the pages are the process's before a frame that builds
// many objects needs them. It warms no more than the heap can keep: nothing before TuneHeap, such as in a test, and
// afterwards HeapKeptFree in all, with what it keeps already.
void WarmHeap(std::size_t bytes);

} // namespace vallowyn
