/*
 * Builds and checks the "type-id" strings of discoveries, and derives a chain's id from that of a
 * member.
 */
#include "contracts/narrative/ContentDiscovery.h"

#include <vector>

#include "base/text/Strings.h"

namespace vallowyn {

std::string ContentDiscovery::ToRewardString(ContentDiscoveryType type, std::string_view id) {
    return fmt::format("{}-{}", type, id);
}

bool ContentDiscovery::IsValidContentDiscoveryRewardString(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '-');
    // An id that itself contains a dash splits into three parts and is refused.
    return parts.size() == 2 && EnumTableOf<ContentDiscoveryType>().FindValue(parts.front());
}

std::string ContentDiscovery::GetChainIdFromMergeDefinitionId(std::string_view id) {
    const std::size_t last = id.find_last_not_of("0123456789");
    // For "MO_Acorn12" the last non-digit is at 7, so the first 8 characters remain. An id of
    // digits only, or an empty one, gives an empty string.
    return last == std::string_view::npos ? std::string() : std::string(id.substr(0, last + 1));
}

} // namespace vallowyn
