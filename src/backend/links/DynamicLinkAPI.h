/*
 * Declares the holder of the one active deep link. A link that is received or handed in replaces
 * the former one, and users of the link read it and clear it when they are done.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/async/Scope.h"
#include "contracts/backend/IDynamicLinkAPI.h"

namespace vallowyn {

class IDynamicLinks;
class TelemetryAPI;

// Writes and reads deep links, whose paths end in /<destination>/<parameter>/.../<number of parameters>.
class DynamicLinkAPI final : public Scope, public IDynamicLinkAPI {
public:
    DynamicLinkAPI(IDynamicLinks& links, TelemetryAPI& telemetry);

    // The text that a link's parameter was made from.
    static std::string DecodeParameter(std::string_view parameter);

    std::string GetGroupInviteLink(const std::string& groupId, const std::string& groupName) const override;
    void HandleDynamicLink(std::string_view url) override;

    bool HasActiveDynamicLink() const override { return _active.Destination != DynamicLinkDestination::Empty; }
    const ActiveDynamicLink& GetActiveDynamicLink() const override { return _active; }
    // Only the destination is reset. The parameters stay until the next link, so a reference from
    // GetActiveDynamicLink can still be read after the clearing.
    void ClearActiveDynamicLink() override { _active.Destination = DynamicLinkDestination::Empty; }
    void DebugSetActiveDynamicLink(ActiveDynamicLink activeDynamic) override { _active = std::move(activeDynamic); }

private:
    void OnLinkReceived(const std::string& deepLink);

    IDynamicLinks& _links;
    TelemetryAPI& _telemetry;
    ActiveDynamicLink _active;
    // Empty until the first link arrives, so that even an empty path counts as new. Clearing the
    // active link leaves this as it is.
    std::optional<std::string> _lastReceivedPath;
};

} // namespace vallowyn
