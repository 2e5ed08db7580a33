/*
 * Works out what ads earn, and keeps it in the model: the ad-hoc offers with their lifetimes, the
 * boost with its expiry, and the count and next reward of the milestone. Ticks drive the offers
 * and end the boost, while a watched ad pays an offer or lengthens the boost. The expiry is a UTC
 * second, so boost time also passes while the game is closed; offers age only by the seconds
 * handed to them.
 */
#include "economy/ads/AdWatchService.h"

#include <algorithm>
#include <limits>

#include "base/math/Random.h"
#include "contracts/backend/IIDProvider.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/island/IBoostService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace {

constexpr Logger AdWatchServiceRewardsLog("AdWatchService");

// As a UTC second this lies before the present, so the remaining time computed from it is
// negative.
constexpr std::int64_t BoostHasEnded = -1;

} // namespace

void AdWatchService::SetNextAdHocAdSpawned(bool onlyTriggerIfNotAlreadyInProgress) {
    if (onlyTriggerIfNotAlreadyInProgress && _secondsToNextOffer) return;
    const auto perHour = static_cast<float>(_configuration->AdHocAdsPerHour);
    // At 4 ads an hour the wait is 3600 / 4 = 900 seconds. A rate of zero gives infinity, which
    // stays infinite however much is subtracted, so no offer falls due.
    _secondsToNextOffer = perHour > 0 ? TimeHelper::OneHourInSeconds / perHour : std::numeric_limits<float>::infinity();
}

// The countdown rests while an offer is out.
void AdWatchService::AdvanceOffers(float seconds) {
    if (!_secondsToNextOffer) return;
    if (_model->AdHocAds.empty()) *_secondsToNextOffer -= seconds;
    if (*_secondsToNextOffer <= 0) {
        GenerateAdHocAd();
        SetNextAdHocAdSpawned(false);
    }

    // The loop walks a copy, because RemoveAdHocAd changes the list. An offer made just above is
    // in it too, and loses this tick's seconds at once.
    for (const auto& offer : std::vector(_model->AdHocAds.Items())) {
        offer->TimeRemaining -= seconds;
        if (offer->TimeRemaining <= 0) RemoveAdHocAd(offer->Id);
    }
}

void AdWatchService::GenerateAdHocAd() {
    const RewardString& source =
        _vip.GetVIP()->IsVIPActive() ? _configuration->AdHocAdVIPReward : _configuration->AdHocAdReward;
    const auto offer = std::make_shared<AdHocAd>();
    offer->Reward = source.ToReward();
    // A loot table is rolled now, so that the offer holds and later pays one fixed reward. A
    // failed roll returns before the offer is announced or added, and AdvanceOffers restarts the
    // countdown all the same.
    if (offer->Reward.Type == RewardType::LootTable) {
        const ServiceResponse<Reward> rolled = _rewards.RollRewardFromLootTable(source);
        if (rolled.HasError())
            return AdWatchServiceRewardsLog.Warn("Skipped an ad-hoc offer whose reward could not be rolled: {}.",
                                                 rolled.ErrorCode);
        offer->Reward = rolled.Response;
    }
    offer->Id = _ids.GetNext();
    // With a skip chance of 0.25, a draw of 0.6 needs an ad and one of 0.1 does not, so about
    // three offers in four need one.
    offer->RequiresAdWatch = Random::Shared().Between(0.0f, 1.0f) > _configuration->AdHocAdSkipWatchChance;
    offer->TimeRemaining = static_cast<float>(TimeHelper::MinutesToSeconds(_configuration->AdHocAdLifetimeInMinutes));

    // The guid calls the bee that carries the offer.
    _contextualPlayer.GetPlayer()->AdHocAdGuid.Set(offer->Id);
    _telemetry.LogTelemetry(TagEvent::AdHocAdSpawned);
    _model->AdHocAds.Add(offer);
}

void AdWatchService::RemoveAdHocAd(const std::string& id) {
    const auto offer = FindOffer(id);
    // Returning here for an unknown id keeps the guid of a live offer from being cleared.
    if (!offer) return;
    _contextualPlayer.GetPlayer()->AdHocAdGuid.Set("");
    _model->AdHocAds.Remove(offer);
}

std::shared_ptr<AdHocAd> AdWatchService::FindOffer(const std::string& id) const {
    const auto found = std::ranges::find(_model->AdHocAds, id, &AdHocAd::Id);
    return found == _model->AdHocAds.end() ? nullptr : *found;
}

