#pragma once

#include "core/ServiceResponse.h"

namespace vallowyn {

// Follows the active dynamic link.
class IDeeplinkService {
public:
    virtual ~IDeeplinkService() = default;

    virtual ServiceResponse<bool> HasActiveDynamicLink() const = 0;
    virtual ServiceResponse<bool> ClearActiveDynamicLink() = 0;

    // Answers whether there was a link to follow, without waiting to arrive.
    virtual ServiceResponse<bool> ExecuteActiveDynamicLink() = 0;
};

} // namespace vallowyn
