#pragma once

namespace vallowyn {

// Draws from the game's one source of random numbers. Both ends of a range are included.
class IRandomGenerator {
public:
    virtual ~IRandomGenerator() = default;

    virtual void SetSeed(int seed) = 0;
    virtual float GetRange(float minInclusive, float maxInclusive) = 0;
    // Gives the minimum when the maximum is not above it.
    virtual int GetRange(int minInclusive, int maxInclusive) = 0;
};

} // namespace vallowyn
