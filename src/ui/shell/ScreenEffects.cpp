/*
 * Keeps a table from places of the HUD to the elements that stand for them. A ScreenPositionTag
 * enters itself through UpdateItem, on its first run if its template names an item, or when a
 * binding calls it. Those who ask get the element's present position or the stored model. The
 * layer also keeps a camera, and looks for the scene's tagged one when its own is not running.
 */
#include "ui/shell/ScreenEffects.h"

#include "base/reflect/Fields.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/motion/ClipPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/world/Camera.h"

namespace vallowyn {
namespace {

constexpr Logger ScreenEffectsLog("ScreenEffects");

constexpr std::string_view MainCameraTag = "MainCamera";
constexpr float PulseScale = 1.2f;

} // namespace

void ScreenEffects::RegisterScreenItem(ScreenItemType item, ScreenItemModel model) {
    _screenItemModels[item] = std::move(model);
}

glm::vec2 ScreenEffects::GetItemsScreenPosition(ScreenItemType item) const {
    const auto found = _screenItemModels.find(item);
    if (found == _screenItemModels.end()) {
        ScreenEffectsLog.Warn("No associated screen coordinates with item {}", item);
    } else if (!found->second.ItemRectTransform) {
        ScreenEffectsLog.Warn("ItemRectTransform for {} is null", item);
    } else {
        // Read from the element at each call, so it follows moves made after the registration.
        return found->second.ItemRectTransform->Object().Position();
    }
    // A caller cannot tell this fallback from an element that stands at the origin.
    return glm::vec2(0);
}

std::optional<ScreenItemModel> ScreenEffects::GetItemsScreen(ScreenItemType item) const {
    // Only a missing entry gives nothing. A place whose element is gone still returns its model,
    // so callers have to check the handles in it.
    if (const auto found = _screenItemModels.find(item); found != _screenItemModels.end()) return found->second;
    ScreenEffectsLog.Warn("item {} is null", item);
    return std::nullopt;
}

void ScreenEffects::RegisterActiveCamera(Camera* camera) {
    _camera = camera;
}

void ScreenEffects::StopAllEffects() {
    ScreenEffectsLog.Info("Stop All Effects");
}

bool ScreenEffects::GetFirstCameraInScene() {
    if (_camera && _camera->IsActiveAndEnabled()) return true;
    const GameObject* tagged = GetScene().FindWithTag(MainCameraTag);
    if (!tagged) return false;

    Camera* camera = tagged->GetComponent<Camera>();
    if (!camera) {
        ScreenEffectsLog.Error("No Camera found");
        return false;
    }
    // Kept even if it is switched off; the test at the top then fails next time and the search
    // runs again.
    _camera = camera;
    return camera->IsActiveAndEnabled();
}

void ScreenEffects::OnDestroyed() {
    // Another layer may hold the service by now, and its registration has to stay.
    if (Resolve<IScreenEffects>() == this) ServiceContainer::Application().Unregister<IScreenEffects>();
}

void ScreenPositionTag::Describe(Fields<ScreenPositionTag>& fields) {
    fields.Field("burstEffect", &ScreenPositionTag::_burstEffect)
        .Field("targetRectTransform", &ScreenPositionTag::_targetRectTransform)
        .Field("item", &ScreenPositionTag::_item);
}

void ScreenPositionTag::OnFirstRun() {
    if (_item) UpdateItem(*_item);
}

void ScreenPositionTag::UpdateItem(ScreenItemType item) {
    // Without an effects layer this does nothing and is not tried again, so the layer has to be
    // registered first. When the item changes, the entry under the earlier one stays.
    if (auto* effects = Resolve<IScreenEffects>()) effects->RegisterScreenItem(item, {Target(), this});
}

void ScreenPositionTag::PlayCollectionAnimation() {
    if (_burstEffect && _burstEffect->IsActiveAndEnabled()) _burstEffect->Play();
}

void ScreenPositionTag::Pulse() {
    if (!Target()) return;
    GameObject& target = Target()->Object();
    // Ends a pulse still running, so that two tweens never scale the target at once. The new one
    // takes 0.2 seconds up to 1.2 and 0.2 back to 1, whatever scale the target had before.
    _pulse.Kill();
    _pulse = Tween::Scale(target, PulseScale, PulseSeconds / 2)
                 .Append(Tween::Scale(target, 1, PulseSeconds / 2))
                 .Play(*this);
}

} // namespace vallowyn
