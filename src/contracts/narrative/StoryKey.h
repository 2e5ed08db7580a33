#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vallowyn {

// Names a story message. In rewards and events it is written "chain#message".
struct StoryKey {
    std::string ChainId;
    std::string MessageId;
};

std::string RewardArgsToStoryKey(std::string_view chainId, std::string_view messageId);
// Nothing unless the key holds exactly one "#".
std::optional<StoryKey> StoryKeyToRewardArgs(std::string_view key);

} // namespace vallowyn
