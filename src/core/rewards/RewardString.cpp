/*
 * Converts rewards to and from text made of comma-separated entries, each of five colon-separated
 * parts. Writing goes through WriteEntry and reading through ReadEntry, which answers malformed
 * input with a reward that does nothing rather than an exception, so one bad entry does not cost
 * its neighbours. Joined text and text from JSON are stored unparsed, so a mistake in them shows
 * up only when ToList or ToReward reads it.
 */
#include "core/rewards/RewardString.h"

#include <optional>

#include "base/json/Json.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {
namespace {

constexpr Logger RewardStringLog("RewardString");

// The parts of an entry, in their order. The prefix is never examined.
enum Part { Prefix, ActionLetter, TypeName, Identifier, Amount, PartCount };

// The id is written as it stands, so it must hold no colon or comma: either would split the entry
// differently on reading.
std::string WriteEntry(const Reward& reward) {
    const char action = reward.Action == RewardAction::Grant ? 'G' : 'R';
    return fmt::format("RR:{}:{}:{}:{}", action, reward.Type, reward.Id, reward.QuantityText());
}

Reward ReadEntry(std::string_view entry) {
    // Joining an empty string between two others leaves such an entry, so it is passed over
    // without a warning.
    if (entry.empty()) return {};

    const std::vector<std::string> parts = Split(entry, ':');
    // Must come before the parts are indexed below.
    if (parts.size() != PartCount) {
        RewardStringLog.Warn("Incorrectly formatted reward string: {}. Expected 5 parts.", entry);
        return {};
    }
    if (parts[ActionLetter] != "G" && parts[ActionLetter] != "R") {
        RewardStringLog.Warn("Incorrectly formatted reward string: {}. Expected action to be G or R.", entry);
        return {};
    }
    const std::optional<double> quantity = ParseDouble(parts[Amount]);
    if (!quantity) {
        RewardStringLog.Error(
            "Exception parsing reward string: \nRS: {}\n\nException:\"{}\" is not a finite decimal number.", entry,
            parts[Amount]);
        return {};
    }

    const RewardAction action = parts[ActionLetter] == "G" ? RewardAction::Grant : RewardAction::Revoke;
    // An unknown type name still keeps the action, id and quantity of its entry, under
    // NotSupported.
    const RewardType type = ParseEnum<RewardType>(TrimView(parts[TypeName])).value_or(RewardType::NotSupported);
    return Reward(action, type, parts[Identifier], *quantity);
}

} // namespace

RewardString RewardString::FromRewardParts(RewardAction action, RewardType type, std::string_view id, double quantity) {
    return FromReward(Reward(action, type, id, quantity));
}

RewardString RewardString::FromReward(const Reward& reward) {
    return RewardString(WriteEntry(reward));
}

RewardString RewardString::FromRewardList(const std::vector<Reward>& rewards) {
    std::vector<std::string> entries;
    for (const Reward& reward : rewards) entries.push_back(WriteEntry(reward));
    return RewardString(Join(entries, ","));
}

RewardString RewardString::FromRewardStrings(const std::vector<RewardString>& strings) {
    std::vector<std::string_view> texts;
    for (const RewardString& string : strings) texts.push_back(string._text);
    return RewardString(Join(texts, ","));
}

std::vector<Reward> RewardString::ToList() const {
    if (IsEmpty()) {
        RewardStringLog.Warn("Received empty reward string.");
        return {};
    }
    std::vector<Reward> rewards;
    for (const std::string& entry : Split(_text, ',')) rewards.push_back(ReadEntry(entry));
    return rewards;
}

Reward RewardString::ToReward() const {
    // The comma is looked for before anything is parsed. An empty text has none and goes on to
    // ReadEntry, which returns the default reward without the warning that ToList gives.
    if (ContainsText(_text, ",")) {
        RewardStringLog.Warn(
            "Tried to return a single reward from a string with multiple rewards: {}. Please use ToList().", _text);
        return {};
    }
    return ReadEntry(_text);
}

JsonValue RewardString::ToJsonValue() const {
    return _text;
}

RewardString RewardString::FromJsonValue(const JsonValue& json) {
    // Only arrays and objects are refused; any other value is taken through its ToString.
    if (json.IsArray() || json.IsObject()) throw JsonError("A reward string must be a text.");
    return RewardString(json.ToString());
}

} // namespace vallowyn
