#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/json/Json.h"
#include "core/rewards/Reward.h"

namespace vallowyn {

// Grants and costs as text: "RR:G:Resource:R_IdleCurrency:25,RR:R:MergeObject:MO_Seed1:1". The empty text is no reward.
class RewardString {
public:
    RewardString() = default;
    // Nothing is checked until the text is read.
    explicit RewardString(std::string text) : _text(std::move(text)) {}

    static RewardString Empty() { return {}; }
    static RewardString FromString(std::string text) { return RewardString(std::move(text)); }
    static RewardString FromRewardParts(RewardAction action, RewardType type, std::string_view id, double quantity);
    static RewardString FromReward(const Reward& reward);
    static RewardString FromRewardList(const std::vector<Reward>& rewards);
    // An empty one among them stays in the list, as an entry that does nothing.
    static RewardString FromRewardStrings(const std::vector<RewardString>& strings);

    bool IsEmpty() const { return _text.empty(); }
    const std::string& ToString() const { return _text; }

    // One reward for each entry. An entry that cannot be read is logged, and becomes one of the type NotSupported.
    // The empty string gives none, with a warning: ask IsEmpty first where that is to be expected.
    std::vector<Reward> ToList() const;
    // The only entry; the reward that does nothing when there is none, or more than one.
    Reward ToReward() const;

    bool operator==(const RewardString&) const = default;

    // Its forms in templates and in JSON.
    std::string ToText() const { return _text; }
    static RewardString FromText(std::string_view text) { return RewardString(std::string(text)); }
    JsonValue ToJsonValue() const;
    static RewardString FromJsonValue(const JsonValue& json);

private:
    std::string _text;
};

} // namespace vallowyn

template <>
struct fmt::formatter<vallowyn::RewardString> : fmt::formatter<fmt::string_view> {
    auto format(const vallowyn::RewardString& rewards, fmt::format_context& context) const {
        return fmt::formatter<fmt::string_view>::format(rewards.ToString(), context);
    }
};
