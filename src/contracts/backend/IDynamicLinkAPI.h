#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(DynamicLinkDestination, Empty, JoinGroup, Install);

// Where a link leads. The parameters are still encoded as they were in its path, and the last comes first.
struct ActiveDynamicLink {
    DynamicLinkDestination Destination = DynamicLinkDestination::Empty;
    std::vector<std::string> Parameters;
};

// Builds invitations, and holds the one link that waits to be followed.
class IDynamicLinkAPI {
public:
    virtual ~IDynamicLinkAPI() = default;

    virtual std::string GetGroupInviteLink(const std::string& groupId, const std::string& groupName) const = 0;

    // Makes a link, or just its path, the active one.
    virtual void HandleDynamicLink(std::string_view url) = 0;

    virtual bool HasActiveDynamicLink() const = 0;
    virtual const ActiveDynamicLink& GetActiveDynamicLink() const = 0;
    virtual void ClearActiveDynamicLink() = 0;
    virtual void DebugSetActiveDynamicLink(ActiveDynamicLink activeDynamic) = 0;
};

} // namespace vallowyn
