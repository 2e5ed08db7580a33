#pragma once

#include <memory>

#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// What it costs and earns to arrive at a level.
struct PlayerLevelItem : StaticDataItem {
    int Level = 0;
    int XPRequired = 0;
    RewardString Rewards;

    static void Describe(Fields<PlayerLevelItem>& fields);
};

// The player's levels in one game context. The look-ups answer null where there is no such level.
struct PlayerLevelsDefinition : ItemizedStaticDataDefinition<PlayerLevelItem> {
    std::shared_ptr<PlayerLevelItem> GetLevel(int level) const;
    std::shared_ptr<PlayerLevelItem> GetNextLevel(int currentLevel) const { return GetLevel(currentLevel + 1); }
    std::shared_ptr<PlayerLevelItem> GetPreviousLevel(int currentLevel) const { return GetLevel(currentLevel - 1); }
    int MaxLevel() const { return Items.empty() ? 0 : Items.back()->Level; }
};

struct CameraFocusOnPlayerLevelUpItem : StaticDataItem {
    int FocusOnArea = 0; // a sector of the map
    int OnPlayerLevel = 0;

    static void Describe(Fields<CameraFocusOnPlayerLevelUpItem>& fields);
};

// The sector of the map that belongs to each level: one row for each, from level 1.
struct CameraFocusOnPlayerLevelUpDefinition : ItemizedStaticDataDefinition<CameraFocusOnPlayerLevelUpItem> {
    // By position. Null below level 1 and beyond the last row.
    std::shared_ptr<CameraFocusOnPlayerLevelUpItem> GetCameraFocusForPlayerLevel(int level) const;
};

} // namespace vallowyn
