/*
 * Replaces its whole tag table on each load and finds single definitions in it, answering an
 * unknown tag with an error, not an exception.
 */
#include "core/lookup/TagService.h"

#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

void TagService::LoadStaticData(const StaticDataContext& staticData) {
    _tags = staticData.GetDefinitions<TagDefinition>();
}

ServiceResponse<std::shared_ptr<TagDefinition>> TagService::GetTagDefinition(std::string_view tag) const {
    if (const auto* definition = _tags.Find(tag)) return Ok(*definition);
    return Error(ErrorCodes::TagNotFound);
}

} // namespace vallowyn
