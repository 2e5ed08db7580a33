/*
 * Holds three independent pieces of scenery that react to state from elsewhere. The fog binding
 * shows one preselected object according to the tile's state. The clouds are created or destroyed
 * as the quality level changes and are moved in each update. The visibility listener passes its
 * own sprite's visibility on to the renderers and animators it has collected. All three keep
 * handles to scene objects and test them before use, because such an object may be gone by then.
 */
#include "island_view/zones/IslandDressing.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/SettingsEvents.h"
#include "core/services/ServiceContainer.h"
#include "engine/motion/Animator.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {

void TileFogOfWarBinding::Describe(Fields<TileFogOfWarBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("fogSceneObjects", &TileFogOfWarBinding::FogSceneObjects);
}

void TileFogOfWarBinding::OnCreated() {
    // Everything starts hidden, so only the object chosen below can ever be shown by this binding.
    for (const Handle<GameObject>& fog : FogSceneObjects)
        if (fog) fog->SetActive(false);
    _selectedFogObjectIndex = Random::Shared().Below(int(FogSceneObjects.size()));
}

void TileFogOfWarBinding::PropertyUpdated(FogOfWarState tileState) {
    // Without fog objects there is no valid index, not even the default 0.
    if (FogSceneObjects.empty()) return;
    if (const Handle<GameObject>& fog = FogSceneObjects[std::size_t(_selectedFogObjectIndex)])
        fog->SetActive(tileState == FogOfWarState::Active);
}

void CloudsService::Describe(Fields<CloudsService>& fields) {
    fields.Field("cloudTemplate", &CloudsService::CloudTemplate)
        .Field("cloudPool", &CloudsService::CloudPool)
        .Field("minSpeed", &CloudsService::MinSpeed)
        .Field("maxSpeed", &CloudsService::MaxSpeed);
}

void CloudsService::Init() {
    // Both OnFirstRun and OnUpdate call Init; the flag keeps the second call from subscribing
    // again, which would toggle the clouds twice for each message.
    if (_isInitialized) return;
    _isInitialized = true;
    auto* player = Resolve<ISharedPlayerService>();
    // Without a service or a player the quality counts as 0.
    const int quality = player && player->GetPlayer() ? player->GetPlayer()->QualityLevel : 0;
    // Settles the mode before the first update moves anything; later changes arrive through the
    // subscription.
    ToggleClouds(quality);
    MessageBroker::Default().Subscribe<PerformanceModeUpdateEvent>(
        *this, [this](const PerformanceModeUpdateEvent& event) { ToggleClouds(event); });
}

void CloudsService::ToggleClouds(const PerformanceModeUpdateEvent& event) {
    ToggleClouds(event.QualityLevel);
}

// Leaving the weak mode builds a fresh flock; a flock that is already in the sky is kept rather than doubled.
void CloudsService::ToggleClouds(int qualityLevel) {
    _performanceMode = qualityLevel < PerformanceModeUpdateEvent::PerformanceModeQualityThreshold;
    if (!_performanceMode) {
        // Destroyed clouds leave their entries in the list, so the handles are tested rather than
        // the list's size.
        const bool isFlying = std::ranges::any_of(_clouds, [](const ActiveCloud& cloud) { return bool(cloud.Cloud); });
        if (!isFlying) StartClouds();
        return;
    }
    for (const ActiveCloud& cloud : _clouds)
        if (cloud.Cloud) cloud.Cloud->Destroy();
}

float CloudsService::DrawHeight() const {
    // MaxY is the smaller number, -16, and therefore comes first as the lower bound, with MinY,
    // -10, as the upper one.
    return Random::Shared().Between(MaxY, MinY);
}

