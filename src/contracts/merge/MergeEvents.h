#pragma once

#include <string>

#include "base/reflect/Enum.h"
#include "contracts/merge/MergeObjectModel.h"

namespace vallowyn {

// Exhausted comes just before the removal of a spawner that is used up. Moved is never published.
VALLOWYN_ENUM(GridChangeEventType, Created, Moved, Removed, Exhausted);

// An object has appeared on a board or left it. Moves within a board and through the storage are not announced.
struct MergeGridChangedEvent {
    GridChangeEventType EventType = GridChangeEventType::Created;
    MergeObjectPtr Target;
};

// A board's count of new objects has been cleared.
struct ClearMergeLayerNotificationEvent {};

// More storage slots have been bought.
struct MergeStorageUnlockedEvent {};

// The player has picked up an object on the board, or, with an empty guid, has let go of it. Whatever a drop pays
// with must be the object named by the latest of these.
struct MergeItemDragEvent {
    std::string MergeObjectGuid;
    std::string MergeObjectDefinitionId;
};

// A dragged board object was let go over the storage button of the navigation bar.
struct MergeItemDroppedOnStorage {};

// The navigation bar has shown the board: its count of new objects is seen.
struct CheckMergeLayerNotificationsOnNavigationEvent {};

} // namespace vallowyn
