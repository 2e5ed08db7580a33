/*
 * Declares the service that other systems call to carry out, inspect or preview reward strings. It
 * is set up in stages: the constructor takes what exists early, RegisterDependencies supplies the
 * owners and builds the roller, and LoadStaticData fills the tables and targets. Processing,
 * rolling and display need both later stages done. The roller works on this object's own tables,
 * which ties their lifetimes together.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/RewardKind.h"
#include "contracts/economy/RewardTargets.h"
#include "economy/rewards/RewardRoller.h"
#include "economy/rewards/RewardTables.h"

namespace vallowyn {

// These three are held only by reference, so the header needs no more than their names.
class IPlayerConditions;
class IUserDataCache;
class TelemetryAPI;

// Carries out reward strings: it rolls them, checks and takes their costs, and hands each grant to its owner.
class RewardService final : public Scope, public IRewardService {
public:
    // The references are kept, so all three arguments have to outlive the service.
    RewardService(TelemetryAPI& telemetry, IUserDataCache& userDataCache, IPlayerConditions& conditions);

    // Kept apart from the constructor so that the service can exist before its owners do. Every
    // owner is passed on by reference and has to live as long as the service uses it.
    void RegisterDependencies(IResourceService& resources, IMergeService& merge, IAnimalService& animals,
                              ITaskChainService& taskChains, IContextualPlayerService& contextualPlayer,
                              ISharedPlayerService& sharedPlayer, IStoryMessageService& storyMessages,
                              IContentDiscoveryService& discovery, IGameTimeService& gameTime, ITovrelService& tovrel,
                              IPermissionService& permissions, IGroupService& groups, IIAPService& purchases,
                              ILocalizationService& localization, INodeService& nodes, IVIPService& vip,
                              IZoneService& zones);

    // May run before or after RegisterDependencies, since neither reads what the other sets, and
    // may run again to replace the data.
    void LoadStaticData(const StaticDataContext& staticData) override;

    // Returns what was rolled and merged. Errors tell apart a name that does not exist, a roll
    // that gave nothing and a cost that cannot be paid; a failing grant passes on its own code.
    ServiceResponse<Rewards> ProcessRewardAction(RewardContext context, const RewardString& rewardString,
                                                 const RewardOptions& options = {}) override;
    // Checks the entries as written, without rolling or taking anything.
    bool CanPerformRevokes(const RewardString& rewardString) const override;

    RewardDictionary GetRewardDictionary(const RewardString& rewardString) const override;
    // Empty when the string has no entry of the type.
    std::optional<Reward> TryGetReward(const RewardString& rewardString, RewardType rewardType) const override;
    std::vector<Reward> CoalesceRewards(const std::vector<Reward>& uncoalescedRewards) const override;
    std::vector<Reward> GetSortedRewards(const RewardString& rewardString,
                                         const RewardOrder& order = {}) const override;

    // The default of -1 asks for a fresh random roll; zero or more fixes the roll.
    std::optional<LootTableItem> GetRandomFromLootTable(const std::string& lootTableId, int roll = -1) override;
    std::optional<LootTableItem> GetRandomFromLootTableItems(const std::vector<LootTableItem>& items,
                                                             int roll = -1) override;
    OrderedMap<std::string, LootTableItem>
    GetLootTableItemsByLootTableId(const std::string& lootTableId) const override;
    ServiceResponse<Reward> RollRewardFromLootTable(const RewardString& rewardString) override;
    // Rolls anew on each call and grants nothing, so two calls may differ.
    std::vector<Reward> GetRewardsFromRewardBox(const std::string& rewardBoxId) override;

    std::shared_ptr<RewardBoxDefinition> GetRewardBoxDefinition(const std::string& rewardBoxId) const override;
    std::optional<RewardBoxModel> GetRewardBoxData(const std::string& rewardBoxId) const override;
    // An unknown box gives an empty map.
    OrderedMap<std::string, float> GetRewardPoolOdds(const std::string& rewardBoxId) const override;
    std::string GetIconForReward(RewardType type, const std::string& id) const override;
    std::string GetIconForReward(const RewardString& rewardString) const override;
    std::string GetNameForReward(RewardType type, const std::string& id) const override;

private:
    Rewards GenerateAndCoalesceRewards(const std::vector<Reward>& entries);
    // Whether every reward names what exists; the first that does not is logged as an error.
    bool NamesWhatExists(const std::vector<Reward>& rewards, const RewardString& rewardString) const;
    // Has to be called after the costs are taken and before the grants are made, because it reads
    // the balances as they stand.
    std::vector<Reward> WhatGrantsAdd(const std::vector<Reward>& grants, const RewardOptions& options) const;
    void Present(const Rewards& rewards, std::vector<Reward> gained, RewardContext context,
                 const RewardOptions& options);

    bool CanPerformRevokes(const std::vector<Reward>& costs) const;
    bool CanPay(const Reward& cost) const;
    // Assumes that CanPerformRevokes has already passed for the whole list; it does no check of
    // its own.
    void Revoke(const Reward& cost, RewardContext context);

    // These fail, and go no further, at a reward whose id is malformed.
    ServiceResponse<bool> GrantRewards(const std::vector<Reward>& grants, RewardContext context,
                                       const RewardOptions& options);
    ServiceResponse<bool> Grant(const Reward& reward, RewardContext context, const RewardOptions& options);

    // Builds a fresh bundle of references into this service for a reward kind to read; it is meant
    // for the length of a call.
    RewardLooks Looks() const;

    TelemetryAPI& _telemetry;
    IUserDataCache& _userDataCache;
    IPlayerConditions& _conditions;
    // The roller refers to this very object, so it has to be changed in place.
    RewardTables _tables;
    // Loaded together with _tables from the same static data, so that names are checked against
    // the data that is rolled.
    RewardTargets _targets;

    // Both are there from RegisterDependencies on.
    std::optional<RewardOwners> _owners;
    // Declared after _tables so that it is destroyed before the tables it refers to.
    std::optional<RewardRoller> _roller;
};

} // namespace vallowyn
