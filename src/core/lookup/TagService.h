/*
 * Declares the tag lookup over a table of shared definitions; one already handed out stays alive
 * after a later load replaces the table.
 */
#pragma once

#include "base/async/Scope.h"
#include "core/lookup/ITagService.h"

namespace vallowyn {

// Serves the loaded context's tag definitions.
class TagService final : public Scope, public ITagService {
public:
    void LoadStaticData(const StaticDataContext& staticData) override;

    ServiceResponse<std::shared_ptr<TagDefinition>> GetTagDefinition(std::string_view tag) const override;

private:
    DefinitionMap<TagDefinition> _tags;
};

} // namespace vallowyn
