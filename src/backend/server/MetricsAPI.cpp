#include "backend/server/MetricsAPI.h"

#include <utility>

#include "base/math/Rounding.h"
#include "contracts/backend/IServerAPI.h"

namespace vallowyn {

void MetricsAPI::IncrementPurchaseMetric(double purchasePrice) {
    IncrementMetric("bq_purchase", CeilToInt(purchasePrice));
}

void MetricsAPI::IncrementAdWatchMetric() {
    IncrementMetric("bq_adwatch", 1);
}

void MetricsAPI::IncrementGameUnavailableMetric() {
    IncrementMetric("bq_gameUnavailable", 1);
}

void MetricsAPI::IncrementMetric(std::string name, int increment) {
    // Asking for the failure to come keeps it out of the log: a lost metric is nobody's concern.
    _serverAPI.SendCountMetric(std::move(name), increment).Failure();
}

} // namespace vallowyn
