#pragma once

#include <vector>

#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// Tells the top bar what to show.
struct TopBarResourceDisplayEvent {
    std::vector<CurrencyType> CurrenciesToDisplay = {CurrencyType::R_MergeCurrency, CurrencyType::R_AnimalCurrency,
                                                     CurrencyType::R_HardCurrency};
    bool ShowDayNight = false;
};

// Asks the top bar to go back to what it showed before.
struct RevertTopBarDisplayEvent {};

// What the top bar shows over each layer.
namespace TopBarCurrencyEvents {

inline const TopBarResourceDisplayEvent AnimalDetails{.ShowDayNight = false};
inline const TopBarResourceDisplayEvent IdleLayer{.ShowDayNight = true};
inline const TopBarResourceDisplayEvent MergeLayer{.ShowDayNight = true};
inline const TopBarResourceDisplayEvent StoreLayer{.ShowDayNight = false};
inline const TopBarResourceDisplayEvent TovRel{.ShowDayNight = false};

} // namespace TopBarCurrencyEvents

} // namespace vallowyn
