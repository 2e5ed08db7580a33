#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// How a change is spread over its time. "In" starts gently, "Out" ends gently, "Back" overshoots, and "Step" keeps
// the old value until the time is up.
VALLOWYN_ENUM(Ease, Linear, Step, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
              InCirc, OutCirc, InOutCirc, InBack, OutBack, OutBounce, OutElastic);

// How much of the change is done at `progress`: exactly 0 at 0 and before, exactly 1 at 1 and after.
float Eased(Ease ease, float progress);

} // namespace vallowyn
