/*
 * Turns completed generator runs into rewards and sells the filling of stacks for hard currency.
 * YieldPayout is the collecting path: it reads the payouts, grants them with the plantable's
 * inventory and sets the runs back to zero. YieldWithHardCurrency prices the wait, fills the
 * stacks and takes the payment, leaving the rewards to be collected afterwards. Tick only
 * refreshes the flag that says whether a plantable is full.
 */
#include "island/plantables/PlantableService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/math/Random.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/progression/IPermissionService.h"
#include "core/logging/Logger.h"
#include "core/lookup/IFormulaService.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableServiceYieldLog("PlantableService");

// Shared by the price and by InstantYield, so that the player pays for exactly the stacks that get
// filled.
bool CanBeFilled(const std::shared_ptr<GeneratorModel>& generator) {
    return !generator->IsLocked.Value() && generator->HasStackLimit();
}

// The mean over the stacks that an instant yield would fill, each share cut to whole seconds.
std::int64_t SecondsToFill(const std::vector<std::shared_ptr<GeneratorModel>>& generators) {
    const std::int64_t count = std::ranges::count_if(generators, CanBeFilled);
    std::int64_t seconds = 0;
    for (const auto& generator : generators) {
        // The count is at least 1 whenever this divides. Stacks that need 10 and 5 seconds give 5
        // + 2 = 7, not 7.5; with nothing to fill the result is 0.
        if (CanBeFilled(generator)) seconds += generator->RemainingTimeToMaxStackInSeconds() / count;
    }
    return seconds;
}

} // namespace

void PlantableService::Tick(float) {
    for (const auto& plantable : _persisted.Values()) plantable->IsFull.Set(IsFull(plantable->Guid));
}

bool PlantableService::IsFull(const std::string& guid) const {
    const auto generators = GeneratorsOfPersisted(guid);
    // Locked generators are passed over, so a plantable whose generators are all locked counts as
    // full.
    return !generators.HasError() && std::ranges::all_of(generators.Response, [](const auto& generator) {
        return generator->IsLocked.Value() || generator->HasCompletedMaxRuns();
    });
}

// Weaker than IsFull: generators with 1 and 2 runs out of 5 can be yielded but are not full. One
// unlocked generator without a finished run is enough to say no.
bool PlantableService::IsYieldable(const std::string& guid) const {
    const auto generators = GeneratorsOfPersisted(guid);
    return !generators.HasError() && std::ranges::all_of(generators.Response, [](const auto& generator) {
        return generator->IsLocked.Value() || generator->CompletedRuns.Value() > 0;
    });
}

bool PlantableService::CanPerformAutoMerge(const std::string& guid) const {
    const auto plantable = Find(guid);
    if (!plantable) {
        PlantableServiceYieldLog.Warn("Couldn't find a plantable with id: {}", guid);
        return false;
    }
    // Both are needed: the player's permission for the feature and a milestone on this plantable
    // that grants it.
    return _permissions->HasPermission(Feature::AutoMerge) && plantable->CurrentMilestone.Value().AutoMerge;
}

// Changes nothing, so it also serves previews; showPotentialRewards asks each generator with a
// fixed 1 in place of its own count. An empty list means that there is nothing to collect or no
// such plantable.
std::vector<Reward> PlantableService::GetPayout(const std::string& guid, bool autoMerge,
                                                bool showPotentialRewards) const {
    const auto plantable = Find(guid);
    if (!plantable) return {};

    std::vector<Reward> payouts;
    for (const std::string& generator : plantable->GeneratorGuids) {
        const auto payout =
            showPotentialRewards ? _generators->GetPayout(generator, 1) : _generators->GetPayout(generator);
        // One generator that fails or has nothing to pay does not hold back the others.
        if (payout.HasError() || payout.Response.Quantity <= 0) continue;

        Reward& reward = payouts.emplace_back(payout.Response);
        // The type is set in both cases, so the caller's choice wins over whatever type the
        // generator's reward carried.
        if (IsMergeObject(reward.Type))
            reward.Type = autoMerge ? RewardType::MergeObjectAutoMerge : RewardType::MergeObject;
    }
    return payouts;
}

// With reset false this only looks; with true the inventory is emptied once it has been copied,
// and the caller then holds the only record of it.
std::vector<Reward> PlantableService::GetRewardFromInventory(const std::string& guid, bool reset) {
    const auto plantable = Find(guid);
    if (!plantable) return {};

    std::vector<Reward> rewards;
    for (const auto& [id, quantity] : plantable->Inventory) {
        rewards.emplace_back(RewardAction::Grant, RewardType::MergeObject, id, quantity);
    }
    if (reset) plantable->Inventory.clear();
    return rewards;
}

