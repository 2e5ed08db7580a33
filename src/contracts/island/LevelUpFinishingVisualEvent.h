#pragma once

namespace vallowyn {

// The presentation of a new player level is drawing to its end.
struct LevelUpFinishingVisualEvent {
    int SectorId = 0; // the map sector of that level
    bool HasBeenUnlockedAlready = false;
};

} // namespace vallowyn
