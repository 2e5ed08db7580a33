/*
 * Succeeds at once when the target scene is already active and no reload is forced; otherwise the
 * outcome waits for the scene flow's callback.
 */
#include "contracts/ui/SceneTransitionCommand.h"

#include "core/services/ServiceContainer.h"

namespace vallowyn {

SceneTransitionCommand::SceneTransitionCommand(GameScene targetScene, bool forceSameSceneReload)
    : _sceneFlow(Resolve<ISceneFlow>()), _targetScene(targetScene), _forceSameSceneReload(forceSameSceneReload) {}

void SceneTransitionCommand::OnExecute() {
    if (!_sceneFlow) return Fail("SceneFlow is null");
    if (_sceneFlow->IsActiveScene(_targetScene) && !_forceSameSceneReload) return Succeed();
    // TransitTo only starts the move, so the callback that touches this command has to be guarded.
    _sceneFlow->TransitTo(_targetScene, Guard([this] { Succeed(); }));
}

} // namespace vallowyn
