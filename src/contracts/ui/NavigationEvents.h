#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The layers of the game that the navigation bar moves between.
VALLOWYN_ENUM(FocusTarget, None, IdleLayer, MergeLayer, SocialLayer, TasksLayer, AnimalsLayer, StoreLayer,
              StorageLayer);

// How the switch of canvases finds what it turns on or off: canvases by the names of their objects, or everything
// tagged as the island's common interface.
VALLOWYN_ENUM(IdleLayerSearchType, ByName, ByIdleTag);

// A layer has got the focus.
struct NavigationContextChange {
    FocusTarget Target = FocusTarget::None;
};

// Sends the navigation bar to a layer.
struct ForceNavigationChangeEvent {
    FocusTarget Target = FocusTarget::None;
    FocusTarget ForceOnlyIfOnThisLayer = FocusTarget::None; // None is from any layer
};

// The store has closed: its tab in the navigation bar goes out, and the one of the layer it covered lights again.
struct StoreClosedEvent {};

// Switches the island's touch controls on or off.
struct SystemSetEnableTouchInput {
    bool EnableTouchControls = false;
};

} // namespace vallowyn
