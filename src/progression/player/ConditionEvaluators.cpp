/*
 * Judges player conditions against the live state of the game and words them as text.
 * MakeConditionEvaluators builds a map with an evaluator per condition type, each bound to the one
 * service it reads. MeetsCondition fetches the current value on each call and passes it to
 * EvaluateInt or EvaluateBool, which apply the condition's operator. ToPrettyString goes its own
 * way through LevelText or EqualityText, so an operator can be judged and still have no wording.
 * The evaluators store no results, only a reference to their service, which has to outlive the
 * map.
 */
#include "progression/player/ConditionEvaluators.h"

#include <cstdint>
#include <string_view>

#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/logging/Logger.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace {

constexpr Logger ConditionEvaluatorsLog("PlayerConditionEvaluator");

using enum PlayerConditionOperator;

// Takes 64 bits so that levels, enum numbers and differences between timestamps in seconds all
// pass through unchanged. The operator and the value to compare with come from the condition
// itself.
bool EvaluateInt(std::int64_t input, const PlayerCondition& condition) {
    return condition.HoldsFor(input);
}

// Only Equal and NotEqual make sense for a flag; with another operator the answer is false
// whatever the input. With expected left at true, an input of false fails Equal and meets
// NotEqual.
bool EvaluateBool(bool input, const PlayerCondition& condition, bool expected = true) {
    if (condition.ConditionOperator == Equal) return input == expected;
    return condition.ConditionOperator == NotEqual && input != expected;
}

std::string UnsupportedText(const PlayerCondition& condition) {
    return fmt::format("Unsupported Operator: {}.", condition.ConditionOperator);
}

// Callers build both texts up front, so whatever they format must be valid for either operator,
// and also when the result is the unsupported text.
std::string EqualityText(const PlayerCondition& condition, std::string whenEqual, std::string whenNotEqual) {
    if (condition.ConditionOperator == Equal) return whenEqual;
    return condition.ConditionOperator == NotEqual ? whenNotEqual : UnsupportedText(condition);
}

// Levels are whole numbers, so strict bounds are worded as inclusive ones: GreaterThan 4 becomes
// "level 5 or higher" and LessThan 4 becomes "level 3 or lower". NotEqual has no wording here and
// falls to the default.
std::string LevelText(std::string_view whose, const PlayerCondition& condition) {
    const std::int64_t level = condition.IntValue();
    switch (condition.ConditionOperator) {
    case Equal: return fmt::format("{} level {}", whose, level);
    case GreaterThan: return fmt::format("{} level {} or higher", whose, level + 1);
    case GreaterThanOrEqual: return fmt::format("{} level {} or higher", whose, level);
    case LessThan: return fmt::format("{} level {} or lower", whose, level - 1);
    case LessThanOrEqual: return fmt::format("{} level {} or lower", whose, level);
    default: return UnsupportedText(condition);
    }
}

// An evaluator that asks one service for its live value.
template <class Service>
class BasePlayerConditionEvaluator : public IPlayerConditionEvaluator {
public:
    explicit BasePlayerConditionEvaluator(const Service& service) : _service(service) {}

protected:
    // Const, so judging a condition can call only the const methods of the service.
    const Service& _service;
};

struct PlayerLevelConditionEvaluator final : BasePlayerConditionEvaluator<IContextualPlayerService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    // The player is dereferenced without a check, so the service must have one at any time.
    // ContextualPlayerService meets this by making an empty player in its constructor.
    bool MeetsCondition(const PlayerCondition& condition) const override {
        return EvaluateInt(_service.GetPlayer()->Level.Value(), condition);
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        return LevelText("Player", condition);
    }
};

// The condition key names a task chain, and the condition value is a number of seconds.
struct TaskChainLastCompletedElapsedConditionEvaluator final : BasePlayerConditionEvaluator<ITaskChainService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        const auto chain = _service.GetTaskChain(condition.ConditionKey);
        // An unknown chain, or one in which no task was completed yet, fails under every operator,
        // LessThan included. Without this check the elapsed time would be measured from a moment
        // at which no task was completed.
        if (!chain || chain->LastCompletedTaskId.empty()) return false;
        // With the clock at 1000 and the last completion at 400, the value compared is 600.
        return EvaluateInt(TimeHelper::CurrentUTCTimeInSeconds() - chain->LastCompletedTaskAt, condition);
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        const PlayerConditionOperator comparison = condition.ConditionOperator;
        // Only the two "at least this long" operators have a sentence. MeetsCondition has no such
        // limit and passes any operator on.
        if (comparison != GreaterThan && comparison != GreaterThanOrEqual) return UnsupportedText(condition);
        return fmt::format("Task chain {} last completed elapsed time must be greater than {}{}",
                           condition.ConditionKey, comparison == GreaterThan ? "" : "or equal to ",
                           condition.IntValue());
    }
};

// The two conditions on a task read alike to a designer.
struct TaskConditionEvaluator : BasePlayerConditionEvaluator<ITaskChainService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        const auto task = _service.GetTask(condition.ConditionKey);
        // The text needs the task's name, so an unknown key is logged and yields an empty string,
        // which callers must be ready to show or skip.
        if (!task) {
            ConditionEvaluatorsLog.Warn("Task is null with key: {}", condition.ConditionKey);
            return {};
        }
        return EqualityText(condition, fmt::format("Complete the Tasks on <b>{}</b>", task->Name),
                            fmt::format("Task on {} is not completed", task->Name));
    }
};

