#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// What keeps a map node shut: its group's level, a set piece to finish, or its zone's fog. With no flag it is open.
VALLOWYN_FLAGS(NodeState, Unlocked = 0, PlayerProgression = 1, SetPiece = 2, Hidden = 4);

} // namespace vallowyn
