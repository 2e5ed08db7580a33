/*
 * Joins the ads model, the consent flow and the ad slots behind one service. Requests come in
 * through QueueAdWatch, time comes in through Tick, and both change the same model, which is also
 * what gets saved. Without regular ticks no offer appears or runs out, and the boost is not ended.
 * The services are kept as plain references, so they must outlive this object.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/economy/IAdWatchService.h"
#include "core/telemetry/Telemetry.h"
#include "economy/ads/AdConsentFlow.h"
#include "economy/ads/AdSlots.h"

namespace vallowyn {

class IBoostService;
class IContextualPlayerService;
class IIDProvider;
class IPermissionService;
class IPlantableService;
class IRewardService;
class ISharedPlayerService;
class IVIPService;
struct Sdk;

// Shows one rewarded ad at a time, and keeps what ads earn: ad-hoc offers, the stackable boost and the milestone.
class AdWatchService final : public Scope, public IAdWatchService, public IInitializable {
public:
    AdWatchService(TelemetryAPI& telemetry, IPlantableService& plantables, IBoostService& boosts,
                   IRewardService& rewards, IIDProvider& ids, ISharedPlayerService& sharedPlayer,
                   IContextualPlayerService& contextualPlayer, IVIPService& vip, IPermissionService& permissions,
                   const Sdk& sdk);

    std::string GetPersistenceKey() const override { return "ads"; }
    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;
    Task<> Initialize() override;
    void Tick(float deltaTime) override;

    // Hands out the live model, not a copy, so a change made by a caller is a change to the
    // service's own state.
    std::shared_ptr<AdWatchModel> GetAdWatches() const override { return _model; }
    void QueueAdWatch(AdWatchType adWatchType, std::function<void(bool)> callback = {},
                      const std::string& adUid = {}) override;
    bool IsWatchingAd() const override { return _isWatchingAd; }

    void GenerateAdHocAd() override;
    void RemoveAdHocAd(const std::string& id) override;
    void SetNextAdHocAdSpawned(bool onlyTriggerIfNotAlreadyInProgress) override;

    ServiceResponse<bool> ClaimMilestoneReward() override;
    int GetRemainingAdWatchesUntilNextMilestone() const override;

    std::vector<Boost> GetBoosts() const override;
    bool IsStackableAdMaxTimeReached() const override;
    std::int64_t GetStackableAdRemainingTimeInSeconds() const override;
    void ClearActiveAds() override {}

    bool IsPrivacyRequirementEnabled() const override { return _consent.IsPrivacyRequirementEnabled(); }
    // Detached, so the call does not wait for the player; the privacy flag is refreshed only once
    // the form has finished without an error.
    void ShowPrivacyOptionsForm() override { _consent.ShowPrivacyOptionsForm().Detach(); }
    DebugGeography ConsentDebugGeography() const override { return _consent.Geography(); }
    void SetConsentDebugGeography(DebugGeography geography) override { _consent.SetGeography(geography).Detach(); }
    void ResetConsentInformation() override { _consent.Reset(); }

private:
    // Travels from QueueAdWatch to AdWatched. The shared offer stays alive even if its time runs
    // out and it leaves the model during the ad.
    struct Request {
        AdWatchType Type;
        std::function<void(bool)> Callback;
        std::shared_ptr<AdHocAd> Offer; // for an ad-hoc ad only
    };

    Task<> OpenSlotsWithConsent();
    bool Accepts(const Request& request) const;
    std::shared_ptr<IRewardedAd> TakeAdFor(const Request& request);
    Task<> Watch(Request request, std::shared_ptr<IRewardedAd> ad);
    // Runs after an earned ad and also when there was none to show, so nothing in it may assume
    // that an ad was seen.
    void AdWatched(const Request& request);
    std::string PotentialRewardOf(const Request& request) const;

    std::shared_ptr<AdHocAd> FindOffer(const std::string& id) const;
    void GrantOffer(const AdHocAd& offer);
    void AdvanceOffers(float seconds);
    void RollNextMilestoneReward();

    bool StartBoost();
    void AddBoostTime(TelemetryPayload& report);
    void EndBoostIfDue();

    TelemetryAPI& _telemetry;
    IPlantableService& _plantables;
    IBoostService& _boosts;
    IRewardService& _rewards;
    IIDProvider& _ids;
    ISharedPlayerService& _sharedPlayer;
    IContextualPlayerService& _contextualPlayer;
    IVIPService& _vip;
    IPermissionService& _permissions;
    // This and the slots are child scopes of the service. As members they are built after the
    // Scope base they are given, and destroyed before it.
    AdConsentFlow _consent;
    AdSlots _slots;

    // Starts as a default object, so that calls made before LoadStaticData do not meet a null
    // pointer.
    std::shared_ptr<AdWatchConfigurationDefinition> _configuration = std::make_shared<AdWatchConfigurationDefinition>();
    std::shared_ptr<AdWatchModel> _model = std::make_shared<AdWatchModel>();
    // Lives outside the model and so is not saved: a new session has no countdown until
    // SetNextAdHocAdSpawned starts one.
    std::optional<float> _secondsToNextOffer; // nothing until the countdown is started
    // True only while Watch is showing an ad; Accepts refuses every request meanwhile.
    bool _isWatchingAd = false;
};

} // namespace vallowyn
