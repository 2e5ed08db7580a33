/*
 * Reads reward strings without the warning that ToList gives for an empty text, and folds repeated
 * rewards into sums.
 */
#include "core/rewards/RewardLists.h"

#include <algorithm>

namespace vallowyn {

std::vector<Reward> RewardLists::EntriesOf(const RewardString& rewards) {
    return rewards.IsEmpty() ? std::vector<Reward>() : rewards.ToList();
}

Reward RewardLists::FirstOf(const RewardString& rewards) {
    return rewards.IsEmpty() ? Reward() : rewards.ToList().front();
}

std::vector<Reward> RewardLists::Coalesce(const std::vector<Reward>& rewards) {
    std::vector<Reward> sums;
    for (const Reward& reward : rewards) {
        const auto sum = std::ranges::find_if(
            sums, [&](const Reward& earlier) { return earlier.Type == reward.Type && earlier.Id == reward.Id; });
        // Matching compares type and id alone. Quantities 5, 3 and 2 under the ids A, B and A give
        // A 7, then B 3.
        if (sum == sums.end()) {
            sums.push_back(reward);
        } else {
            sum->Quantity += reward.Quantity;
        }
    }
    return sums;
}

} // namespace vallowyn
