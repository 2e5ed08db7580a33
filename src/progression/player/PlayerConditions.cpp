/*
 * Turns condition strings, JSON pieces joined by '&', into PlayerCondition values and has them
 * judged or described by evaluators looked up by type. Parse trims and reads one piece, and
 * ReadCondition refuses one whose members don't suit its type. MeetsConditions, ToPrettyString and
 * TryFindCondition build on Parse; the first two then go through GetEvaluator. A piece that can't
 * be read, or whose type has no evaluator, is logged and counts as not met.
 */
#include "progression/player/PlayerConditions.h"

#include <algorithm>

#include "base/text/Strings.h"
#include "core/logging/Logger.h"

namespace vallowyn {

namespace {

constexpr Logger PlayerConditionsLog("PlayerConditions");

// A misspelt name stands for the enum's first value.
template <NamedEnum Enum>
Enum ParseEnumFromData(const JsonValue& data, std::string_view member, std::string_view piece) {
    // The text is kept in a local because the error line quotes it when no enum value matches.
    const std::string text = data[member].ToString();
    if (const std::optional<Enum> value = ParseEnum<Enum>(text)) return *value;

    PlayerConditionsLog.Error(
        "Failed to parse type {} from condition at key {}. Found {} in json:{}. Using default: {}. Exception {}",
        EnumTableOf<Enum>().TypeName(), member, text, piece, Enum(), "There is no value of that name.");
    return Enum();
}

// Checks the raw JSON members before an evaluator sees them. A PlayerLevel piece needs an integer
// Value and may leave out Key, while AnimalLevel needs both. The switch has no default, so a new
// type passes unchecked until it gets a case here.
bool HoldsWhatItsTypeReads(PlayerConditionType type, const JsonValue& key, const JsonValue& value) {
    using Type = PlayerConditionType;
    switch (type) {
    case Type::PlayerLevel: return value.IsInteger();
    case Type::VIPStatus: return value.IsBool();
    case Type::TaskStartedOrCompleted:
    case Type::TaskCompleted:
    case Type::SetPieceGroupCompleted: return !key.IsNull();
    case Type::TaskChainLastCompletedElapsed:
    case Type::AnimalStatus:
    case Type::AnimalLevel:
    case Type::NodeState: return !key.IsNull() && value.IsInteger();
    }
    return true; // a type given by an unknown number is reported when its evaluator is missed
}

std::optional<PlayerCondition> ReadCondition(const JsonValue& data, std::string_view piece) {
    // A missing type or operator refuses the piece here, before ParseEnumFromData could replace it
    // with the default value.
    if (data["ConditionType"].IsNull() || data["Operator"].IsNull()) return std::nullopt;

    PlayerCondition condition{.ConditionType = ParseEnumFromData<PlayerConditionType>(data, "ConditionType", piece),
                              .ConditionKey = data["Key"].ToString(),
                              .ConditionValue = data["Value"],
                              .ConditionOperator = ParseEnumFromData<PlayerConditionOperator>(data, "Operator", piece)};
    if (!HoldsWhatItsTypeReads(condition.ConditionType, data["Key"], data["Value"])) return std::nullopt;
    return condition;
}

} // namespace

void PlayerConditions::RegisterDependencies(IContextualPlayerService& player, IVIPService& vip,
                                            ITaskChainService& taskChains, IAnimalService& animals,
                                            ISetPieceService& setPieces, INodeService& nodes) {
    // Replaces the whole table, so a second call drops the evaluators of the first.
    _evaluators = MakeConditionEvaluators(player, vip, taskChains, animals, setPieces, nodes);
}

std::optional<PlayerCondition> PlayerConditions::Parse(std::string_view piece) {
    piece = TrimView(piece);
    const std::optional<JsonValue> data = JsonValue::TryParse(piece);
    // Broken JSON and a refused condition both end as nullopt, so one log line below serves both.
    std::optional<PlayerCondition> condition = data ? ReadCondition(*data, piece) : std::nullopt;
    if (!condition) PlayerConditionsLog.Error("Failed to deserialize player condition: {}.", piece);
    return condition;
}

bool PlayerConditions::MeetsConditions(const std::string& conditionsString) const {
    // No conditions means nothing stands in the way, so the answer is true.
    if (conditionsString.empty()) return true;

    // The string is cut before the JSON is read, so a key or value must not contain '&' itself.
    // With three pieces of which the second fails, the third is not parsed, since all_of stops at
    // the first false.
    return std::ranges::all_of(Split(conditionsString, '&'), [this](const std::string& piece) {
        const std::optional<PlayerCondition> condition = Parse(piece);
        const auto* evaluator = condition ? GetEvaluator(condition->ConditionType) : nullptr;
        return evaluator && evaluator->MeetsCondition(*condition);
    });
}

std::string PlayerConditions::ToPrettyString(const std::string& conditionString) const {
    // Reads the string as one piece without cutting it at '&', so it must hold a single condition.
    // Failure gives an empty text.
    const std::optional<PlayerCondition> condition = Parse(conditionString);
    const auto* evaluator = condition ? GetEvaluator(condition->ConditionType) : nullptr;
    return evaluator ? evaluator->ToPrettyString(*condition) : "";
}

std::optional<PlayerCondition> PlayerConditions::TryFindCondition(const std::string& conditionsString,
                                                                  PlayerConditionType conditionType) const {
    if (conditionsString.empty()) return std::nullopt;

    for (const std::string& piece : Split(conditionsString, '&')) {
        std::optional<PlayerCondition> condition = Parse(piece);
        // The first match in string order wins. Unreadable pieces are passed over, so a later one
        // can still match.
        if (condition && condition->ConditionType == conditionType) return condition;
    }
    return std::nullopt;
}

// The pointer is borrowed from _evaluators and must not be kept across another
// RegisterDependencies.
const IPlayerConditionEvaluator* PlayerConditions::GetEvaluator(PlayerConditionType conditionType) const {
    if (const auto found = _evaluators.find(conditionType); found != _evaluators.end()) return found->second.get();

    PlayerConditionsLog.Error("Could not find evaluator of type {}. Please register the evaluator.", conditionType);
    return nullptr;
}

} // namespace vallowyn
