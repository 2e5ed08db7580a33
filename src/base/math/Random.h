#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace vallowyn {

// Pseudo-random numbers that are the same for a seed on every machine, which the standard distributions do not promise.
// Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : _state(seed) {}
    // A generator that differs on every start.
    static Random FromEntropy();
    // The process's own generator, for the game's rolls and ids. It differs on every start unless it is seeded.
    static Random& Shared();

    void Seed(std::uint64_t seed) { _state = seed; }
    std::uint64_t NextBits();

    // From 0 to count - 1; 0 when count is not positive.
    int Below(int count);
    // Both ends are included. The integer form gives min when max is not above it.
    int Between(int min, int max);
    float Between(float min, float max);
    // From 0 up to, but not including, 1.
    double Fraction();

    // One of the items, which are not empty.
    template <class Items>
    const auto& Pick(const Items& items) {
        if (std::empty(items)) throw std::out_of_range("There is nothing to pick from.");
        return *std::next(std::begin(items), Below(static_cast<int>(std::size(items))));
    }

    template <class Items>
    void Shuffle(Items& items) {
        for (int count = static_cast<int>(std::size(items)); count > 1; --count) {
            std::swap(items[count - 1], items[Below(count)]);
        }
    }

private:
    std::uint64_t _state;
};

} // namespace vallowyn
