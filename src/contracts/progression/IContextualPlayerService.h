#pragma once

#include <memory>
#include <set>
#include <string>

#include "contracts/backend/IPersistableService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

struct PlayerGainedXP {
    int Amount = 0;
};

// Published once the level's rewards have been granted.
struct PlayerLeveledUp {
    int Level = 0;
};

// Where the camera looks when a level is reached.
struct LevelCameraFocus {
    std::shared_ptr<CameraFocusOnPlayerLevelUpItem> Item; // null when the level has none
    bool WasAlreadyUnlocked = false;
};

// Keeps the player's level and XP in this game context. XP only gathers: the level changes through LevelUp.
class IContextualPlayerService : public IPersistableService {
public:
    virtual std::shared_ptr<ContextualPlayerModel> GetPlayer() const = 0;
    virtual std::string GetPlayerIconPath() const = 0;

    // These answer the new XP. Revoking more than there is takes levels away.
    virtual ServiceResponse<int> GrantXP(int xp, RewardContext context) = 0;
    virtual ServiceResponse<int> RevokeXP(int xp, RewardContext context) = 0;

    // Whether the XP pays for that level or, without one, for the next.
    virtual bool CanLevelUp(const std::shared_ptr<PlayerLevelItem>& nextLevel = nullptr) const = 0;

    // Spends the XP, grants the level's rewards and opens whatever waited for it.
    virtual bool LevelUp() = 0;

    // Levels up whatever the XP, and leaves none.
    virtual bool ForceLevelUp() = 0;

    // 1 or more when the next level is ready, and 1 at the top.
    virtual float GetProgressToNextLevel() const = 0;

    // The level counts on the first call only; after that the set grows through GetCameraFocusDefinition.
    virtual std::set<int> GetUnlockedMapSectors(int level) = 0;
    virtual LevelCameraFocus GetCameraFocusDefinition(int level) = 0;
    virtual int GetMaximumSectorForCurrentContext() const = 0;
};

} // namespace vallowyn
