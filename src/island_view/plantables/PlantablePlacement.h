#pragma once

#include <vector>

#include "engine/motion/Animator.h"
#include "engine/templates/Template.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class Canvas;

// Places the plant template for a plantable, at the plantable's own scale and turn, with its canvas drawn in the order
// of its tile.
class PlantableBinding final : public PropertyBinding<std::shared_ptr<PlantableViewModel>> {
public:
    static void Describe(Fields<PlantableBinding>& fields);

    // Tiles further back draw behind.
    static int SetCanvasSortOrder(int tileZDepth) { return -tileZDepth - 10; }

    Template _template;
    Handle<GameObject> _targetTransform;
    Handle<GameObject> _idleTileTransform;

private:
    void PropertyUpdated(const std::shared_ptr<PlantableViewModel>& plantable) override;
    Task<> MarkInstantiatedAtEndOfFrame(std::shared_ptr<PlantableViewModel> plantable);

    Handle<GameObject> _instantiatedObject;
    Handle<Canvas> _canvas;
};

// The point where a node's plantable or animal stands, and the animator that its arrival plays on.
class SpawnContainer final : public Component {
public:
    static void Describe(Fields<SpawnContainer>& fields);

    void PlayAnimationTrigger(const std::string& trigger);
    GameObject& Target() const { return containerTarget ? *containerTarget : Object(); }

    Handle<GameObject> containerTarget;
    Handle<Animator> containerAnimator;

private:
    void OnFirstRun() override;
};

// Outlines the plant's sprites while its tile is highlighted. It waits for the plant's art to arrive.
class PlantableHighlight final : public Component {
public:
    static void Describe(Fields<PlantableHighlight>& fields);

    bool HasPlant() const;

    Handle<GameObject> targetContainer;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    const std::vector<SpriteRenderer*>& Renderers();
    void SetSelectedValue(float value);

    std::vector<Handle<SpriteRenderer>> _meshRenderers;
    std::vector<SpriteRenderer*> _live;
    bool _cached = false;
};

} // namespace vallowyn
