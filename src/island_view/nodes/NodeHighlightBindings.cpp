/*
 * Carries bool properties of the island's view models over to art in the scene. For a node,
 * InitializeHighlight gathers the selectable pieces into handles, and selection and wind then go
 * through those handles, so both do nothing until it has run. Changes of the node's set-piece data
 * start short delayed tasks that come back to the same methods. The bindings for Quennow and the
 * tiles keep no list: they look their target up again at every update and do nothing when it is
 * missing.
 */
#include "island_view/nodes/NodeHighlightBindings.h"

#include "base/async/Waits.h"
#include "contracts/island/ISetPieceService.h"
#include "core/services/ServiceContainer.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/nodes/SelectableNodeObject.h"
#include "island_view/zones/Highlightable.h"

namespace vallowyn {

void NodeHighlightBinding::Describe(Fields<NodeHighlightBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("nodePath", &NodeHighlightBinding::NodePath)
        .Field("hasActiveSetPieceTaskPath", &NodeHighlightBinding::HasActiveSetPieceTaskPath)
        .Field("plantableStatePath", &NodeHighlightBinding::PlantableStatePath);
}

void NodeHighlightBinding::OnCreated() {
    SuppressFirstUpdate = true;
    // The service may be missing; PassesNodeGuard then turns away a node whose state is exactly
    // SetPiece.
    _setPieceService = Resolve<ISetPieceService>();
}

void NodeHighlightBinding::Bind(BindingSet& set) {
    // Unlike the bindings below, this one does not suppress its first update, so _node is taken
    // from the first value on. A node that arrives with a task chain id is deselected two frames
    // later.
    set.Value<std::shared_ptr<NodeModel>>(NodePath, [this](const std::shared_ptr<NodeModel>& node) {
        _node = node;
        if (node && !node->ActiveSetPieceTaskChainId.Value().empty()) (void)DeselectSoon(*this, *this);
    });
    // The flag's value is ignored: a change either way gathers the art again 30 frames later.
    set.Value<bool>(HasActiveSetPieceTaskPath, [this](bool) { (void)ReinitializeLater(*this, *this); },
                    {.SuppressFirstUpdate = true});
    set.Value<PlantableState>(PlantableStatePath, [this](PlantableState state) { OnStateUpdated(state); },
                              {.SuppressFirstUpdate = true});
    set.Value(Path, this, &NodeHighlightBinding::PropertyUpdated, {.SuppressFirstUpdate = true});
}

Task<> NodeHighlightBinding::DeselectSoon(Scope&, NodeHighlightBinding& self) {
    co_await DelayFrames(2);
    // The guard inside SetSelected runs after the wait, against whatever node is bound by then.
    self.SetSelected(false);
}

Task<> NodeHighlightBinding::ReinitializeLater(Scope&, NodeHighlightBinding& self) {
    co_await DelayFrames(30);
    self.InitializeHighlight();
}

// The whole state is compared, not single flags: a set piece that also waits for a level passes.
bool NodeHighlightBinding::PassesNodeGuard() const {
    // Until a node is bound, neither gathering nor selecting does anything.
    if (!_node) return false;
    const NodeState state = _node->State.Value();
    if (state == NodeState::Hidden) return false;
    if (state == NodeState::SetPiece &&
        !(_setPieceService && _setPieceService->HasActiveSetPieceTaskInNode(_node->NodeId)))
        return false;
    return true;
}

void NodeHighlightBinding::InitializeHighlight() {
    if (!PassesNodeGuard()) return;
    // A node that fails the guard keeps the lists gathered before. Switched-off pieces are
    // gathered too. The raw pointers are used just in this method, right after the search; later
    // calls go through the handles, which are tested before use because a piece may be gone by
    // then.
    _selectableNodeObjects = Object().GetComponentsInChildren<SelectableNodeObject>(Inactive::Include);
    _selectableHandles.assign(_selectableNodeObjects.begin(), _selectableNodeObjects.end());
    for (SelectableNodeObject* selectable : _selectableNodeObjects) selectable->InitializeNode();
}

void NodeHighlightBinding::SetSelected(bool selected) {
    if (!PassesNodeGuard()) return;
    for (const Handle<SelectableNodeObject>& selectable : _selectableHandles)
        if (selectable) selectable->SetSelected(selected);
}

// Wilted and Full still the art and Revived moves it; another state leaves the wind as it was.
// Selection's node guard is not asked here.
void NodeHighlightBinding::OnStateUpdated(PlantableState state) {
    if (state == PlantableState::Wilted || state == PlantableState::Full) SetWind(0);
    if (state == PlantableState::Revived) SetWind(1);
}

void NodeHighlightBinding::SetWind(float intensity) {
    for (const Handle<SelectableNodeObject>& selectable : _selectableHandles)
        if (selectable) selectable->SetWindIntensity(intensity);
}

void QuennowHighlightBinding::Describe(Fields<QuennowHighlightBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("quennowMaterial", &QuennowHighlightBinding::QuennowMaterial);
}

// The tree's sprites tint copies of its material, so the glow is laid on those copies as well as on the shared
// material, from which the art of a later stage copies it.
void QuennowHighlightBinding::PropertyUpdated(bool value) {
    if (!QuennowMaterial) return;
    const float selected = value ? 0.75f : 0.f;
    // The shared material is set before the tree is looked up, so it carries the glow even while
    // no tree is in the scene.
    QuennowMaterial->SetFloat(Material::Selected, selected);
    GameObject* quennow = GetScene().FindWithTag("Quennow");
    if (!quennow) return;
    // A copy is known by having the shared material's name without being the same object. The
    // shared material is left out here because it has been set above.
    for (SpriteRenderer* sprite : quennow->GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
        for (const MaterialPtr& material : sprite->SharedMaterials())
            if (material && material != QuennowMaterial && material->Name() == QuennowMaterial->Name())
                material->SetFloat(Material::Selected, selected);
}

void IdleTileHighlightBinding::Describe(Fields<IdleTileHighlightBinding>& fields) {
    fields.Base<PropertyBindingBase>();
}

void IdleTileHighlightBinding::PropertyUpdated(bool value) {
    if (auto* highlightable = Object().GetComponentInChildren<Highlightable>()) highlightable->SetEnabled(value);
    // The plant is looked for among switched-off objects as well, and a host without a plant is
    // not touched.
    if (auto* plant = Object().GetComponentInChildren<IPlantHighlight>(Inactive::Include); plant && plant->HasPlant())
        plant->SetHighlighted(value);
}

void HexParent::Describe(Fields<HexParent>& fields) {
    fields.Field("renderer", &HexParent::Renderer);
}

void IdleTileVisibilityBinding::Describe(Fields<IdleTileVisibilityBinding>& fields) {
    fields.Base<PropertyBindingBase>();
}

void IdleTileVisibilityBinding::PropertyUpdated(bool value) {
    if (auto* hex = Object().GetComponentInChildren<HexParent>()) hex->ToggleRenderer(value);
}

} // namespace vallowyn
