/*
 * Names the columns of the level rows and camera rows, and answers look-ups by level: player
 * levels by the number in the row, camera rows by their position.
 */
#include "contracts/progression/PlayerLevelDefinitions.h"

#include <algorithm>

#include "base/reflect/Fields.h"

namespace vallowyn {

void PlayerLevelItem::Describe(Fields<PlayerLevelItem>& fields) {
    fields.Field("level", &PlayerLevelItem::Level)
        .Field("xp_required", &PlayerLevelItem::XPRequired)
        .Field("rewards", &PlayerLevelItem::Rewards);
}

std::shared_ptr<PlayerLevelItem> PlayerLevelsDefinition::GetLevel(int level) const {
    // The first row with a matching number wins, so gaps between levels simply answer null.
    const auto found = std::ranges::find(Items, level, &PlayerLevelItem::Level);
    return found == Items.end() ? nullptr : *found;
}

void CameraFocusOnPlayerLevelUpItem::Describe(Fields<CameraFocusOnPlayerLevelUpItem>& fields) {
    fields.Field("focus_on_area", &CameraFocusOnPlayerLevelUpItem::FocusOnArea)
        .Field("on_player_level", &CameraFocusOnPlayerLevelUpItem::OnPlayerLevel);
}

std::shared_ptr<CameraFocusOnPlayerLevelUpItem>
CameraFocusOnPlayerLevelUpDefinition::GetCameraFocusForPlayerLevel(int level) const {
    // With three rows, level 3 gives Items[2] and level 4 gives null; OnPlayerLevel is not
    // consulted.
    return level >= 1 && level <= std::ssize(Items) ? Items[level - 1] : nullptr;
}

} // namespace vallowyn
