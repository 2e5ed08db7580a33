#pragma once

#include "contracts/ui/ISceneFlow.h"
#include "core/commands/CommandBase.h"

namespace vallowyn {

// Moves to a scene as a step of a chain, and succeeds once it is loaded.
class SceneTransitionCommand final : public CommandBase {
public:
    explicit SceneTransitionCommand(GameScene targetScene, bool forceSameSceneReload = false);

private:
    void OnExecute() override;

    ISceneFlow* _sceneFlow;
    GameScene _targetScene;
    bool _forceSameSceneReload;
};

} // namespace vallowyn
