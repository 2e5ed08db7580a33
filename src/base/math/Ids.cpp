/*
 * Formats two 64-bit draws from the given generator as a UUID, so each id advances that generator
 * by two steps.
 */
#include "base/math/Ids.h"

#include <fmt/format.h>

#include "base/math/Random.h"

namespace vallowyn {

std::string NewGuid(Random& random) {
    const std::uint64_t high = random.NextBits();
    const std::uint64_t low = random.NextBits();
    // Fixes the top two bits at binary 10, so this group runs from 8000 to bfff.
    const std::uint64_t variant = 0x8000 | (low >> 48 & 0x3FFF);
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF, variant,
                       low & 0xFFFF'FFFF'FFFF);
}

} // namespace vallowyn
