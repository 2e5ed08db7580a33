#include "base/math/Random.h"

#include <cmath>
#include <random>

#include "base/Process.h"

namespace vallowyn {

Random Random::FromEntropy() {
    std::random_device device;
    const std::uint64_t high = device();
    return Random(high << 32 | device());
}

Random& Random::Shared() {
    struct Holder {
        Random Generator = FromEntropy();
    };
    return Process::Get<Holder>().Generator;
}

// SplitMix64: one word of state, and every seed is a good one.
std::uint64_t Random::NextBits() {
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int Random::Below(int count) {
    return count > 0 ? Between(0, count - 1) : 0;
}

int Random::Between(int min, int max) {
    if (max <= min) return min;
    // With 64 bits drawn for at most 32, the bias of the remainder is too small to observe.
    const auto choices = static_cast<std::uint64_t>(std::int64_t{max} - min + 1);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % choices));
}

float Random::Between(float min, float max) {
    constexpr int Steps = 1 << 24;
    return std::lerp(min, max, static_cast<float>(Between(0, Steps)) / Steps);
}

double Random::Fraction() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

} // namespace vallowyn
