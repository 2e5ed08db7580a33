#pragma once

#include <string>

#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// An honour shown on the player's profile.
struct BadgeDefinition : StaticDataDefinition {
    std::string Name;
    std::string IconLarge;
    std::string IconSmall;
    std::string Description;

    static void Describe(Fields<BadgeDefinition>& fields);
};

// A portrait that the player can choose.
struct PlayerAvatarDefinition : StaticDataDefinition {
    std::string Name;
    std::string IconLarge;
    std::string IconSmall;

    static void Describe(Fields<PlayerAvatarDefinition>& fields);
};

// A look that the player can choose for the profile.
struct PlayerDetailThemeDefinition : StaticDataDefinition {
    std::string Name;
    std::string IconLarge;
    std::string IconSmall;
    std::string IconBorder;
    std::string IconAvatarFrame;
    std::string IconBanner;
    std::string TextColor;
    std::string IconBackground;

    static void Describe(Fields<PlayerDetailThemeDefinition>& fields);
};

// Says whether an account may open the developer options.
struct DebugAccessDefinition : StaticDataDefinition {
    std::string PlayerId;
    std::string Name;
    bool HasAccess = false;

    static void Describe(Fields<DebugAccessDefinition>& fields);
};

} // namespace vallowyn
