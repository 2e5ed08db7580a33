#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "contracts/island/NodeModel.h"
#include "engine/render/Material.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ISetPieceService;
class SelectableNodeObject;

// Shows a node's selection on the selectable pieces of its art, and sways them while its plantable is revived.
class NodeHighlightBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<NodeHighlightBinding>& fields);

    void Bind(BindingSet& set) override;
    // Gathers the selectable art again; the node binding calls it whenever the node's content changes.
    void InitializeHighlight();

    std::string NodePath;
    std::string HasActiveSetPieceTaskPath;
    // The state of the node's plantable, which sets the wind of the node's art.
    std::string PlantableStatePath = "Plantable.State";

private:
    void OnCreated() override;
    void PropertyUpdated(bool selected) override { SetSelected(selected); }

    bool PassesNodeGuard() const;
    void SetSelected(bool selected);
    void SetWind(float intensity);
    void OnStateUpdated(PlantableState state);

    static Task<> DeselectSoon(Scope& work, NodeHighlightBinding& self);
    static Task<> ReinitializeLater(Scope& work, NodeHighlightBinding& self);

    std::vector<SelectableNodeObject*> _selectableNodeObjects;
    std::vector<Handle<SelectableNodeObject>> _selectableHandles;
    std::shared_ptr<NodeModel> _node;
    ISetPieceService* _setPieceService = nullptr;
};

// Shows the great tree's selection on its material and on every copy of it that the tree's art has made.
class QuennowHighlightBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<QuennowHighlightBinding>& fields);

    MaterialPtr QuennowMaterial;

private:
    void PropertyUpdated(bool value) override;
};

// A tile's plant that can be lit up; the plantable's floor provides it.
class IPlantHighlight {
public:
    virtual ~IPlantHighlight() = default;

    virtual bool HasPlant() const = 0;
    virtual void SetHighlighted(bool highlighted) = 0;
};

// Switches the highlight pieces of a map tile.
class IdleTileHighlightBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<IdleTileHighlightBinding>& fields);

private:
    void PropertyUpdated(bool value) override;
};

// Holds a tile's hex mesh, which can be hidden.
class HexParent final : public Component {
public:
    static void Describe(Fields<HexParent>& fields);

    void ToggleRenderer(bool value) const {
        if (Renderer) Renderer->SetEnabled(value);
    }

    Handle<SpriteRenderer> Renderer;
};

// Shows or hides a map tile's hex mesh.
class IdleTileVisibilityBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<IdleTileVisibilityBinding>& fields);

private:
    void PropertyUpdated(bool value) override;
};

} // namespace vallowyn
