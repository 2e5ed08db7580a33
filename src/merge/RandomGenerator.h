#pragma once

#include "contracts/merge/IRandomGenerator.h"

namespace vallowyn {

// The game's shared random numbers, behind the interface that services draw from.
class RandomGenerator final : public IRandomGenerator {
public:
    void SetSeed(int seed) override;
    float GetRange(float minInclusive, float maxInclusive) override;
    int GetRange(int minInclusive, int maxInclusive) override;
};

} // namespace vallowyn
