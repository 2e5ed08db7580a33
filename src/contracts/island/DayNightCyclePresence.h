#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The time of day on the island, or when something is around. The clock itself is never Both.
VALLOWYN_ENUM(DayNightCyclePresence, Day, Night, Both);

} // namespace vallowyn
