#pragma once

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

} // namespace vallowyn
