/*
 * Hands seeding and both kinds of draw to the one generator of Random::Shared(), so a seed set
 * here affects everyone else who draws from it.
 */
#include "merge/RandomGenerator.h"

#include "base/math/Random.h"

namespace vallowyn {

void RandomGenerator::SetSeed(int seed) {
    Random::Shared().Seed(seed);
}

float RandomGenerator::GetRange(float minInclusive, float maxInclusive) {
    return Random::Shared().Between(minInclusive, maxInclusive);
}

int RandomGenerator::GetRange(int minInclusive, int maxInclusive) {
    return Random::Shared().Between(minInclusive, maxInclusive);
}

} // namespace vallowyn
