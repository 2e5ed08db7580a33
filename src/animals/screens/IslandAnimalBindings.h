#pragma once

#include <memory>

#include "animals/screens/AnimalViewModel.h"
#include "engine/canvas/Canvas.h"
#include "engine/templates/Template.h"
#include "ui/bindings/ActivationBindings.h"

namespace vallowyn {

class IGameTimeService;
class ISceneObjectMapper;

// Puts an animal on a tile: it makes the animal's object from a template under a target, shows the animal view model
// there, registers the object under the animal's id, and sorts the tile's canvas by its depth.
class AnimalTileBinding final : public PropertyBinding<std::shared_ptr<AnimalViewModel>> {
public:
    static void Describe(Fields<AnimalTileBinding>& fields);

    // The tile is told when its animal goes, too.
    AnimalTileBinding() { CanBeNull = true; }

    // The canvas of a tile nearer the camera is drawn over one further away.
    static int CanvasSortOrder(float tileZDepth) { return -static_cast<int>(tileZDepth) - 10; }

    Template AnimalTemplate;
    Handle<GameObject> Target;
    Handle<GameObject> FocusCameraAnchor;
    Handle<GameObject> IdleTile;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void PropertyUpdated(const std::shared_ptr<AnimalViewModel>& viewModel) override;

    Handle<GameObject> _instance;
    ISceneObjectMapper* _sceneObjects = nullptr;
    IGameTimeService* _gameTime = nullptr;
    std::shared_ptr<AnimalModel> _model;
    Handle<Canvas> _canvas;
};

// Shows its target while an animal's availability is the one it names, or, inverted, while it is any other.
class ActiveAnimalStatusBinding final : public ActivationBinding<AnimalAvailability> {
public:
    static void Describe(Fields<ActiveAnimalStatusBinding>& fields);

    AnimalAvailability EnableTargetOnFocus = AnimalAvailability::Collected;

private:
    void PropertyUpdated(AnimalAvailability value) override { Switch(value == EnableTargetOnFocus); }
};

} // namespace vallowyn
