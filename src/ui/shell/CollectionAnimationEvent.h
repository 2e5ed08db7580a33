#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/ui/NavigationEvents.h"
#include "ui/shell/ScreenEffects.h"

namespace vallowyn {

class ISharedContextUtil;
struct Reward;

// Asks for one flight of icons to a place of the HUD.
struct CollectionAnimationEvent {
    bool Is3DSpace = false; // it starts in the middle of the screen rather than under the pointer
    bool IsSurgeItem = false;
    bool CanInteract = false;
    std::string CallerId = {};
    std::string LocalizedName = {};
    ScreenItemType Target = ScreenItemType::IdleButton;
    std::vector<std::pair<std::string, int>> ItemsToMove = {}; // icon keys and quantities
    std::string AudioKeyStart = "SFX_CollectionAnimationStart";
    std::string AudioKeyTransition = "SFX_CollectionAnimationMiddle";
    std::string AudioKeyEnd = "SFX_CollectionAnimationEnd";
};

// Where a reward flies while `focus` is shown, and to which sounds; nothing for a reward that does not fly.
std::optional<CollectionAnimationEvent> RouteReward(const Reward& reward, FocusTarget focus,
                                                    const ISharedContextUtil& currencies);

} // namespace vallowyn
