#pragma once

#include <map>
#include <memory>
#include <string>

#include "contracts/progression/IPlayerConditions.h"

namespace vallowyn {

class IAnimalService;
class IContextualPlayerService;
class INodeService;
class ISetPieceService;
class ITaskChainService;
class IVIPService;

// Judges the conditions of one type. It is only ever handed conditions that hold what their type reads.
class IPlayerConditionEvaluator {
public:
    virtual ~IPlayerConditionEvaluator() = default;

    virtual bool MeetsCondition(const PlayerCondition& condition) const = 0;
    virtual std::string ToPrettyString(const PlayerCondition& condition) const = 0;
};

using ConditionEvaluators = std::map<PlayerConditionType, std::unique_ptr<IPlayerConditionEvaluator>>;

// One evaluator for each type of condition.
ConditionEvaluators MakeConditionEvaluators(IContextualPlayerService& player, IVIPService& vip,
                                            ITaskChainService& taskChains, IAnimalService& animals,
                                            ISetPieceService& setPieces, INodeService& nodes);

} // namespace vallowyn
