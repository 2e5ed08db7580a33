#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The kind of a board and of an object. An object enters only a board of its own kind.
VALLOWYN_ENUM(MergeType, Personal, Social);

// What a tap on an object does.
VALLOWYN_ENUM(MergeInteractionType, Normal, Spawner, Consumable);

// How far a search for free cells reaches: the 3 × 3 block, the 5 × 5 block, or the whole board.
VALLOWYN_ENUM(AdjacentType, Burst1, Burst2, AnyOpenSpace);

} // namespace vallowyn
