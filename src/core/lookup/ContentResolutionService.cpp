/*
 * Keeps one flat table from item id to content, gathered from all tabs of the loaded definitions,
 * and answers lookups from it. Before the first load the table is empty, so each key answers
 * itself.
 */
#include "core/lookup/ContentResolutionService.h"

#include "core/logging/Logger.h"
#include "core/staticdata/CoreDefinitions.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger ContentResolutionServiceLog("ContentResolutionService");

} // namespace

void ContentResolutionService::LoadStaticData(const StaticDataContext& staticData) {
    _contentResolution.clear();
    for (const auto& [id, tab] : staticData.GetDefinitions<ContentResolutionDefinition>()) {
        for (const auto& item : tab->Items) {
            // emplace leaves an existing entry alone, so of two items with one id the first stays,
            // even across tabs.
            const bool isNew = _contentResolution.emplace(item->Id, item->Content).second;
            if (!isNew) ContentResolutionServiceLog.Error("Found duplicate loc key {}.", item->Id);
        }
    }
}

std::string ContentResolutionService::Get(std::string_view key) const {
    return _contentResolution.ValueOr(key, std::string(key));
}

} // namespace vallowyn
