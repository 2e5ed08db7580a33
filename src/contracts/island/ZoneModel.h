#pragma once

#include <memory>
#include <string>

#include "base/reactive/Property.h"
#include "contracts/island/MapDefinitions.h"

namespace vallowyn {

VALLOWYN_FLAGS(ZoneState, Unlocked = 0, Locked = 1, Hidden = 2);

// A region of the island, which lies under fog until it is unlocked.
struct ZoneModel {
    std::string ZoneId;
    // Set once and for good. It is this, not State, that says whether the zone is open.
    bool Unlocked = false;
    ModelProperty<ZoneState> State{ZoneState::Hidden};

    std::shared_ptr<ZoneDefinition> Definition;

    static void Describe(Fields<ZoneModel>& fields);
};

} // namespace vallowyn
