#pragma once

namespace vallowyn {

// Counters kept by the game server. Nobody waits for them, and one that fails is lost.
class IMetricsAPI {
public:
    virtual ~IMetricsAPI() = default;

    virtual void IncrementPurchaseMetric(double purchasePrice) = 0;
    virtual void IncrementAdWatchMetric() = 0;
    virtual void IncrementGameUnavailableMetric() = 0;
};

} // namespace vallowyn
