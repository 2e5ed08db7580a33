/*
 * Declares the VIP service, which pairs a saved model with a configuration from the static data.
 * Both start as default objects, so the getters can be called before anything is loaded.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/async/Scope.h"
#include "contracts/economy/IVIPService.h"

namespace vallowyn {

class ISharedPlayerService;
class TelemetryAPI;

// Keeps the moment at which the VIP pass ends, and moves it on by whole days.
class VIPService final : public Scope, public IVIPService {
public:
    VIPService(TelemetryAPI& telemetry, ISharedPlayerService& sharedPlayer);

    std::string GetPersistenceKey() const override { return "vip"; }
    bool IsContextualData() const override { return false; }
    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

    // Shares the live model. Loading or resetting user data puts a new object in its place, so a
    // pointer fetched earlier no longer follows the service.
    std::shared_ptr<VIPModel> GetVIP() const override { return _model; }
    ServiceResponse<std::int64_t> ActivateVIP(int vipDays) override;
    bool CanAddToVIP(int vipDays) const override;
    int GetDefaultVipLengthInDays() const override { return _configuration->DefaultLengthInDays; }
    RewardString GetVipInstantReward() const override { return _configuration->InstantRewardBox; }
    const Event<bool>& OnVipStatus() const override { return _onVipStatus; }
    void CheckIfVipExpired() override;

private:
    // Only computes the new end in seconds; it neither checks the limit nor changes the model.
    std::int64_t ExpiryAfterAdding(int vipDays) const;

    TelemetryAPI& _telemetry;
    ISharedPlayerService& _sharedPlayer;
    std::shared_ptr<VIPConfigurationDefinition> _configuration = std::make_shared<VIPConfigurationDefinition>();
    std::shared_ptr<VIPModel> _model = std::make_shared<VIPModel>();
    // Carries true when days are added and false when a check finds the pass inactive.
    Event<bool> _onVipStatus;
};

} // namespace vallowyn
