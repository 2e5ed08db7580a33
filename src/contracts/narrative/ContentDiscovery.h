#pragma once

#include <string>
#include <string_view>

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(ContentDiscoveryType, NotSupported, Plantable, MergeObject, Animal, MergeObjectChain);

// The player has met something for the first time. The chain of a merge object is not announced.
struct ContentDiscoveredEvent {
    ContentDiscoveryType ContentType = ContentDiscoveryType::NotSupported;
    std::string ContentId;
};

// How discoveries are named in rewards: "MergeObject-MO_Acorn2".
namespace ContentDiscovery {

std::string ToRewardString(ContentDiscoveryType type, std::string_view id);
bool IsValidContentDiscoveryRewardString(std::string_view text);

// The members of a chain differ only in their trailing number: "MO_Acorn2" gives "MO_Acorn".
std::string GetChainIdFromMergeDefinitionId(std::string_view id);

} // namespace ContentDiscovery

} // namespace vallowyn
