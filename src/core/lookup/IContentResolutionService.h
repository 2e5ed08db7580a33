#pragma once

#include <string>
#include <string_view>

#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// Turns the names that definitions give their art into the assets to show.
class IContentResolutionService : public IStaticDataService {
public:
    // A key without an entry answers itself.
    virtual std::string Get(std::string_view key) const = 0;
};

} // namespace vallowyn
