/*
 * Works out which tiers of a reward table a count has reached, and pays them through the reward
 * service. LoadStaticData fills two maps that share the tiered reward id as key. GetRewards only
 * reads them, and GrantRewards passes on its result, keeping no record of earlier payments.
 */
#include "economy/rewards/TieredRewardService.h"

#include <vector>

#include "contracts/economy/IRewardService.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

void TieredRewardService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<TieredRewardDefinition>();
    _tables = staticData.GetDefinitions<TieredRewardTableDefinition>();
}

std::shared_ptr<TieredRewardDefinition>
TieredRewardService::GetTieredRewardDefinition(const std::string& tieredRewardId) const {
    return _definitions.ValueOr(tieredRewardId);
}

std::shared_ptr<TieredRewardTableDefinition>
TieredRewardService::GetTieredRewardTableDefinition(const std::string& tieredRewardId) const {
    return _tables.ValueOr(tieredRewardId);
}

ServiceResponse<std::string> TieredRewardService::GetRewards(const std::string& tieredRewardId, int count) const {
    const auto definition = GetTieredRewardDefinition(tieredRewardId);
    if (!definition) return Error(ErrorCodes::InvalidTieredRewardId);
    const auto table = GetTieredRewardTableDefinition(tieredRewardId);
    // A known id without a table is a success with nothing earned, unlike an unknown id.
    if (!table) return Ok("");

    std::vector<RewardString> earned;
    // Walks back from the last tier. With tiers at 5, 10 and 20 and a count of 12, 20 is skipped
    // and 10 is earned; HighestOnly stops there, which relies on rising order, while any other
    // grant type adds 5 too.
    for (auto tier = table->Items.rbegin(); tier != table->Items.rend(); ++tier) {
        if ((*tier)->CountRequired > count) continue;
        earned.push_back((*tier)->Reward);
        if (definition->GrantType == TieredRewardType::HighestOnly) break;
    }
    return Ok(RewardString::FromRewardStrings(earned).ToString());
}

void TieredRewardService::GrantRewards(const std::string& tieredRewardId, int count) {
    const ServiceResponse<std::string> earned = GetRewards(tieredRewardId, count);
    if (!earned.HasError()) _rewards.ProcessRewardAction(RewardContext::TieredRewards, RewardString(earned.Response));
}

} // namespace vallowyn
