/*
 * Turns the server's count of seconds away into ticks for the clock and the ads, and the idle
 * currency earned into a payout that waits for a claim. TickOfflineTime ticks first, then sets
 * aside an amount together with the runs that earned it. Those runs stay on their generators until
 * ClaimOfflinePayout has granted the amount and takes exactly them off again. The seconds away are
 * kept by game context, and the boost's price and the claim's animation both read them.
 */
#include "island/clock/OfflineAccumulationService.h"

#include <algorithm>
#include <cmath>

#include "contracts/backend/IServerAPI.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IGeneratorService.h"
#include "core/helpers/MathHelper.h"
#include "core/lookup/IFormulaService.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

constexpr double BoostFactor = 2;

// The claim's grant is raised by the pass before it is doubled, and is not raised a second time.
const RewardOptions AlreadyRaised{.DisableVipMultiplierForCurrencyTypes = {CurrencyType::R_IdleCurrency}};

} // namespace

// The services are held by reference and must outlive this object.
OfflineAccumulationService::OfflineAccumulationService(TelemetryAPI& telemetry, IGeneratorService& generators,
                                                       IAdWatchService& ads, IRewardService& rewards,
                                                       ISharedContextUtil& currencies, IFormulaService& formulas,
                                                       IGameTimeService& clock, IOfflineAccumulationFunctions& server,
                                                       IResourceService& resources)
    : _telemetry(telemetry), _generators(generators), _ads(ads), _rewards(rewards), _currencies(currencies),
      _formulas(formulas), _clock(clock), _server(server), _resources(resources) {}

void OfflineAccumulationService::LoadStaticData(const StaticDataContext& staticData) {
    _configuration = staticData.GetDefinition<ConfigurationDefinition>();
}

// The context is taken by value, because a reference might no longer be valid when the coroutine
// resumes after the server's answer.
Task<bool> OfflineAccumulationService::TickOfflineTime(std::string gameContext) {
    const ServiceResponse<std::int64_t> away = co_await _server.GetSavedTimeOffset({gameContext});
    // A failed call ticks nothing and leaves the context's earlier time and payout as they were.
    if (away.HasError()) co_return false;

    // Has to come before the payout is set aside, since this tick completes the runs that the
    // payout counts.
    _clock.Tick(static_cast<float>(away.Response));
    _ads.Tick(static_cast<float>(away.Response));
    _ads.SetNextAdHocAdSpawned(true);
    _secondsAway[gameContext] = away.Response;

    const bool wasLong = static_cast<double>(away.Response) > _configuration->OfflineAccumulationDurationInSeconds;
    // After a shorter absence the completed runs simply stay on their generators, with no payout
    // set aside for them.
    if (!wasLong || std::ranges::none_of(_generators.GetGenerators(), &GeneratorModel::IsAutoCollect)) co_return false;

    SetPayoutAside(gameContext);
    co_return true;
}

// Runs stay on their generators until they are paid, so this takes in an earlier payout that was never claimed.
void OfflineAccumulationService::SetPayoutAside(const std::string& context) {
    // Stopped generators do not advance, so the amount and the runs below describe the same
    // moment. Only this cause is lifted at the end; a stop for another cause remains.
    _generators.StopAll(true, GeneratorStoppedBy::OfflineAccumulation);

    PendingPayout payout;
    payout.Amount = GetTotalIdleCurrencyPayout();
    // All the runs are noted, even when the amount was cut to the maximum, so a claim clears those
    // beyond the maximum as well.
    for (const auto& generator : IdleCurrencyGenerators()) {
        payout.RunsByGenerator.emplace(generator->Guid, generator->CompletedRuns.Value());
    }
    // Replaces an earlier entry instead of adding to it. With 3 unclaimed runs and 2 new ones the
    // new entry covers 5; a sum would pay the 3 twice.
    _pending.insert_or_assign(context, std::move(payout));

    _generators.StopAll(false, GeneratorStoppedBy::OfflineAccumulation);
}

std::string OfflineAccumulationService::ResourceIdOf(CurrencyType currency) const {
    const auto resource = _currencies.GetCurrency(currency);
    // A currency without a resource goes by its enum name.
    return resource ? resource->Id : EnumName(currency);
}

std::vector<std::shared_ptr<GeneratorModel>> OfflineAccumulationService::IdleCurrencyGenerators() const {
    const std::string idleCurrency = ResourceIdOf(CurrencyType::R_IdleCurrency);
    auto generators = _generators.GetGenerators();
    // Filters a list made for this call, so the generator service keeps all its generators.
    std::erase_if(generators, [&](const auto& generator) {
        return !generator->IsAutoCollect() || generator->Reward.Id != idleCurrency;
    });
    return generators;
}

