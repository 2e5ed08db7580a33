/*
 * Puts a plantable's object into the scene and handles two effects on it: an animation trigger on
 * its container and a highlight value on its sprites' materials. The binding replaces the object
 * whenever its view model changes, so the highlight checks its stored renderers before each use.
 */
#include "island_view/plantables/PlantablePlacement.h"

#include <algorithm>
#include <cmath>

#include "base/async/Waits.h"
#include "engine/canvas/Canvas.h"

namespace vallowyn {

void PlantableBinding::Describe(Fields<PlantableBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("template", &PlantableBinding::_template)
        .Field("targetTransform", &PlantableBinding::_targetTransform)
        .Field("idleTileTransform", &PlantableBinding::_idleTileTransform);
}

// The old object is destroyed before anything else, so a null or empty plantable, or a missing
// template, leaves the place bare. Without a target transform the new object goes under the
// binding's own.
void PlantableBinding::PropertyUpdated(const std::shared_ptr<PlantableViewModel>& plantable) {
    if (_instantiatedObject) _instantiatedObject->Destroy();
    _instantiatedObject = nullptr;
    if (!plantable || plantable->IsEmpty() || !_template) return;

    GameObject& placed = _template.Instantiate(_targetTransform ? _targetTransform.Get() : &Object());
    _instantiatedObject = &placed;
    placed.SetLocalScale(glm::vec3(plantable->Scale()));
    placed.SetEulerAngles({0, plantable->Rotation(), 0});

    _canvas = Object().GetComponentInChildren<Canvas>();
    if (!_canvas) return;
    const float tileZ = _idleTileTransform ? _idleTileTransform->Position().z : 0;
    // The depth is cut towards zero before it is negated: a z of 3.7 becomes 3 and gives order
    // -13, while -2.5 becomes -2 and gives -8. Without an idle tile the depth is 0 and the order
    // -10.
    _canvas->SetSortingOrder(SetCanvasSortOrder(static_cast<int>(std::trunc(tileZ))));
    MarkInstantiatedAtEndOfFrame(plantable).Detach();
}

// The pointer is taken by value so that the coroutine's frame shares ownership; the caller does
// not wait, and the plantable must outlive the frame's end.
Task<> PlantableBinding::MarkInstantiatedAtEndOfFrame(std::shared_ptr<PlantableViewModel> plantable) {
    co_await EndOfFrame();
    plantable->IsInstantiated = true;
}

void SpawnContainer::Describe(Fields<SpawnContainer>& fields) {
    fields.Field("containerTarget", &SpawnContainer::containerTarget)
        .Field("containerAnimator", &SpawnContainer::containerAnimator);
}

void SpawnContainer::OnFirstRun() {
    // The target is settled first, because the animator is then looked up on it.
    if (!containerTarget) containerTarget = &Object();
    if (!containerAnimator) containerAnimator = containerTarget->GetComponent<Animator>();
}

void SpawnContainer::PlayAnimationTrigger(const std::string& trigger) {
    if (!containerAnimator) return;
    // Clears a request that is still pending under this name, then makes a new one.
    containerAnimator->ResetTrigger(trigger);
    containerAnimator->SetTrigger(trigger);
}

void PlantableHighlight::Describe(Fields<PlantableHighlight>& fields) {
    fields.Field("targetContainer", &PlantableHighlight::targetContainer);
}

// Inactive sprites count too, so art that is present but hidden is still found.
bool PlantableHighlight::HasPlant() const {
    return targetContainer && targetContainer->GetComponentInChildren<SpriteRenderer>(Inactive::Include);
}

void PlantableHighlight::OnCreated() {
    if (HasPlant()) _cached = true;
}

// The plant's art is replaced as it grows, so a renderer that has gone sends the search round again.
const std::vector<SpriteRenderer*>& PlantableHighlight::Renderers() {
    // An empty list counts as stale, so a plant that arrives after an earlier search is picked up
    // by the next call.
    const bool isStale =
        _meshRenderers.empty() || std::ranges::any_of(_meshRenderers, [](const auto& renderer) { return !renderer; });
    if (isStale && targetContainer) {
        _meshRenderers.clear();
        for (SpriteRenderer* renderer : targetContainer->GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
            _meshRenderers.emplace_back(renderer);
    }
    // Rebuilt on each call from the handles that are still alive. The returned reference is to
    // this member, so its contents last until the next call.
    _live.clear();
    for (const auto& renderer : _meshRenderers)
        if (renderer) _live.push_back(renderer.Get());
    return _live;
}

void PlantableHighlight::SetSelectedValue(float value) {
    for (SpriteRenderer* renderer : Renderers()) {
        // Taking front() of an empty list is undefined, so a sprite without materials is passed
        // over.
        if (renderer->SharedMaterials().empty()) continue;
        renderer->OwnMaterials().front()->SetFloat(Material::Selected, value);
    }
}

// Looks again because the plant may have arrived after OnCreated. Once found, _cached stays true,
// and later enables skip this search.
void PlantableHighlight::OnEnabled() {
    if (!_cached && HasPlant()) _cached = true;
    if (_cached) SetSelectedValue(1);
}

// Needs no check for a plant: with no renderers the loop has nothing to do.
void PlantableHighlight::OnDisabled() {
    SetSelectedValue(0);
}

} // namespace vallowyn
