#pragma once

#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "base/reflect/Fields.h"
#include "engine/scene/Component.h"
#include "engine/templates/Template.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class Animator;
class SpriteRenderer;
struct PerformanceModeUpdateEvent;

VALLOWYN_ENUM(FogOfWarState, Active, Transparent, Disabled);

// Covers a tile with one of its fog objects, chosen once at random, while the tile's fog is active.
class TileFogOfWarBinding final : public PropertyBinding<FogOfWarState> {
public:
    static void Describe(Fields<TileFogOfWarBinding>& fields);

    int SelectedFogObjectIndex() const { return _selectedFogObjectIndex; }
    // The chosen fog shows exactly while the state is Active.
    void PropertyUpdated(FogOfWarState tileState) override;

    std::vector<Handle<GameObject>> FogSceneObjects;

private:
    void OnCreated() override;

    int _selectedFogObjectIndex = 0;
};

// Keeps a flock of clouds drifting across the island's sky, right to left, and does without them on a weak device.
class CloudsService final : public Component {
public:
    static void Describe(Fields<CloudsService>& fields);

    struct ActiveCloud {
        Handle<GameObject> Cloud;
        float Speed = 0;
    };

    static constexpr float MinX = -10;
    static constexpr float MinStartX = 5;
    static constexpr float MaxX = 20;
    static constexpr float MinY = -10;
    static constexpr float MaxY = -16;
    static constexpr float MinZ = -6;
    static constexpr float MaxZ = 50;

    void Init();
    void ToggleClouds(const PerformanceModeUpdateEvent& event);
    void StartClouds();

    const std::vector<ActiveCloud>& Clouds() const { return _clouds; }

    std::vector<Template> CloudTemplate;
    int CloudPool = 6;
    float MinSpeed = 0.2f;
    float MaxSpeed = 0.6f;

private:
    void OnFirstRun() override { Init(); }
    void OnUpdate(float deltaTime) override;

    void ToggleClouds(int qualityLevel);
    float DrawHeight() const;

    std::vector<ActiveCloud> _clouds;
    bool _isInitialized = false;
    bool _performanceMode = false;
};

// Stops drawing and animating what lies below an object while the object itself is off screen.
class ToggleRenderersVisibilityListener final : public Component {
public:
    static void Describe(Fields<ToggleRenderersVisibilityListener>& fields);

    void HookupComponents();
    void ToggleComponents(bool visible) const;

    Handle<GameObject> ParentTarget;
    bool SkipParent = true;
    bool DelayHookup = false;

private:
    void OnFirstRun() override;

    std::vector<Handle<Animator>> _childAnimators;
    std::vector<Handle<SpriteRenderer>> _childRenderers;
    bool _hasBoundComponents = false;
};

} // namespace vallowyn
