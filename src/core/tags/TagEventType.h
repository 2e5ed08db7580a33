#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The things that happen in the game, as whatever holds, passes or prints one sees them. Their values are in
// TagEvent.h, which only the files that name one include.
VALLOWYN_OPAQUE_ENUM(TagEvent);

} // namespace vallowyn
