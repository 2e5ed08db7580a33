#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(GlobalImpactFormTabs, DailyTasks, TreeRewards, GlobalImpact);

// How the Global Impact form is opened: on which of its tabs.
struct GlobalImpactFormState {
    GlobalImpactFormTabs TabToSetActive = GlobalImpactFormTabs::DailyTasks;
};

} // namespace vallowyn
