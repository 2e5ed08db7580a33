/*
 * Runs a reward string from its text to its effects: entries are checked against the static data,
 * rolled, merged, paid for, granted and then shown. ProcessRewardAction holds that order, and the
 * steps after it depend on the lists it has already validated and coalesced. The roller only
 * decides what comes out, and changes to the player go through the owners. The remaining methods
 * read or roll rewards without granting them.
 */
#include "economy/rewards/RewardService.h"

#include <algorithm>
#include <utility>

#include "base/collections/Sorting.h"
#include "base/json/Serialization.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/ui/RewardAnimationEvent.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardLists.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

namespace {

constexpr Logger RewardServiceLog("RewardService");

bool IsGrantedBeforeRolling(const Reward& reward) {
    // A revoke never qualifies, whatever its kind, so every cost stays among the entries and goes
    // through the check that comes before payment.
    return reward.Action == RewardAction::Grant && RewardKinds::Of(reward.Type).IsGrantedBeforeRolling();
}

} // namespace

RewardService::RewardService(TelemetryAPI& telemetry, IUserDataCache& userDataCache, IPlayerConditions& conditions)
    : _telemetry(telemetry), _userDataCache(userDataCache), _conditions(conditions) {}

void RewardService::RegisterDependencies(IResourceService& resources, IMergeService& merge, IAnimalService& animals,
                                         ITaskChainService& taskChains, IContextualPlayerService& contextualPlayer,
                                         ISharedPlayerService& sharedPlayer, IStoryMessageService& storyMessages,
                                         IContentDiscoveryService& discovery, IGameTimeService& gameTime,
                                         ITovrelService& tovrel, IPermissionService& permissions, IGroupService& groups,
                                         IIAPService& purchases, ILocalizationService& localization,
                                         INodeService& nodes, IVIPService& vip, IZoneService& zones) {
    // The owners are held as one bundle so that every reward kind can be handed the same set.
    // Calling this again rebuilds both the bundle and the roller.
    _owners.emplace(RewardOwners{resources, merge, animals, taskChains, contextualPlayer, sharedPlayer, storyMessages,
                                 discovery, gameTime, tovrel, permissions, groups, purchases, localization, nodes, vip,
                                 zones});
    _roller.emplace(_tables, _conditions, animals, contextualPlayer);
}

void RewardService::LoadStaticData(const StaticDataContext& staticData) {
    // Assigned into the existing member because the roller keeps a reference to it; the next roll
    // then reads the new tables without the roller being rebuilt.
    _tables = RewardTables::Load(staticData);
    _targets = RewardTargets::Of(staticData);
}

ServiceResponse<Rewards> RewardService::ProcessRewardAction(RewardContext context, const RewardString& rewardString,
                                                            const RewardOptions& options) {
    // Nothing to do counts as success, and the callback is not called.
    if (rewardString.IsEmpty()) return Ok(Rewards());

    // A reward that names nothing is refused whole, before anything changes, and never passes for a success.
    const auto refuse = [&] {
        if (options.Callback) options.Callback(false, std::nullopt);
        return Error(ErrorCodes::RewardsInvalidOrMissing);
    };
    const std::vector<Reward> written = rewardString.ToList();
    // This has to come before the loop below, which already grants some of the entries.
    if (!NamesWhatExists(written, rewardString)) return refuse();

    // Some grants come before anything is rolled, since they change what can be drawn (an opened node).
    std::vector<Reward> entries;
    for (const Reward& entry : written) {
        if (IsGrantedBeforeRolling(entry)) {
            // Such a grant is kept out of entries, so it is neither rolled nor listed in the
            // Rewards that are returned and presented.
            Grant(entry, context, options);
        } else {
            entries.push_back(entry);
        }
    }

    Rewards rewards = GenerateAndCoalesceRewards(entries);
    // What boxes, tables and pools hand out is named by their rows.
    if (!NamesWhatExists(rewards.Grants, rewardString) || !NamesWhatExists(rewards.Revokes, rewardString)) {
        return refuse();
    }
    // The test on entries matters: a string made only of early grants leaves all three lists empty
    // and still succeeds, while entries that rolled into nothing are an error.
    if (!entries.empty() && rewards.Grants.empty() && rewards.Revokes.empty()) {
        RewardServiceLog.Warn(
            "No items were rewarded. This is likely caused by a misconfiguration of a reward that only had "
            "lockable items in it.");
        return Error(ErrorCodes::NothingToReward);
    }
    // All costs are checked before the first is taken, so with two costs of which one is beyond
    // the player's means, neither is taken.
    if (!CanPerformRevokes(rewards.Revokes)) {
        RewardServiceLog.Warn("Unable to perform required revokes. Not able to proceed with any possible grants.");
        if (options.Callback) options.Callback(false, std::nullopt);
        return Error(ErrorCodes::UnableToPerformRevokes);
    }

    // Costs are taken before the gains are read, so the room they free counts. With a maximum of
    // 100 and a balance of 90, paying 20 leaves 70, and a grant of 25 then fits whole; read
    // beforehand, only 10 would seem to fit.
    for (const Reward& cost : rewards.Revokes) Revoke(cost, context);
    std::vector<Reward> gained = WhatGrantsAdd(rewards.Grants, options);
    const ServiceResponse<bool> granted = GrantRewards(rewards.Grants, context, options);
    // Leaving here skips Present, so no box flow, animation or box telemetry follows a failed
    // grant.
    if (granted.HasError()) return Error(granted.ErrorCode);

    // Both lists are sorted because gained is a separate copy, which may have fewer entries and
    // other quantities. The sort is stable, so rewards of one type keep their order.
    StableSortBy(rewards.Grants, &Reward::Type);
    StableSortBy(gained, &Reward::Type);
    Present(rewards, std::move(gained), context, options);
    // The callback is not called here on success; it travels inside options to the grants and to
    // the box request.
    return Ok(std::move(rewards));
}

