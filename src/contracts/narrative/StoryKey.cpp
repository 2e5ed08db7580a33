/*
 * Writes and reads the "chain#message" form; an id that itself contains "#" can be written but not
 * read back.
 */
#include "contracts/narrative/StoryKey.h"

#include <vector>

#include <fmt/format.h>

#include "base/text/Strings.h"

namespace vallowyn {

std::string RewardArgsToStoryKey(std::string_view chainId, std::string_view messageId) {
    return fmt::format("{}#{}", chainId, messageId);
}

std::optional<StoryKey> StoryKeyToRewardArgs(std::string_view key) {
    const std::vector<std::string> parts = Split(key, '#');
    // "a#b" passes, while "a" and "a#b#c" are refused.
    if (parts.size() != 2) return std::nullopt;
    return StoryKey{parts[0], parts[1]};
}

} // namespace vallowyn
