#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/Json.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

VALLOWYN_ENUM(PlayerConditionType, PlayerLevel, TaskChainLastCompletedElapsed, TaskStartedOrCompleted, TaskCompleted,
              AnimalStatus, AnimalLevel, VIPStatus, SetPieceGroupCompleted, NodeState);

VALLOWYN_ENUM(PlayerConditionOperator, Equal, NotEqual, GreaterThan, GreaterThanOrEqual, LessThan, LessThanOrEqual);

// One piece of a condition string. The live value stands on the left of the operator.
struct PlayerCondition {
    PlayerConditionType ConditionType = PlayerConditionType::PlayerLevel;
    std::string ConditionKey;
    JsonValue ConditionValue;
    PlayerConditionOperator ConditionOperator = PlayerConditionOperator::Equal;

    // Only the low 32 bits count. Throws JsonError for a type of condition that compares no integer.
    int IntValue() const { return static_cast<int>(ConditionValue.AsInt64()); }

    // Whether a live integer meets the condition.
    bool HoldsFor(std::int64_t input) const {
        const int expected = IntValue();
        switch (ConditionOperator) {
        case PlayerConditionOperator::Equal: return input == expected;
        case PlayerConditionOperator::NotEqual: return input != expected;
        case PlayerConditionOperator::GreaterThan: return input > expected;
        case PlayerConditionOperator::GreaterThanOrEqual: return input >= expected;
        case PlayerConditionOperator::LessThan: return input < expected;
        case PlayerConditionOperator::LessThanOrEqual: return input <= expected;
        }
        return false;
    }
};

// Answers whether the player meets the gates of the static data: JSON objects joined by "&", such as
// {"ConditionType": "PlayerLevel", "Key": "", "Operator": "GreaterThanOrEqual", "Value": 5}.
class IPlayerConditions {
public:
    virtual ~IPlayerConditions() = default;

    // The empty string is always met, and an unreadable piece never.
    virtual bool MeetsConditions(const std::string& conditionsString) const = 0;

    // One piece, in words for designers.
    virtual std::string ToPrettyString(const std::string& conditionString) const = 0;

    // The first readable piece of that type, which is not evaluated.
    virtual std::optional<PlayerCondition> TryFindCondition(const std::string& conditionsString,
                                                            PlayerConditionType conditionType) const = 0;
};

} // namespace vallowyn