bool RewardService::NamesWhatExists(const std::vector<Reward>& rewards, const RewardString& rewardString) const {
    for (const Reward& reward : rewards) {
        // Missing returns the name that could not be found, or nothing when the reward is sound.
        // The search ends at the first such name, and an empty list passes.
        const std::optional<std::string> missing = _targets.Missing(reward);
        if (!missing) continue;
        RewardServiceLog.Error("The reward {} names {}, which does not exist; nothing of \"{}\" is granted or taken.",
                               RewardString::FromReward(reward).ToString(), *missing, rewardString.ToString());
        return false;
    }
    return true;
}

Rewards RewardService::GenerateAndCoalesceRewards(const std::vector<Reward>& entries) {
    Rewards rewards = _roller->GenerateRewards(entries);
    // Grants and revokes are merged separately, so a cost is never set off against a gain and
    // still has to be affordable by itself. BoxReward is left alone, as the roller has merged
    // those lists already.
    rewards.Grants = CoalesceRewards(rewards.Grants);
    rewards.Revokes = CoalesceRewards(rewards.Revokes);
    return rewards;
}

// The notices state what the balances gain, which the pass may raise and a maximum may cut, so it is read before the
// grants are made. A currency that is full gains nothing, and no notice tells of it.
std::vector<Reward> RewardService::WhatGrantsAdd(const std::vector<Reward>& grants,
                                                 const RewardOptions& options) const {
    std::vector<Reward> gained;
    // Taken by value, since the quantity is overwritten and the grants themselves must keep their
    // full amounts. If a grant of 50 would add only 10, the notice says 10; if it would add 0, the
    // entry is dropped. Other types pass unchanged.
    for (Reward reward : grants) {
        if (reward.Type == RewardType::Resource) {
            reward.Quantity = _owners->Resources.GrantAdds(reward.Id, reward.Quantity, options);
            if (reward.Quantity <= 0) continue;
        }
        gained.push_back(std::move(reward));
    }
    return gained;
}

