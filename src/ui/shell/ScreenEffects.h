#pragma once

#include <map>
#include <optional>

#include "contracts/ui/ScreenItemType.h"
#include "engine/canvas/RectTransform.h"
#include "engine/motion/Tween.h"

namespace vallowyn {

class Camera;
class ClipPlayer;
class ScreenPositionTag;

struct ScreenItemModel {
    Handle<RectTransform> ItemRectTransform;
    Handle<ScreenPositionTag> ItemScreenTag;
};

// Knows where each place of the HUD is just now.
class IScreenEffects {
public:
    virtual ~IScreenEffects() = default;

    // The last registration wins.
    virtual void RegisterScreenItem(ScreenItemType item, ScreenItemModel model) = 0;
    // For a place that is not there these two warn, and answer the origin and nothing.
    virtual glm::vec2 GetItemsScreenPosition(ScreenItemType item) const = 0;
    virtual std::optional<ScreenItemModel> GetItemsScreen(ScreenItemType item) const = 0;

    virtual void RegisterActiveCamera(Camera* camera) = 0;
    virtual Rect GetSafeAreaRect() const = 0;
    virtual void StopAllEffects() = 0;
};

// The effects layer of the UI root.
class ScreenEffects final : public Component, public IScreenEffects {
public:
    void RegisterScreenItem(ScreenItemType item, ScreenItemModel model) override;
    glm::vec2 GetItemsScreenPosition(ScreenItemType item) const override;
    std::optional<ScreenItemModel> GetItemsScreen(ScreenItemType item) const override;
    void RegisterActiveCamera(Camera* camera) override;
    Rect GetSafeAreaRect() const override { return Object().Rect()->Area(); }
    void StopAllEffects() override;

    // Whether there is a running camera: the registered one, or else the scene's main one, which is then kept.
    bool GetFirstCameraInScene();

private:
    void OnAttached() override { Object().GetOrAddComponent<RectTransform>(); }
    void OnDestroyed() override;

    std::map<ScreenItemType, ScreenItemModel> _screenItemModels;
    Handle<Camera> _camera;
};

// Marks an element of the HUD as a place that rewards fly to.
class ScreenPositionTag final : public Component {
public:
    static constexpr float PulseSeconds = 0.4f;

    static void Describe(Fields<ScreenPositionTag>& fields);

    void UpdateItem(ScreenItemType item);
    void PlayCollectionAnimation();
    // Swells and shrinks back. The tag owns this, so a flight that is cut off never leaves it swollen.
    void Pulse();

private:
    RectTransform* Target() const { return _targetRectTransform ? _targetRectTransform.Get() : Object().Rect(); }
    void OnFirstRun() override;

    Handle<ClipPlayer> _burstEffect;
    Handle<RectTransform> _targetRectTransform;
    std::optional<ScreenItemType> _item; // a place that the template names, for elements whose view model does not
    Tween _pulse;
};

} // namespace vallowyn
