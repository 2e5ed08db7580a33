/*
 * Places an animal's object on its tile and takes it away again, driven by the view model bound to
 * the tile. A new view model makes an instance from the template, becomes its data context, and
 * has its model's id mapped to that instance. The model stays in the binding, because destruction
 * needs its id to undo the mapping.
 */
#include "animals/screens/IslandAnimalBindings.h"

#include "contracts/island/IGameTimeService.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void AnimalTileBinding::Describe(Fields<AnimalTileBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("animalTemplate", &AnimalTileBinding::AnimalTemplate)
        .Field("target", &AnimalTileBinding::Target)
        .Field("focusCameraAnchor", &AnimalTileBinding::FocusCameraAnchor)
        .Field("idleTile", &AnimalTileBinding::IdleTile);
}

void AnimalTileBinding::OnCreated() {
    _gameTime = Resolve<IGameTimeService>();
    _sceneObjects = ServiceLocator::Get<ISceneObjectMapper>();
}

void AnimalTileBinding::OnDestroyed() {
    if (_model && _sceneObjects) _sceneObjects->Unregister(_model->DefinitionId);
}

void AnimalTileBinding::PropertyUpdated(const std::shared_ptr<AnimalViewModel>& viewModel) {
    // Null arrives here because the constructor sets CanBeNull; the animal's object then goes,
    // while the tile itself stays.
    if (!viewModel) {
        if (_instance) _instance->Destroy();
        return;
    }
    _model = viewModel->GetAnimalModel();
    if (!_model || !AnimalTemplate) return;

    GameObject& instance = AnimalTemplate.Instantiate(Target ? Target.Get() : &Object());
    _instance = instance;
    if (auto* view = instance.GetComponent<ViewBase>()) view->SetDataContext(viewModel);
    if (FocusCameraAnchor) {
        const glm::vec3 anchor = FocusCameraAnchor->Position();
        // Only x and z are copied to the model; the anchor's height is dropped.
        _model->XPosition = anchor.x;
        _model->ZPosition = anchor.z;
    }
    if (_sceneObjects) _sceneObjects->Register(_model->DefinitionId, instance);

    _canvas = Object().GetComponentInChildren<Canvas>(Inactive::Include);
    // A tile at depth 3.7 gets order -13 and one at 25 gets -35, so the first is drawn on top. The
    // fraction is cut off, so tiles within the same whole unit share an order.
    if (_canvas && IdleTile) _canvas->SetSortingOrder(CanvasSortOrder(IdleTile->Position().z));
}

void ActiveAnimalStatusBinding::Describe(Fields<ActiveAnimalStatusBinding>& fields) {
    fields.Base<ActivationBinding<AnimalAvailability>>().Field("enableTargetOnFocus",
                                                               &ActiveAnimalStatusBinding::EnableTargetOnFocus);
}

} // namespace vallowyn
