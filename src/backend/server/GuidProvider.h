#pragma once

#include <string>

#include "base/math/Random.h"
#include "contracts/backend/IIDProvider.h"

namespace vallowyn {

// Makes random ids. Seed it only to replay a game: a seed used twice on one save gives the same ids twice.
class GuidProvider final : public IIDProvider {
public:
    explicit GuidProvider(Random random = Random::FromEntropy()) : _random(random) {}

    std::string GetNext() override;

private:
    Random _random;
};

} // namespace vallowyn
