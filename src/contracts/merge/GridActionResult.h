#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "contracts/merge/GridCoordinates.h"
#include "contracts/merge/MergeEnums.h"

namespace vallowyn {

VALLOWYN_ENUM(GridActionFlags, None, MergeSpawnerDepleted, SentToTask, Split);

// One flight of an icon for the screen to animate: to another cell or, when TaskId is set, to that task chain.
struct MergeObjectTransposition {
    std::string IconPath;
    GridCoordinates From;
    GridCoordinates To = {};
    std::string TaskId = {};
};

// What a tap or a split has done.
struct GridActionResult {
    bool SuccessfulAction = false;
    MergeInteractionType InteractionType = MergeInteractionType::Normal;
    std::vector<MergeObjectTransposition> MergeObjectTranspositions = {};
    std::vector<GridActionFlags> Flags{GridActionFlags::None};

    bool Has(GridActionFlags flag) const { return std::ranges::find(Flags, flag) != Flags.end(); }
};

} // namespace vallowyn