struct TaskStartedOrCompletedConditionEvaluator final : TaskConditionEvaluator {
    using TaskConditionEvaluator::TaskConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        const std::string& taskId = condition.ConditionKey;
        const auto chain = _service.GetTaskChainByTaskId(taskId);
        // A task counts as started while it is the current one of its chain. If no chain holds the
        // task, the input is false rather than an error, so Equal fails and NotEqual is met.
        return EvaluateBool(chain && (chain->IsTaskCompleted(taskId) || chain->CurrentTaskId == taskId), condition);
    }
};

struct TaskCompletedConditionEvaluator final : TaskConditionEvaluator {
    using TaskConditionEvaluator::TaskConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        const auto chain = _service.GetTaskChainByTaskId(condition.ConditionKey);
        // Stricter than the test above: a task that is merely current gives false here. An unknown
        // task again counts as not completed, so NotEqual is met.
        return EvaluateBool(chain && chain->IsTaskCompleted(condition.ConditionKey), condition);
    }
};

struct AnimalStatusConditionEvaluator final : BasePlayerConditionEvaluator<IAnimalService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        const auto animal = _service.GetAnimal(condition.ConditionKey);
        // A failed lookup fails the condition under every operator, so NotEqual is not met by an
        // animal that can't be found. Otherwise the availability is compared as its enum number,
        // which ties condition values to the numbering of AnimalAvailability: reordering the enum
        // would change what existing conditions mean.
        return !animal.HasError() && EvaluateInt(static_cast<int>(animal.Response->Availability.Value()), condition);
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        // Turns the number in the condition back into the enum name, the reverse of the cast in
        // MeetsCondition. Only Equal and NotEqual have a text, though ordered comparisons are
        // judged too.
        const std::string status = EnumName(static_cast<AnimalAvailability>(condition.IntValue()));
        return EqualityText(condition, "Animal status is " + status, "Animal status is not " + status);
    }
};

struct AnimalLevelConditionEvaluator final : BasePlayerConditionEvaluator<IAnimalService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        const auto animal = _service.GetAnimal(condition.ConditionKey);
        // HasError is tested first because Response is read only after a successful lookup. An
        // unknown animal therefore fails even a LessThan condition.
        return !animal.HasError() && EvaluateInt(animal.Response->Level.Value(), condition);
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        return LevelText("Animal", condition);
    }
};

struct VIPStatusConditionEvaluator final : BasePlayerConditionEvaluator<IVIPService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        // Here the expected flag comes from the condition value instead of being fixed at true. A
        // value of false with Equal is met while VIP is inactive; the same value with NotEqual is
        // met while it is active.
        return EvaluateBool(_service.GetVIP()->IsVIPActive(), condition, condition.ConditionValue.AsBool());
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        const std::string status = condition.ConditionValue.AsBool() ? "True" : "False";
        return EqualityText(condition, "VIP status is " + status, "VIP status is not " + status);
    }
};

struct SetPieceGroupCompletedConditionEvaluator final : BasePlayerConditionEvaluator<ISetPieceService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        return EvaluateBool(_service.IsSetPieceGroupCompleted(condition.ConditionKey), condition);
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        // No group is looked up, so the text shows the raw key and works for unknown groups as
        // well.
        const std::string& group = condition.ConditionKey;
        return EqualityText(condition,
                            fmt::format("Completed all set pieces within the SetPieceGroup on <b>{}</b>", group),
                            fmt::format("SetPieceGroup {} is not fully completed", group));
    }
};

struct NodeStatusConditionEvaluator final : BasePlayerConditionEvaluator<INodeService> {
    using BasePlayerConditionEvaluator::BasePlayerConditionEvaluator;

    bool MeetsCondition(const PlayerCondition& condition) const override {
        const auto node = _service.GetNode(condition.ConditionKey);
        // A missing node fails under every operator. The state is compared by its enum number, so
        // the order of the NodeState values matters to conditions that use less or greater.
        return node && EvaluateInt(static_cast<int>(node->State.Value()), condition);
    }

    std::string ToPrettyString(const PlayerCondition& condition) const override {
        const std::string state = EnumName(static_cast<NodeState>(condition.IntValue()));
        return EqualityText(condition, "Node states is " + state, "Node status is not " + state);
    }
};

} // namespace

ConditionEvaluators MakeConditionEvaluators(IContextualPlayerService& player, IVIPService& vip,
                                            ITaskChainService& taskChains, IAnimalService& animals,
                                            ISetPieceService& setPieces, INodeService& nodes) {
    using Type = PlayerConditionType;
    // A type without an entry here has no evaluator in the map, so a new PlayerConditionType that
    // is to be judged needs a line below. The constructors take the services as const references
    // and the map owns only the evaluators.
    ConditionEvaluators evaluators;
    evaluators[Type::PlayerLevel] = std::make_unique<PlayerLevelConditionEvaluator>(player);
    evaluators[Type::TaskChainLastCompletedElapsed] =
        std::make_unique<TaskChainLastCompletedElapsedConditionEvaluator>(taskChains);
    evaluators[Type::TaskStartedOrCompleted] = std::make_unique<TaskStartedOrCompletedConditionEvaluator>(taskChains);
    evaluators[Type::TaskCompleted] = std::make_unique<TaskCompletedConditionEvaluator>(taskChains);
    evaluators[Type::AnimalStatus] = std::make_unique<AnimalStatusConditionEvaluator>(animals);
    evaluators[Type::AnimalLevel] = std::make_unique<AnimalLevelConditionEvaluator>(animals);
    evaluators[Type::VIPStatus] = std::make_unique<VIPStatusConditionEvaluator>(vip);
    evaluators[Type::SetPieceGroupCompleted] = std::make_unique<SetPieceGroupCompletedConditionEvaluator>(setPieces);
    evaluators[Type::NodeState] = std::make_unique<NodeStatusConditionEvaluator>(nodes);
    return evaluators;
}

} // namespace vallowyn
