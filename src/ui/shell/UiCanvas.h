#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/motion/Tween.h"
#include "ui/shell/CollectionAnimator.h"
#include "ui/shell/Forms.h"
#include "ui/shell/PopUps.h"
#include "ui/shell/SceneFlow.h"
#include "ui/shell/ScreenEffects.h"
#include "ui/shell/Toasts.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn {

struct SetLoadingSplashScreenStatusEvent;

// The persistent UI root: one canvas, made at start-up, that outlives every scene until the game restarts. It carries
// the parts of the shell that all scenes share, shows the loading splash, and follows the window's focus. A player who
// comes back after longer than the session allows starts again from the loading scene.
//
// The parts that belong to other features are plain components here, which start-up wires.
class UiCanvas final : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";
    static constexpr std::int64_t DefaultSessionInactiveSeconds = 30 * 60;
    static constexpr float SplashFadeSeconds = 1.25f;

    static void Describe(Fields<UiCanvas>& fields);

    SceneFlow* GetSceneFlow() const { return _sceneFlow.Get(); }
    Forms* GetForms() const { return _forms.Get(); }
    PopUps* GetPopUps() const { return _popUps.Get(); }
    ScreenEffects* GetScreenEffects() const { return _screenEffects.Get(); }
    CollectionAnimator* GetCollectionAnimator() const { return _collectionAnimator.Get(); }
    UIQueue* GetUiQueue() const { return _uiQueue.Get(); }
    ToastSystem* GetToast() const { return _toast.Get(); }
    Component* GetNarrativeSystem() const { return _narrativeSystem.Get(); }
    Component* GetTimeSkipAnimation() const { return _timeSkipAnimation.Get(); }

    void SetFocusGainedAction(std::function<void()> onFocus) { _onFocus = std::move(onFocus); }
    void SetFocusLostAction(std::function<void()> onFocusLoss) { _onFocusLoss = std::move(onFocusLoss); }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnSceneLoaded();
    void ShowLoadingSplash(const SetLoadingSplashScreenStatusEvent& status);
    void LiftNoticesOverLoading(bool lift);
    void OnApplicationFocus(bool hasFocus);
    bool HasSessionTimedOut() const;
    void OnApplicationQuit() const;

    Handle<Component> _narrativeSystem;
    Handle<SceneFlow> _sceneFlow;
    Handle<Forms> _forms;
    Handle<PopUps> _popUps;
    Handle<ScreenEffects> _screenEffects;
    Handle<CollectionAnimator> _collectionAnimator;
    Handle<ToastSystem> _toast;
    Handle<Component> _timeSkipAnimation;
    Handle<UIQueue> _uiQueue;
    Handle<Canvas> _loadingScreenCanvas;
    Handle<Image> _loadingKeyArtImage;
    Handle<Label> _loadingText;
    std::optional<int> _noticesOrder;

    std::function<void()> _onFocus;
    std::function<void()> _onFocusLoss;
    std::int64_t _focusLastChangedAt = 0;
    SubscriptionGroup _sceneLoads{*this};
    Tween _splashFade;
};

// Switches named canvases, or the island's common layer, on or off as a step of a chain. It never fails.
class SetActiveCanvasCommand final : public CommandBase {
public:
    static constexpr const char* IdleLayerCommonTag = "IdleLayerCommon";

    SetActiveCanvasCommand(bool setActive, IdleLayerSearchType idleLayerSearchType,
                           std::vector<std::string> canvasNames = {});

private:
    void OnExecute() override;

    bool _setCanvasEnabled;
    IdleLayerSearchType _searchType;
    std::vector<std::string> _canvasCanvases;
};

} // namespace vallowyn
