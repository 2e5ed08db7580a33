/*
 * Every public call names a counter and an amount, and one private helper sends both through the
 * server API without waiting for the reply. The server API must outlive this object.
 */
#pragma once

#include <string>

#include "base/async/Scope.h"
#include "contracts/backend/IMetricsAPI.h"

namespace vallowyn {

class IServerAPI;

// Raises the game server's counters.
class MetricsAPI final : public Scope, public IMetricsAPI {
public:
    explicit MetricsAPI(IServerAPI& serverAPI) : _serverAPI(serverAPI) {}

    void IncrementPurchaseMetric(double purchasePrice) override;
    void IncrementAdWatchMetric() override;
    void IncrementGameUnavailableMetric() override;

private:
    void IncrementMetric(std::string name, int increment);

    IServerAPI& _serverAPI;
};

} // namespace vallowyn
