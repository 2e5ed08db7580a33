/*
 * Keeps the time away and the waiting payout separately for each game context, so that one
 * context's claim leaves the others alone. LoadStaticData comes first, then TickOfflineTime fills
 * both maps, and the price and the claim read them under the same context.
 */
#pragma once

#include <memory>
#include <vector>

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "contracts/island/IOfflineAccumulationService.h"

namespace vallowyn {

struct ConfigurationDefinition;
struct GeneratorModel;
class IAdWatchService;
class IFormulaService;
class IGameTimeService;
class IGeneratorService;
class IOfflineAccumulationFunctions;
class IResourceService;
class IRewardService;
class ISharedContextUtil;
class TelemetryAPI;

// Ticks the island by the time that the player was away, and holds the payout for it until it is claimed.
class OfflineAccumulationService final : public Scope, public IOfflineAccumulationService {
public:
    OfflineAccumulationService(TelemetryAPI& telemetry, IGeneratorService& generators, IAdWatchService& ads,
                               IRewardService& rewards, ISharedContextUtil& currencies, IFormulaService& formulas,
                               IGameTimeService& clock, IOfflineAccumulationFunctions& server,
                               IResourceService& resources);

    void LoadStaticData(const StaticDataContext& staticData) override;

    // True only when a payout has been set aside to offer. False covers a failed server call as
    // well as an absence with nothing to offer.
    Task<bool> TickOfflineTime(std::string gameContext) override;
    // The seconds from the last successful answer for the context.
    std::int64_t GetOfflineTime(const std::string& context) const override { return _secondsAway.ValueOr(context); }
    double GetTotalIdleCurrencyPayout() const override;
    double GetMaxiumIdleCurrencyPayout() const override;
    Reward GetCostForRewardBoost(const std::string& context) const override;
    // Expects the amount before any raise or doubling, as GetTotalIdleCurrencyPayout returns it; a
    // raised one would be raised again.
    double GetIdleCurrencyClaim(double payout, bool boostReward) const override;
    void ClaimOfflinePayout(bool boostReward, const std::string& context) override;

private:
    // An amount of the idle currency, and the runs of each generator that it pays for.
    struct PendingPayout {
        // Already cut to the maximum, but neither raised nor doubled yet.
        double Amount = 0;
        OrderedMap<std::string, int> RunsByGenerator;
    };

    std::string ResourceIdOf(CurrencyType currency) const;
    std::vector<std::shared_ptr<GeneratorModel>> IdleCurrencyGenerators() const;
    void SetPayoutAside(const std::string& context);
    void RemovePaidRuns(const PendingPayout& payout);
    void ChargeForBoost(const std::string& context);
    double ClaimGrant(double payout, bool boostReward) const;

    TelemetryAPI& _telemetry;
    IGeneratorService& _generators;
    IAdWatchService& _ads;
    IRewardService& _rewards;
    ISharedContextUtil& _currencies;
    IFormulaService& _formulas;
    IGameTimeService& _clock;
    IOfflineAccumulationFunctions& _server;
    IResourceService& _resources;

    std::shared_ptr<ConfigurationDefinition> _configuration;
    // Both by game context.
    OrderedMap<std::string, PendingPayout> _pending;
    // Stays after a claim, because the price of the boost is still worked out from it then.
    OrderedMap<std::string, std::int64_t> _secondsAway;
};

} // namespace vallowyn
