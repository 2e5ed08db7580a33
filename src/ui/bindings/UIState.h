#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The three looks of a button that can be chosen.
VALLOWYN_ENUM(UIState, Selected, Active, Disabled);

} // namespace vallowyn
