#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contracts/backend/UserDataResponse.h"

namespace vallowyn {

// A save that a developer pastes in to play on: either the developer tab's export, an object of section texts keyed by
// their group, a slash and their key ("Core/merge"), or the server's reply as it downloads. A text that is neither, or
// that has no section of the group that will be loaded from it, is refused with the reason, since loading it would
// start that group's player over.
struct DeveloperSave {
    std::optional<UserDataResponse> Save;
    std::string Problem;

    static DeveloperSave Read(std::string_view text, std::string_view requiredGroup);
};

} // namespace vallowyn