ServiceResponse<PayoutResult> PlantableService::YieldPayout(const std::string& guid, bool autoMerge) {
    const auto plantable = Find(guid);
    if (!plantable) return Ok(PayoutResult());

    PayoutResult result;
    result.PayoutSurge = RollSurge(*plantable);
    // Has to be read before SetPayoutAmount puts the runs back to zero, since the payouts are
    // worked out from them.
    result.Payouts = GetPayout(guid, autoMerge, false);

    const RewardOptions options{.UseTapLocationAsAnimationStartingPoint = true, .CanInteract = true};
    const std::vector<Reward> inventory = GetRewardFromInventory(guid, true);
    // The inventory is granted once, on its own, so a surge never doubles it.
    _rewards->ProcessRewardAction(RewardContext::PlantableInventoryYield, RewardString::FromRewardList(inventory),
                                  options);

    if (!result.Payouts.empty()) {
        const RewardString payouts = RewardString::FromRewardList(result.Payouts);
        _rewards->ProcessRewardAction(RewardContext::PlantableYield, payouts, options);
        // A surge grants the same payouts a second time: 10 coins become 20, while the result
        // still lists 10 and carries the flag.
        if (result.PayoutSurge) _rewards->ProcessRewardAction(RewardContext::PlantableYield, payouts, options);
        SetPayoutAmount(plantable->Guid, 0);
    }

    // The inventory is added only for the caller's list; joining it earlier would have granted it
    // twice.
    result.Payouts.insert(result.Payouts.end(), inventory.begin(), inventory.end());
    return Ok(std::move(result));
}

bool PlantableService::RollSurge(const PlantableModel& plantable) const {
    const float roll = Random::Shared().Between(0.0f, 1.0f);
    float chance = 0;
    for (const AnimalAbility& ability : AbilitiesFor(plantable.DefinitionId, AbilityType::CriticalChance)) {
        // Chances add up: abilities of 0.1 and 0.15 give 0.25, so a roll of 0.2 is a surge. With
        // no ability the chance is 0, and the strict comparison can never succeed.
        chance += ability.Effectiveness;
    }
    return roll < chance;
}

void PlantableService::SetPayoutAmount(const std::string& guid, int amount) {
    const auto plantable = Find(guid);
    if (!plantable) return;
    // The same count goes to every generator, locked ones included.
    for (const std::string& generator : plantable->GeneratorGuids) _generators->SetCompletedRuns(generator, amount);
}

double PlantableService::GetCurrencyPayoutInSeconds(int seconds) const {
    double perRun = 0;
    for (const auto& [guid, plantable] : _persisted) {
        for (const auto& generator : GeneratorsOf(*plantable)) {
            // Counts only what comes in without the player: paused generators, those collected by
            // hand and those that make merge objects add nothing.
            if (generator->IsPaused.Value() || !generator->IsAutoCollect() || IsMergeObject(generator->RewardType()))
                continue;
            perRun += generator->Reward.Quantity * generator->PayoutRate;
        }
    }
    return perRun * seconds;
}

// No value means that the generators could not be had; a cost with quantity 0 means that the fill
// is free.
std::optional<Reward> PlantableService::GetCostForInstantYield(const std::string& guid) const {
    const auto generators = GeneratorsOfPersisted(guid);
    if (generators.HasError()) return std::nullopt;

    Reward cost(RewardAction::Revoke, RewardType::Resource, EnumName(CurrencyType::R_HardCurrency), 0);
    const std::int64_t seconds = SecondsToFill(generators.Response);
    // Waits shorter than the configured limit cost nothing, and the formula applies from the limit
    // itself upwards.
    if (seconds >= _configuration->InstantPayoutCostFreeInSeconds) {
        const auto price = _formulas->EvaluateString(_configuration->InstantPayoutCostFormula,
                                                     {{"RemainingTimeInSeconds", static_cast<double>(seconds)}});
        // Rounded up, so a formula result of 4.2 costs 5.
        cost.Quantity = std::ceil(static_cast<float>(price.Response));
    }
    return cost;
}

bool PlantableService::CanAffordInstantYield(const std::string& guid) const {
    const std::optional<Reward> cost = GetCostForInstantYield(guid);
    return cost && _rewards->CanPerformRevokes(RewardString::FromReward(*cost));
}

// Neither checks nor takes payment, which is left to the caller. It grants nothing itself: the
// runs are marked as completed and wait to be collected like any others.
void PlantableService::InstantYield(const std::string& guid) {
    const auto generators = GeneratorsOfPersisted(guid);
    for (const auto& generator : generators.Response) {
        if (!CanBeFilled(generator)) continue;
        _generators->ResetRemainingTicks(generator->Guid);
        _generators->SetCompletedRuns(generator->Guid, generator->MaxStack);
    }
}

void PlantableService::YieldWithHardCurrency(const std::string& guid) {
    // The cost has to be fixed before InstantYield runs, because full stacks have no time left to
    // price.
    const std::optional<Reward> cost = GetCostForInstantYield(guid);
    if (!cost) return;

    const RewardString payment = RewardString::FromReward(*cost);
    // Checked before anything is filled, so a player who cannot pay keeps the stacks as they were.
    if (!_rewards->CanPerformRevokes(payment)) return;
    InstantYield(guid);
    _rewards->ProcessRewardAction(RewardContext::InstantPayoutCost, payment);
}

} // namespace vallowyn
