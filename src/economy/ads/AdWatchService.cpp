/*
 * Takes a request to watch an ad from its checks to its reward. QueueAdWatch builds the request,
 * Accepts may refuse it, and TakeAdFor looks for a loaded ad; with one, Watch shows it and waits,
 * and without one AdWatched pays at once. Static data must be loaded before the user data, whose
 * model is handed the configuration, and Initialize comes after both because it reads the saved
 * boost time.
 */
#include "economy/ads/AdWatchService.h"

#include <algorithm>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "sdk/Sdk.h"

namespace vallowyn {

namespace {

constexpr Logger AdWatchServiceLog("AdWatchService");

constexpr const char* AdWatchedAttributionEvent = "rewarded_ad_watched";

} // namespace

AdWatchService::AdWatchService(TelemetryAPI& telemetry, IPlantableService& plantables, IBoostService& boosts,
                               IRewardService& rewards, IIDProvider& ids, ISharedPlayerService& sharedPlayer,
                               IContextualPlayerService& contextualPlayer, IVIPService& vip,
                               IPermissionService& permissions, const Sdk& sdk)
    : _telemetry(telemetry), _plantables(plantables), _boosts(boosts), _rewards(rewards), _ids(ids),
      _sharedPlayer(sharedPlayer), _contextualPlayer(contextualPlayer), _vip(vip), _permissions(permissions),
      _consent(*this, sdk.AdConsent, sdk.Settings, sdk.Device), _slots(*this, sdk.Ads) {}

void AdWatchService::LoadStaticData(const StaticDataContext& staticData) {
    _configuration = staticData.GetDefinitionOrDefault<AdWatchConfigurationDefinition>();
}

Task<> AdWatchService::LoadUserData(std::string userDataJson) {
    // The model is replaced, so a pointer taken earlier from GetAdWatches goes on showing the old
    // one.
    _model = std::make_shared<AdWatchModel>(JsonConverter::Deserialize<AdWatchModel>(userDataJson));
    _model->Configuration = _configuration;
    co_return;
}

Task<> AdWatchService::CreateDefaultUserData() {
    _model = std::make_shared<AdWatchModel>();
    _model->Configuration = _configuration;
    // A new player's first milestone reward is rolled here, while LoadUserData rolls none. The
    // roll reads the configuration and writes into the model, so both must be in place.
    RollNextMilestoneReward();
    co_return;
}

std::string AdWatchService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

// Loading does not wait for the player to answer the consent form.
Task<> AdWatchService::Initialize() {
    // An expiry still ahead brings the boost back if the loaded model holds none; the expiry
    // itself stays as it was.
    if (GetStackableAdRemainingTimeInSeconds() > 0) StartBoost();
    OpenSlotsWithConsent().Detach();
    co_return;
}

Task<> AdWatchService::OpenSlotsWithConsent() {
    // Without consent the slots stay closed, so later preloads do nothing and a take finds no ad.
    if (co_await _consent.Request()) co_await _slots.Open();
}

void AdWatchService::Tick(float deltaTime) {
    EndBoostIfDue();
    // While either condition fails, the countdown and the offers' lifetimes stand still, but the
    // boost can still end.
    if (_sharedPlayer.GetPlayer()->VovoviWatch && _permissions.HasPermission(Feature::AdHocAdWatch)) {
        AdvanceOffers(deltaTime);
    }
}

void AdWatchService::QueueAdWatch(AdWatchType adWatchType, std::function<void(bool)> callback,
                                  const std::string& adUid) {
    const Request request{adWatchType, std::move(callback),
                          adWatchType == AdWatchType::AdHoc ? FindOffer(adUid) : nullptr};
    if (!Accepts(request)) return;
    // Marked only after Accepts, which refuses an ad-hoc request while an offer is showing and
    // would otherwise refuse this one because of itself.
    if (request.Offer) request.Offer->IsShowing = true;

    // Having no ad to show never keeps the player from the reward.
    if (auto ad = TakeAdFor(request)) {
        // Watch gets its own copy of the request, since it may go on after this call has returned.
        Watch(request, std::move(ad)).Detach();
    } else {
        AdWatched(request);
    }

    _telemetry.LogTelemetry(TagEvent::AdWatchQueued, {{"AdWatchType", adWatchType},
                                                      {"PotentialReward", PotentialRewardOf(request)},
                                                      {"VIPActive", _vip.GetVIP()->IsVIPActive()}});
}

bool AdWatchService::Accepts(const Request& request) const {
    if (request.Type == AdWatchType::AdHoc) {
        if (!request.Offer) {
            AdWatchServiceLog.Warn("requestedAd is null");
            return false;
        }
        const auto showing = std::ranges::find_if(_model->AdHocAds, &AdHocAd::IsShowing);
        if (showing != _model->AdHocAds.end()) {
            AdWatchServiceLog.Warn(
                "Attempted to queue an ad watch while another ad ({}) is already showing, skip request.",
                (*showing)->Id);
            return false;
        }
    }
    if (request.Type == AdWatchType::Stackable && IsStackableAdMaxTimeReached()) {
        AdWatchServiceLog.Error("Stackable ad boost already maxed out.");
        return false;
    }

    // A second tap would find the slot empty, and be paid without an ad.
    return !_isWatchingAd;
}

std::shared_ptr<IRewardedAd> AdWatchService::TakeAdFor(const Request& request) {
    // An offer that needs no ad leaves the slot untouched. Null tells the caller to pay at once,
    // both for such an offer and for an empty slot.
    if (request.Offer) return request.Offer->RequiresAdWatch ? _slots.Take(request.Type) : nullptr;

    auto ad = _slots.Take(request.Type);
    if (!ad) {
        AdWatchServiceLog.Error("{} ad not loaded. Grant reward directly.",
                                request.Type == AdWatchType::Stackable ? "Stackable" : "Default");
    }
    return ad;
}

// The ad is a parameter held by the coroutine, which keeps it alive until the show has ended.
Task<> AdWatchService::Watch(Request request, std::shared_ptr<IRewardedAd> ad) {
    _isWatchingAd = true;
    const Task<AdOutcome> showing = ad->Show();
    co_await showing.Settled();
    // Cleared before the reward is paid, so that the request's callback can queue another ad.
    _isWatchingAd = false;

    if (showing.Status() == TaskStatus::Succeeded && showing.Result() == AdOutcome::RewardEarned) {
        AdWatched(request);
    } else {
        // Nothing was earned, and the player may try again with another ad.
        if (request.Offer) request.Offer->IsShowing = false;
        _slots.PreloadAd(request.Type);
    }
}

void AdWatchService::AdWatched(const Request& request) {
    MessageBroker& broker = MessageBroker::Default();
    TelemetryPayload report{{"AdWatchType", request.Type}};

    if (request.Offer) {
        // The payment must come before RemoveAdHocAd below, because GrantOffer pays only for an
        // offer still in the list.
        GrantOffer(*request.Offer);
        report["VIPActive"] = _vip.GetVIP()->IsVIPActive();
    } else if (request.Type == AdWatchType::Stackable) {
        AddBoostTime(report);
    }
    if (request.Callback) request.Callback(true);
    broker.Publish(TagsReported(TagEvent::WatchAd));
    if (request.Offer) RemoveAdHocAd(request.Offer->Id);

    _model->AdsWatchedForMilestone.Set(_model->AdsWatchedForMilestone.Value() + 1);
    // Published after the count is raised, so that listeners get a number with this ad in it.
    broker.Publish(PlayerWatchedAd{_model->AdsWatchedForMilestone.Value()});

    report["PotentialReward"] = PotentialRewardOf(request);
    _telemetry.LogTelemetry(TagEvent::AdWatchCompleted, std::move(report));
    _telemetry.LogAttributionEvent(TelemetryEvent(AdWatchedAttributionEvent, {{"af_param_1", request.Type}}));
    // The preload also runs when no ad was shown, which gives an empty slot another chance to
    // fill.
    _slots.PreloadAd(request.Type);
}

// A boost with the id boost_a and 4 hours gives "boost_a;4". A request with neither an offer nor
// the boost gives an empty text.
std::string AdWatchService::PotentialRewardOf(const Request& request) const {
    if (request.Offer) return RewardString::FromReward(request.Offer->Reward).ToString();
    if (request.Type != AdWatchType::Stackable) return "";
    return fmt::format("{};{}", _configuration->StackableAdBoostId, _configuration->StackableAdTimePerBoostInHours);
}

} // namespace vallowyn
