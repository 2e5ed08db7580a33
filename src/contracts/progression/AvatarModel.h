#pragma once

#include <string>

namespace vallowyn {

// The portrait of a speaker in a story dialog.
struct AvatarModel {
    std::string AvatarIconPath;
    bool IsActiveSpeaker = false;
    int PositionIndex = 0;
};

} // namespace vallowyn
