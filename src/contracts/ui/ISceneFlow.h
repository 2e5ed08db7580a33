#pragma once

#include <functional>
#include <string>

#include "contracts/ui/TransitionOptions.h"
#include "core/staticdata/GameContextDefinition.h"

namespace vallowyn {

struct SceneChangeStarted {
    std::string SceneName;
};

struct SceneChangeFinished {
    std::string SceneName;
};

// Ask a loading overlay to slide in, and out again.
struct ShowLoadingScreen {};
struct HideLoadingScreen {};

// A game context's data and its scene have both been loaded.
struct ContextFinishedLoading {
    std::string ContextId;
};

// Moves the game from scene to scene.
class ISceneFlow {
public:
    virtual ~ISceneFlow() = default;

    // Only starts the move. A callback that touches its giver must be guarded by it.
    virtual void TransitTo(GameScene gameScene, std::function<void()> onSceneLoaded = {},
                           const TransitionOptions& transitionOptions = {}) = 0;

    virtual bool IsActiveScene(GameScene gameScene) const = 0;
};

} // namespace vallowyn