void RewardService::Present(const Rewards& rewards, std::vector<Reward> gained, RewardContext context,
                            const RewardOptions& options) {
    const auto requestBoxFlow = [&](const std::vector<Reward>& shown, std::shared_ptr<RewardBoxDefinition> box,
                                    bool forceChest) {
        MessageBroker::Default().Publish(UIQueueRequested{
            .Type = UIEventType::RewardBox,
            .AllowDuplicate = true,
            .State = RewardBoxItemRequestedEvent{shown, std::move(box), context, options, forceChest},
        });
    };
    const bool openedBox = !rewards.BoxReward.empty();

    if (options.ForceRewardBoxFlow) {
        RewardServiceLog.Info("<color=red>FORCE REWARD BOX</color> grant: {} ", ToJson(rewards.Grants));
        // The forced flow shows all grants in one chest. It borrows the first opened box, or the
        // first box in the table if none was opened, or null if the table is empty.
        const auto anyBox = _tables.Boxes.empty() ? nullptr : _tables.Boxes.begin()->second;
        requestBoxFlow(rewards.Grants, openedBox ? _tables.Boxes.ValueOr(rewards.BoxReward.begin()->first) : anyBox,
                       true);
    } else if (openedBox) {
        // Saved before it is shown, so that quitting does not roll a box again.
        _userDataCache.Persist({}, {}, /*force=*/true);
        // Each opening gets its own request and telemetry entry: one box opened three times and
        // another opened once make four of each. That is why the request allows duplicates.
        for (const auto& [boxId, openings] : rewards.BoxReward) {
            for (const std::vector<Reward>& contents : openings) {
                requestBoxFlow(contents, _tables.Boxes.ValueOr(boxId), false);
                _telemetry.LogTelemetry(TagEvent::ReceivedRewardBox, {{"Id", boxId}});
            }
        }
    }

    // An opened box has been shown by now, so the grants are not animated a second time.
    if (openedBox || rewards.Grants.empty() || options.SuppressAnimations) return;
    // A purchase uses the box flow with no box and shows the grants in full, even where a full
    // currency has left gained empty.
    if (context == RewardContext::StorePurchase) return requestBoxFlow(rewards.Grants, nullptr, false);
    if (gained.empty()) return;
    MessageBroker::Default().Publish(RewardAnimationEvent{
        .Is3DSpace = !options.UseTapLocationAsAnimationStartingPoint,
        .CanInteract = options.CanInteract,
        .IsSurgeItem = options.IsSurgeItem,
        .Rewards = std::move(gained),
    });
}

RewardDictionary RewardService::GetRewardDictionary(const RewardString& rewardString) const {
    RewardDictionary sums;
    for (const Reward& entry : RewardLists::EntriesOf(rewardString)) {
        // Missing keys start from zero, so two grants of 5 and 10 of one id sum to 15. A revoke of
        // 3 of that id is kept under its own action and is not subtracted.
        sums[entry.Action][entry.Type][entry.Id] += entry.Quantity;
    }
    return sums;
}

std::optional<Reward> RewardService::TryGetReward(const RewardString& rewardString, RewardType rewardType) const {
    const std::vector<Reward> entries = RewardLists::EntriesOf(rewardString);
    // The first entry of the type wins whatever its action, so the result can be a cost as well as
    // a grant.
    const auto found = std::ranges::find(entries, rewardType, &Reward::Type);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

std::vector<Reward> RewardService::CoalesceRewards(const std::vector<Reward>& uncoalescedRewards) const {
    return RewardLists::Coalesce(uncoalescedRewards);
}

std::optional<LootTableItem> RewardService::GetRandomFromLootTable(const std::string& lootTableId, int roll) {
    // An unknown table yields no rows, so the roller is then asked to choose from an empty list.
    return _roller->ChooseRow(_tables.RowsOf(lootTableId), roll);
}

std::optional<LootTableItem> RewardService::GetRandomFromLootTableItems(const std::vector<LootTableItem>& items,
                                                                        int roll) {
    return _roller->ChooseRow(items, roll);
}

OrderedMap<std::string, LootTableItem>
RewardService::GetLootTableItemsByLootTableId(const std::string& lootTableId) const {
    OrderedMap<std::string, LootTableItem> rows;
    for (const LootTableItem& row : _tables.RowsOf(lootTableId)) rows.emplace(row.RewardId, row);
    return rows;
}

ServiceResponse<Reward> RewardService::RollRewardFromLootTable(const RewardString& rewardString) {
    // Only the id of the string is used, as the loot table's id; its action and quantity play no
    // part.
    const std::optional<LootTableItem> row = GetRandomFromLootTable(rewardString.ToReward().Id);
    if (!row) return Error(ErrorCodes::NothingToReward);
    // The shared random source is passed in because turning a row into a reward can involve a draw
    // of its own. The reward is only returned, not granted.
    return Ok(Reward::FromLootTableItem(*row, Random::Shared()));
}

std::vector<Reward> RewardService::GetRewardsFromRewardBox(const std::string& rewardBoxId) {
    return _roller->RollBoxContents(rewardBoxId);
}

} // namespace vallowyn
