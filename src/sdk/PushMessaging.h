#pragma once

#include <functional>
#include <string>

#include "base/async/Task.h"

namespace vallowyn {

class Scope;

// Registers the device for messages pushed by the backend. The system shows them, not the game.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    virtual Task<void> DeleteToken() = 0;
    virtual Task<std::string> GetToken() = 0;
    virtual void SetDeliveryMetricsExportEnabled(bool enabled) = 0;
    virtual Task<void> Subscribe(std::string topic) = 0;

    // Calls the handler with the present token, if there is one, and with every later one until the owner ends.
    virtual void OnTokenReceived(Scope& owner, std::function<void(const std::string&)> handler) = 0;
};

} // namespace vallowyn
