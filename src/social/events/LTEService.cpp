/*
 * Answers questions about limited-time events from the loaded definitions, comparing their times
 * with the current time on each call.
 */
#include "social/events/LTEService.h"

#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

void LTEService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<const LTEDefinition>();
}

std::shared_ptr<const LTEDefinition> LTEService::GetActiveLTE() const {
    for (const auto& [id, event] : _definitions) {
        // If events overlap, the first in the map's order is returned.
        if (TimeHelper::IsInProgress(event->StartsAt, event->EndsAt)) return event;
    }
    return nullptr;
}

std::shared_ptr<const LTEDefinition> LTEService::GetNextLTE() const {
    for (const auto& [id, event] : _definitions) {
        if (!TimeHelper::IsTimeInThePast(event->StartsAt)) return event;
    }
    return nullptr;
}

std::shared_ptr<const LTEDefinition> LTEService::GetLTE(std::string_view definitionId) const {
    // An unknown id is left to the map's fallback, with no check here.
    return _definitions.ValueOr(definitionId);
}

} // namespace vallowyn
