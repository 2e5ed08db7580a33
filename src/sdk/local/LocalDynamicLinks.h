#pragma once

#include <optional>
#include <string>

#include "base/async/Scope.h"
#include "base/reactive/Event.h"
#include "sdk/DynamicLinks.h"

namespace vallowyn {

// Links that open the game from its command line. Their domain is one that can never exist, so they lead nowhere else.
class LocalDynamicLinks final : public Scope, public IDynamicLinks {
public:
    std::string BaseLink() const override;
    std::string BuildLongLink(const std::string& deepLink) const override;
    void OnLinkReceived(Scope& owner, std::function<void(const std::string&)> handler) override;

    // Takes a long link or a bare deep link, and delivers it on the next frame on which somebody listens. False, and
    // nothing happens, for a link that is not the game's.
    bool Receive(const std::string& link);

private:
    void DeliverSoon();

    Event<std::string> _received;
    std::optional<std::string> _waiting;
};

} // namespace vallowyn
