#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/Subscription.h"
#include "contracts/ui/ISceneFlow.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/motion/Animator.h"

namespace vallowyn {

class IAddressableContentResolver;
class IForms;
class SceneLoad;

// Moves the game from scene to scene, on the UI root so that it outlives them all. A move blocks input, covers the
// screen, closes the forms and loads the next scene behind the cover; then it uncovers the screen and calls back.
//
// A second move during a first runs beside it, so callers guard against that.
class SceneFlow final : public Component, public ISceneFlow {
public:
    static constexpr const char* DefaultSplashArt = TransitionOptions::DefaultSplashArt;
    static constexpr float FadeSeconds = 1.25f;

    static void Describe(Fields<SceneFlow>& fields);

    void TransitTo(GameScene gameScene, std::function<void()> onSceneLoaded = {},
                   const TransitionOptions& transitionOptions = {}) override;
    bool IsActiveScene(GameScene gameScene) const override;

    void RegisterService(IForms* forms, IAddressableContentResolver* addressableSystem);

    // Shows the picture on the loading screen, or hides the image when there is none.
    void SplashScreen(const Sprite& loadedSprite);

private:
    void OnAttached() override;

    void TransitToScene(const std::string& nextScene, std::function<void()> postAction, bool transitionSkipped);
    void Arrive(const std::string& sceneName, const std::function<void()>& postAction, bool transitionSkipped);
    void CloseForms() const;
    void BlockInput(bool isBlocked) const;

    Handle<Image> _loadingImage;
    Handle<CanvasGroup> _fade;
    IForms* _forms = nullptr;
    IAddressableContentResolver* _addressableContentResolver = nullptr;
};

// Hides its group while the curtain swipes in and stays, and shows it again some frames after any other swipe.
// Inverted, it does the opposite.
class HideOnLoadingBarEvent final : public Component {
public:
    static void Describe(Fields<HideOnLoadingBarEvent>& fields);

    int FrameDelayEnable = 20;
    bool Inverted = false;

private:
    void OnCreated() override;
    void Follow(const ShowSwipeEvent& event);

    Subscription _pendingShow;
    bool _isVisible = true;
};

VALLOWYN_ENUM(LoadingState, In, Loading, Out);

// Slides a loading overlay in and out when asked to.
class LoadingWithTransition final : public Component {
public:
    static void Describe(Fields<LoadingWithTransition>& fields);

    LoadingState State() const { return _state; }

private:
    void OnCreated() override;
    void SlideIn();
    void SlideOut();

    Handle<Animator> _animator;
    Handle<GameObject> _spinner;
    Handle<GameObject> _capsule;
    LoadingState _state = LoadingState::In;
};

} // namespace vallowyn
