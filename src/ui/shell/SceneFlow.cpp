/*
 * Runs a scene change as a chain of delayed steps. TransitTo checks the scene and blocks input,
 * TransitToScene loads the scene and polls it each frame, and Arrive opens input again, announces
 * the end and calls back. The curtain is moved by messages alone: the flow publishes swipe events,
 * and HideOnLoadingBarEvent hears ShowSwipeEvent to hide or show its own group.
 * LoadingWithTransition stands apart from the chain and answers only the messages that show and
 * hide the loading screen.
 */
#include "ui/shell/SceneFlow.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/IForms.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/motion/Tween.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {
namespace {

constexpr Logger SceneFlowLog("SceneFlow");

} // namespace

void SceneFlow::Describe(Fields<SceneFlow>& fields) {
    fields.Field("loadingImage", &SceneFlow::_loadingImage).Field("fade", &SceneFlow::_fade);
}

void SceneFlow::OnAttached() {
    Object().GetOrAddComponent<RectTransform>();
}

// The forms are not owned, so the pointer must stay valid for as long as moves are made. With
// null, CloseForms does nothing.
void SceneFlow::RegisterService(IForms* forms, IAddressableContentResolver* addressableSystem) {
    _forms = forms;
    _addressableContentResolver = addressableSystem;
}

void SceneFlow::SplashScreen(const Sprite& loadedSprite) {
    if (!_loadingImage) return;
    _loadingImage->SetSprite(loadedSprite);
    _loadingImage->SetEnabled(static_cast<bool>(loadedSprite));
}

bool SceneFlow::IsActiveScene(GameScene gameScene) const {
    // Scenes are compared by name, so the enum's spelling has to match the loader's, as it has to
    // match the template after "Scenes/" in TransitTo.
    return GetEngine().GetSceneLoader().ActiveSceneName() == EnumName(gameScene);
}

// A scene that the game does not have is refused before anything moves, and the game stays where it is.
void SceneFlow::TransitTo(GameScene gameScene, std::function<void()> onSceneLoaded,
                          const TransitionOptions& transitionOptions) {
    const std::string sceneName = EnumName(gameScene);
    if (!GetEngine().GetTemplates().Find("Scenes/" + sceneName)) {
        SceneFlowLog.Error("There is no scene {}.", sceneName);
        return;
    }
    // Only Arrive lifts this block, so each path below has to lead there.
    BlockInput(true);
    if (transitionOptions.SkipTransitionEvent) {
        CloseForms();
        return TransitToScene(sceneName, std::move(onSceneLoaded), true);
    }

    MessageBroker::Default().Publish(transitionOptions.SwipeEvent);
    // Runs FadeSeconds after the swipe is published, so the forms close behind the cover and not
    // in plain view.
    const auto load = [this, sceneName, onSceneLoaded = std::move(onSceneLoaded)] {
        CloseForms();
        TransitToScene(sceneName, onSceneLoaded, false);
    };
    if (_fade) {
        Tween::Fade(*_fade, 0, FadeSeconds).OnComplete(load).Play(*this);
    } else {
        // Without a fade group the wait is just as long, which leaves the swipe the same time.
        After(*this, FadeSeconds, load);
    }
}

// The scene is made once it is ready and allowed to be, which the loader does at the start of a frame. The move
// ends only after that, so whoever is called back finds the new scene in place.
void SceneFlow::TransitToScene(const std::string& nextScene, std::function<void()> postAction, bool transitionSkipped) {
    MessageBroker::Default().Publish(SceneChangeStarted{nextScene});
    const std::shared_ptr<SceneLoad> load = GetEngine().GetSceneLoader().Load(nextScene, SceneActivation::HeldBack);

    // The subscription does not exist yet when its handler is made, so the two share a slot that
    // the assignment below fills. Through it the handler can end its own polling.
    auto polling = std::make_shared<Subscription>();
    *polling =
        FrameLoop::Current()
            .On(FramePhase::Update)
            .Subscribe(*this, [this, load, polling, nextScene, postAction = std::move(postAction), transitionSkipped] {
                if (load->Progress() < SceneLoad::ReadyProgress) return;
                load->AllowActivation();
                // Activation may take effect in a later frame. Until then the handler comes back
                // here each frame and allows it again.
                if (!load->IsDone()) return;
                // Cancelled before Arrive, so that no later frame arrives a second time.
                polling->Cancel();
                Arrive(nextScene, postAction, transitionSkipped);
            });
}

