#pragma once

namespace vallowyn {

// Plays the great tree's level-up, and then the scenery's.
struct VallowynLevelUpEvent {};

// A shockwave has swept over the island and ended.
struct ShockwaveFinished {};

// The presentation of a new player level shows its sector; these are for whatever shows them.
struct LevelUpVisualEvent {
    int SectorId = 0;
    bool HasBeenUnlockedAlready = false;
};

struct PrepLevelUpVisualEvent {
    int SectorId = 0;
    bool HasBeenUnlockedAlready = false;
};

// The tiles that a player level opened may glow.
struct TriggerUnlockedTilesGlowEffectEvent {
    int PlayerLevel = 0;
};

} // namespace vallowyn
