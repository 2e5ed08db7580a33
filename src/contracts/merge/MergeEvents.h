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

// The board is dragging this object. When the drag ends, after any drop, the guid is empty again: whoever takes a
// drop takes only the object that is being dragged at that moment.
struct MergeItemDragEvent {
    std::string MergeObjectGuid;
    std::string MergeObjectDefinitionId;
};

// The player went to the board: the board in view loses its count of new objects.
struct CheckMergeLayerNotificationsOnNavigationEvent {};

// The dragged object was dropped on the storage button of the navigation.
struct MergeItemDroppedOnStorage {};

// More storage slots have been bought.
struct MergeStorageUnlockedEvent {};

} // namespace vallowyn
