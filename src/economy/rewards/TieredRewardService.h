/*
 * Declares the service that turns a tiered reward id and a count into rewards. LoadStaticData must
 * fill the maps before a lookup can find anything, and GrantRewards pays what GetRewards reports.
 */
#pragma once

#include <memory>
#include <string>

#include "base/async/Scope.h"
#include "contracts/economy/ITieredRewardService.h"

namespace vallowyn {

class IRewardService;

// Pays the tiers of a table that a count has reached.
class TieredRewardService final : public Scope, public ITieredRewardService {
public:
    explicit TieredRewardService(IRewardService& rewards) : _rewards(rewards) {}

    void LoadStaticData(const StaticDataContext& staticData) override;

    std::shared_ptr<TieredRewardDefinition> GetTieredRewardDefinition(const std::string& tieredRewardId) const override;
    std::shared_ptr<TieredRewardTableDefinition>
    GetTieredRewardTableDefinition(const std::string& tieredRewardId) const override;
    ServiceResponse<std::string> GetRewards(const std::string& tieredRewardId, int count) const override;
    void GrantRewards(const std::string& tieredRewardId, int count) override;

private:
    // Not owned: the reward service must outlive this object.
    IRewardService& _rewards;
    // Both maps are looked up with the same tiered reward id.
    DefinitionMap<TieredRewardDefinition> _definitions;
    DefinitionMap<TieredRewardTableDefinition> _tables;
};

} // namespace vallowyn