void CloudsService::StartClouds() {
    if (_performanceMode || CloudTemplate.empty()) return;
    // Drops the entries left over from a destroyed flock. ToggleClouds checks beforehand that none
    // is still flying; clearing a live flock would leave its clouds in the scene with nothing
    // moving them.
    _clouds.clear();
    Random& random = Random::Shared();
    for (int index = 0; index < CloudPool; ++index) {
        GameObject& cloud = random.Pick(CloudTemplate).Instantiate(&Object());
        const float z = random.Between(MinZ, MaxZ);
        // The flock starts spread between 5 and 20, so that the clouds don't all enter from the
        // right edge together.
        const float x = random.Between(MinStartX, MaxX);
        cloud.SetPosition({x, DrawHeight(), z});
        // Scale grows with z but never falls below 1: a z of 50 gives 2.5, while 20 and anything
        // less gives 1.
        cloud.SetLocalScale(glm::vec3(std::max(z / 20, 1.f)));
        _clouds.push_back({&cloud, random.Between(MinSpeed, MaxSpeed)});
    }
}

void CloudsService::OnUpdate(float deltaTime) {
    Init();
    if (_performanceMode) return;
    Random& random = Random::Shared();
    for (ActiveCloud& cloud : _clouds) {
        if (!cloud.Cloud) continue;
        glm::vec3 position = cloud.Cloud->Position();
        // With a speed of 0.5 and a delta of 0.1, a cloud at -9.96 moves to -10.01, which is past
        // MinX, and so restarts at 20.
        position.x -= deltaTime * cloud.Speed;
        // A cloud that leaves on the left comes back on the right, at a new height and depth, as large as before.
        if (position.x <= MinX) {
            position = {MaxX, DrawHeight(), random.Between(MinZ, MaxZ)};
            cloud.Speed = random.Between(MinSpeed, MaxSpeed);
        }
        cloud.Cloud->SetPosition(position);
    }
}

void ToggleRenderersVisibilityListener::Describe(Fields<ToggleRenderersVisibilityListener>& fields) {
    fields.Field("parentTarget", &ToggleRenderersVisibilityListener::ParentTarget)
        .Field("skipParent", &ToggleRenderersVisibilityListener::SkipParent)
        .Field("delayHookup", &ToggleRenderersVisibilityListener::DelayHookup);
}

void ToggleRenderersVisibilityListener::OnFirstRun() {
    // The delay gives children that are added during the first two frames the chance to be
    // collected too.
    if (DelayHookup)
        AfterFrames(*this, 2, [this] { HookupComponents(); });
    else
        HookupComponents();
    // Listening starts at once even when the hookup is delayed; changes that come before it are
    // dropped by ToggleComponents. An object without a sprite of its own never toggles anything by
    // itself.
    if (auto* own = Object().GetComponent<SpriteRenderer>())
        own->VisibilityChanged.Subscribe(*this, [this](bool visible) { ToggleComponents(visible); });
}

void ToggleRenderersVisibilityListener::HookupComponents() {
    const GameObject& target = ParentTarget ? *ParentTarget : Object();
    // Inactive children are collected as well, since the list isn't refreshed when one is
    // activated later.
    std::vector<SpriteRenderer*> renderers = target.GetComponentsInChildren<SpriteRenderer>(Inactive::Include);
    std::vector<Animator*> animators = target.GetComponentsInChildren<Animator>(Inactive::Include);
    // The first is normally the object's own sprite, which has to stay on to report when it is seen again.
    if (SkipParent && !renderers.empty()) renderers.erase(renderers.begin());
    if (SkipParent && !animators.empty()) animators.erase(animators.begin());
    // Assigning replaces the earlier lists, so another call collects afresh instead of adding
    // duplicates.
    _childRenderers.assign(renderers.begin(), renderers.end());
    _childAnimators.assign(animators.begin(), animators.end());
    _hasBoundComponents = true;
}

void ToggleRenderersVisibilityListener::ToggleComponents(bool visible) const {
    if (!_hasBoundComponents) return;
    for (const Handle<SpriteRenderer>& renderer : _childRenderers)
        if (renderer) renderer->SetEnabled(visible);
    for (const Handle<Animator>& animator : _childAnimators)
        if (animator) animator->SetEnabled(visible);
}

} // namespace vallowyn
