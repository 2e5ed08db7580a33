#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The places of the HUD that rewards fly to.
VALLOWYN_ENUM(ScreenItemType, IdleButton, SocialButton, MergeButton, TasksButton, AnimalsButton, StoreButton,
              PlayerLevelView, IdleCurrency, MergeCurrency, SocialCurrency, AnimalCurrency, HardCurrency, Trophy,
              RealTreeButton);

} // namespace vallowyn