void SceneFlow::Arrive(const std::string& sceneName, const std::function<void()>& postAction, bool transitionSkipped) {
    // With no cover to take away, the move ends within this call. On both paths the callback comes
    // last, when input is open and SceneChangeFinished is published.
    if (transitionSkipped) {
        BlockInput(false);
        MessageBroker::Default().Publish(SceneChangeFinished{sceneName});
        if (postAction) postAction();
        return;
    }
    // The callback does not wait for the swipe out to end, only for it to be published. The waits
    // before the load and before this step add 2 x 1.25 = 2.5 seconds to the loading time.
    const auto uncover = [this, sceneName, postAction] {
        MessageBroker::Default().Publish(ShowSwipeEvent{.IsVisible = true,
                                                        .SortingLayerOverride = ShowSwipeEvent::SceneTransitionLayer,
                                                        .Transition = SwipeTransition::SwipeOut,
                                                        .ShowLoadingSpinner = false});
        MessageBroker::Default().Publish(SceneChangeFinished{sceneName});
        BlockInput(false);
        if (postAction) postAction();
    };
    if (_fade) {
        Tween::Fade(*_fade, 0, FadeSeconds).OnComplete(uncover).Play(*this);
    } else {
        After(*this, FadeSeconds, uncover);
    }
}

void SceneFlow::CloseForms() const {
    if (_forms) _forms->CloseAll();
}

void SceneFlow::BlockInput(bool isBlocked) const {
    if (_fade) _fade->BlocksRaycasts = isBlocked;
}

void HideOnLoadingBarEvent::Describe(Fields<HideOnLoadingBarEvent>& fields) {
    fields.Field("frameDelayEnable", &HideOnLoadingBarEvent::FrameDelayEnable)
        .Field("inverted", &HideOnLoadingBarEvent::Inverted);
}

void HideOnLoadingBarEvent::OnCreated() {
    Object().GetOrAddComponent<CanvasGroup>();
    MessageBroker::Default().Subscribe<ShowSwipeEvent>(*this, [this](const ShowSwipeEvent& event) { Follow(event); });
}

// A show that is still waiting gives way to a later hide.
void HideOnLoadingBarEvent::Follow(const ShowSwipeEvent& event) {
    // For SwipeInAndStay the bracket is false: false != false hides the group, and with Inverted,
    // false != true shows it. Other swipes give the reverse.
    _isVisible = (event.Transition != SwipeTransition::SwipeInAndStay) != Inverted;
    // A repeated show cancels the waiting one as well, so the frames count from the latest event.
    // A hide acts at once.
    _pendingShow.Cancel();
    CanvasGroup& group = Object().GetOrAddComponent<CanvasGroup>();
    if (!_isVisible) return group.SetAlpha(0);
    _pendingShow =
        AfterFrames(*this, FrameDelayEnable, [this] { Object().GetOrAddComponent<CanvasGroup>().SetAlpha(1); });
}

void LoadingWithTransition::Describe(Fields<LoadingWithTransition>& fields) {
    fields.Field("animator", &LoadingWithTransition::_animator)
        .Field("spinner", &LoadingWithTransition::_spinner)
        .Field("capsule", &LoadingWithTransition::_capsule)
        .Field("state", &LoadingWithTransition::_state);
}

void LoadingWithTransition::OnCreated() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<ShowLoadingScreen>(*this, [this] { SlideIn(); });
    broker.Subscribe<HideLoadingScreen>(*this, [this] { SlideOut(); });
}

void LoadingWithTransition::SlideIn() {
    // The state starts as In unless the template sets another, so a show that comes before the
    // first hide changes nothing.
    if (_state == LoadingState::In) return;
    _state = LoadingState::In;
    if (_capsule) _capsule->SetActive(true);
    if (_animator) _animator->SetTrigger("TriggerSlideIn");
    if (_spinner) _spinner->SetActive(true);
}

void LoadingWithTransition::SlideOut() {
    if (_state == LoadingState::Out) return;
    _state = LoadingState::Out;
    if (_animator) _animator->SetTrigger("TriggerSlideOut");
    // The capsule stays active; only the spinner goes at once, while the animator is left to play
    // the slide.
    if (_spinner) _spinner->SetActive(false);
}

} // namespace vallowyn