double OfflineAccumulationService::GetTotalIdleCurrencyPayout() const {
    double total = 0;
    for (const auto& generator : IdleCurrencyGenerators())
        total += _generators.GetPayout(generator->Guid).Response.Quantity;
    // Each resource payout was rounded before it was added, so two of 37.5 make 76, and the
    // maximum applies to that sum.
    return MathHelper::Clamp(total, 0, GetMaxiumIdleCurrencyPayout());
}

double OfflineAccumulationService::GetMaxiumIdleCurrencyPayout() const {
    return _configuration->OfflineAccumulationMaxIdleCurrencyAmount;
}

Reward OfflineAccumulationService::GetCostForRewardBoost(const std::string& context) const {
    const auto price =
        _formulas.EvaluateString(_configuration->OfflineAccumulationHardCurrencyFormula,
                                 {{"OfflineTimeInSeconds", static_cast<double>(GetOfflineTime(context))}});
    // A Revoke, so processing this reward takes the currency away. A price of 12.9 is floored to
    // 12.
    return {RewardAction::Revoke, RewardType::Resource, ResourceIdOf(CurrencyType::R_HardCurrency),
            std::floor(price.Response)};
}

// Half as much again on 535 leaves is 803, and twice that is 1,606: the doubling doubles what the pop-up shows.
double OfflineAccumulationService::ClaimGrant(double payout, bool boostReward) const {
    const double once = _resources.RaisedGrant(ResourceIdOf(CurrencyType::R_IdleCurrency), payout);
    return boostReward ? once * BoostFactor : once;
}

double OfflineAccumulationService::GetIdleCurrencyClaim(double payout, bool boostReward) const {
    // Uses the same grant and the same options as ClaimOfflinePayout, so that the figure shown
    // beforehand follows the claim itself.
    return _resources.GrantAdds(ResourceIdOf(CurrencyType::R_IdleCurrency), ClaimGrant(payout, boostReward),
                                AlreadyRaised);
}

void OfflineAccumulationService::ClaimOfflinePayout(bool boostReward, const std::string& context) {
    // Taken out first: whatever hears of the grant must find nothing left to claim.
    const PendingPayout payout = _pending.ValueOr(context);
    _pending.erase(context);

    const double amount = ClaimGrant(payout.Amount, boostReward);
    // A claim that comes to nothing ends here, without removing runs or charging for the boost.
    if (amount <= 0) return;

    const bool isShown =
        static_cast<double>(GetOfflineTime(context)) >= _configuration->OfflineAccumulationDurationInSeconds;
    RewardOptions options = AlreadyRaised;
    // After a short absence the grant is made without animation; otherwise the animation starts
    // where the player tapped.
    options.SuppressAnimations = !isShown;
    options.UseTapLocationAsAnimationStartingPoint = isShown;
    const Reward grant(RewardAction::Grant, RewardType::Resource, ResourceIdOf(CurrencyType::R_IdleCurrency), amount);
    _rewards.ProcessRewardAction(RewardContext::OfflineClaim, RewardString::FromReward(grant), options);
    RemovePaidRuns(payout);

    if (boostReward) ChargeForBoost(context);
}

// Runs that were completed while the player looked at the offer have not been paid, and stay.
void OfflineAccumulationService::RemovePaidRuns(const PendingPayout& payout) {
    for (const auto& [guid, paidRuns] : payout.RunsByGenerator) {
        const auto generator = _generators.GetGeneratorByGUID(guid).Response;
        // With 5 runs paid and 7 now present, 2 stay. If only 3 are left, the result is 0 and not
        // -2. A generator that has since been removed is passed over.
        if (generator) _generators.SetCompletedRuns(guid, std::max(0, generator->CompletedRuns.Value() - paidRuns));
    }
}

void OfflineAccumulationService::ChargeForBoost(const std::string& context) {
    // Worked out again from the context's recorded time, which a claim does not erase.
    const Reward cost = GetCostForRewardBoost(context);
    _rewards.ProcessRewardAction(RewardContext::OfflineClaim, RewardString::FromReward(cost));
    _telemetry.LogTelemetry(TagEvent::OfflineAccumulationBoosted,
                            {{"BoostCost", cost.Quantity}, {"OfflineTimeInSeconds", GetOfflineTime(context)}});
}

} // namespace vallowyn
