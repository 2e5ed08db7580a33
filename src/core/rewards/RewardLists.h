#pragma once

#include <vector>

#include "core/rewards/Reward.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

// Readers of reward strings that may well be empty, or hold several entries, without that being worth a warning.
namespace RewardLists {

std::vector<Reward> EntriesOf(const RewardString& rewards);

// The reward that does nothing when there is none.
Reward FirstOf(const RewardString& rewards);

// Sums rewards of one type and id. Each keeps the place and the action of its first appearance.
std::vector<Reward> Coalesce(const std::vector<Reward>& rewards);

} // namespace RewardLists

} // namespace vallowyn
