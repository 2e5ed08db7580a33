#pragma once

#include <optional>

#include "core/rewards/RewardEnums.h"

namespace vallowyn {

// Which look a card of a currency wears, as the card templates number them. A currency without a look of its own has
// none, and its card keeps the look it had.
inline std::optional<int> CurrencyCardTypeIndex(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::R_AnimalCurrency: return 0;
    case CurrencyType::R_HardCurrency: return 1;
    case CurrencyType::R_MergeCurrency: return 2;
    case CurrencyType::R_IdleCurrency: return 3;
    case CurrencyType::R_SocialCurrency: return 4;
    default: return std::nullopt;
    }
}

} // namespace vallowyn