// An offer whose time ran out during its ad is gone, and pays nothing.
void AdWatchService::GrantOffer(const AdHocAd& offer) {
    if (!FindOffer(offer.Id)) return;
    _rewards.ProcessRewardAction(RewardContext::AdWatch, RewardString::FromReward(offer.Reward),
                                 {.UseTapLocationAsAnimationStartingPoint = true});
}

int AdWatchService::GetRemainingAdWatchesUntilNextMilestone() const {
    return _configuration->AdMilestoneCount - _model->AdsWatchedForMilestone.Value();
}

ServiceResponse<bool> AdWatchService::ClaimMilestoneReward() {
    if (GetRemainingAdWatchesUntilNextMilestone() > 0) return Error(ErrorCodes::AdWatchCountNotMet);

    _rewards.ProcessRewardAction(RewardContext::AdWatchMilestone, RewardString(_model->NextMilestoneReward),
                                 {.ForceRewardBoxFlow = true});
    // Watches beyond the goal carry over: with a goal of 5 and 7 watched, the remaining count is
    // -2 and the new count is 2.
    _model->AdsWatchedForMilestone.Set(std::max(0, -GetRemainingAdWatchesUntilNextMilestone()));
    RollNextMilestoneReward();
    return Ok(true);
}

void AdWatchService::RollNextMilestoneReward() {
    if (_configuration->AdMilestoneReward.IsEmpty()) return;
    const ServiceResponse<Reward> rolled = _rewards.RollRewardFromLootTable(_configuration->AdMilestoneReward);
    if (rolled.HasError())
        return AdWatchServiceRewardsLog.Error("Failed to set next ad milestone reward: {}.", rolled.ErrorCode);
    _model->NextMilestoneReward = RewardString::FromReward(rolled.Response).ToString();
}

std::vector<Boost> AdWatchService::GetBoosts() const {
    if (!_model->StackableAdBoost) return {};
    return {*_model->StackableAdBoost};
}

std::int64_t AdWatchService::GetStackableAdRemainingTimeInSeconds() const {
    return _model->StackableBoostExpiresAt.Value() - TimeHelper::CurrentUTCTimeInSeconds();
}

// Asks whether one more boost would reach the maximum, not whether it is reached now. With 4 hours
// per boost and a maximum of 24, 19 hours left give 23 and another is allowed, while 20 give 24
// and none is.
bool AdWatchService::IsStackableAdMaxTimeReached() const {
    return GetStackableAdRemainingTimeInSeconds() +
               TimeHelper::HoursToSeconds(_configuration->StackableAdTimePerBoostInHours) >=
           TimeHelper::HoursToSeconds(_configuration->StackableAdMaxTimeBoostedInHours);
}

// Answers whether the boost runs now.
bool AdWatchService::StartBoost() {
    if (_model->StackableAdBoost) return true;
    const ServiceResponse<Boost> boost = _boosts.CreateBoost(_configuration->StackableAdBoostId);
    if (boost.HasError()) {
        AdWatchServiceRewardsLog.Error("Failed to create boost {}: {}.", _configuration->StackableAdBoostId,
                                       boost.ErrorCode);
        return false;
    }
    _model->StackableAdBoost = boost.Response;
    _plantables.RecalculateAll();
    return true;
}

void AdWatchService::AddBoostTime(TelemetryPayload& report) {
    auto& expiresAt = _model->StackableBoostExpiresAt;
    if (StartBoost()) {
        // Time is added to what is left, and an expiry already past counts as now: with 4 hours
        // per boost, 1 hour left becomes 5, while a lapsed boost gets 4.
        const std::int64_t from = std::max(expiresAt.Value(), TimeHelper::CurrentUTCTimeInSeconds());
        expiresAt.Set(from + TimeHelper::HoursToSeconds(_configuration->StackableAdTimePerBoostInHours));
    }

    report["RemainingBoostTimeInSeconds"] = GetStackableAdRemainingTimeInSeconds();
    report["BoostEndsAt"] = TimeHelper::FormatDateString(expiresAt.Value());
    if (IsStackableAdMaxTimeReached()) _telemetry.LogTelemetry(TagEvent::MaxStackableAdTimeReached);
}

void AdWatchService::EndBoostIfDue() {
    if (!_model->StackableAdBoost || GetStackableAdRemainingTimeInSeconds() > 0) return;
    // The boost goes before the recalculation, so that GetBoosts no longer lists it while the
    // plantables are worked out.
    _model->StackableAdBoost.reset();
    _model->StackableBoostExpiresAt.Set(BoostHasEnded);
    _plantables.RecalculateAll();
}

} // namespace vallowyn
