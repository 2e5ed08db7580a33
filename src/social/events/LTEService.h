/*
 * Keeps the event definitions and hands them out as shared pointers, so a caller's event stays
 * valid after the static data is loaded again.
 */
#pragma once

#include <memory>
#include <string_view>

#include "base/async/Scope.h"
#include "contracts/social/ILTEService.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// Finds limited-time events in the static data, by the game's clock.
class LTEService final : public Scope, public ILTEService, public IStaticDataService {
public:
    void LoadStaticData(const StaticDataContext& staticData) override;

    std::shared_ptr<const LTEDefinition> GetActiveLTE() const override;
    std::shared_ptr<const LTEDefinition> GetNextLTE() const override;
    std::shared_ptr<const LTEDefinition> GetLTE(std::string_view definitionId) const override;
    bool HasClaimedHeadStartReward() const override { return false; }

private:
    // Replaced as a whole by each load; the lookups read it and change nothing.
    DefinitionMap<const LTEDefinition> _definitions;
};

} // namespace vallowyn
