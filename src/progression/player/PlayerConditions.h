#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/async/Scope.h"
#include "contracts/progression/IPlayerConditions.h"
#include "progression/player/ConditionEvaluators.h"

namespace vallowyn {

// Reads condition strings, and hands each piece to the evaluator of its type.
class PlayerConditions final : public Scope, public IPlayerConditions {
public:
    // Until this has been called no condition is met.
    void RegisterDependencies(IContextualPlayerService& player, IVIPService& vip, ITaskChainService& taskChains,
                              IAnimalService& animals, ISetPieceService& setPieces, INodeService& nodes);

    // Reads one piece. Nothing, and a line in the log, when it lacks something that its type needs.
    static std::optional<PlayerCondition> Parse(std::string_view piece);

    bool MeetsConditions(const std::string& conditionsString) const override;
    std::string ToPrettyString(const std::string& conditionString) const override;
    std::optional<PlayerCondition> TryFindCondition(const std::string& conditionsString,
                                                    PlayerConditionType conditionType) const override;

private:
    const IPlayerConditionEvaluator* GetEvaluator(PlayerConditionType conditionType) const;

    ConditionEvaluators _evaluators;
};

} // namespace vallowyn
