#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// An animal becomes available when its condition holds, and is collected with its first card.
VALLOWYN_ENUM(AnimalAvailability, Unavailable, Available, Collected);

// How the island shows an animal, and how a reward overrides that.
VALLOWYN_ENUM(AnimalVisualStatus, Hidden, Sleeping, Idle);
VALLOWYN_ENUM(AnimalForceDisplay, None, ForceShowIdle, ForceShowSleeping, ForceHide);

// A host presents a limited-time event, and is no part of the collection.
VALLOWYN_ENUM(AnimalInteractionType, Personal, Social, Host);

} // namespace vallowyn
