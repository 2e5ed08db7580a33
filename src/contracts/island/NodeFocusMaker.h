#pragma once

#include <functional>
#include <string>

#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Makes the command that points the island camera at a node and zooms to a lens size. The island's views fill it in
// when the game is put together; until then it makes nothing, and the camera stays where it is.
struct NodeFocusMaker {
    using Make = std::function<CommandPtr(const std::string& nodeId, FocusTarget focusTarget, float lensSize,
                                          float zoomSeconds, bool canMoveCameraAfterZoom)>;
    static Make& Shared();
};

} // namespace vallowyn
