/*
 * Declares the service that fills a table of names when static data is loaded and then answers
 * lookups from it without changing it.
 */
#pragma once

#include <string>

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "core/lookup/IContentResolutionService.h"

namespace vallowyn {

// Resolves art names by the loaded context's sheet.
class ContentResolutionService final : public Scope, public IContentResolutionService {
public:
    void LoadStaticData(const StaticDataContext& staticData) override;
    bool IsContextualData() const { return false; }

    std::string Get(std::string_view key) const override;

private:
    // Emptied and refilled by each load, so no entry outlasts its context.
    OrderedMap<std::string, std::string> _contentResolution;
};

} // namespace vallowyn
