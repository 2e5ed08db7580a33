/*
 * Declares the lookup of a tag's definition, whose response carries either the shared definition
 * or TagNotFound, so callers check for the error first.
 */
#pragma once

#include <memory>
#include <string_view>

#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"
#include "core/staticdata/CoreDefinitions.h"

namespace vallowyn {

// Knows how each tag is shown.
class ITagService : public IStaticDataService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, TagNotFound);

    virtual ServiceResponse<std::shared_ptr<TagDefinition>> GetTagDefinition(std::string_view tag) const = 0;
};

} // namespace vallowyn
