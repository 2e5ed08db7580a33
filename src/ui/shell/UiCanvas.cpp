#include "ui/shell/UiCanvas.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/IDialog.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "engine/Engine.h"
#include "engine/input/Collider.h"
#include "engine/templates/SceneLoader.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

constexpr Logger UiCanvasLog("UiCanvas");

} // namespace

void UiCanvas::Describe(Fields<UiCanvas>& fields) {
    fields.Field("narrativeSystem", &UiCanvas::_narrativeSystem)
        .Field("sceneFlow", &UiCanvas::_sceneFlow)
        .Field("forms", &UiCanvas::_forms)
        .Field("popUps", &UiCanvas::_popUps)
        .Field("screenEffects", &UiCanvas::_screenEffects)
        .Field("collectionAnimator", &UiCanvas::_collectionAnimator)
        .Field("toast", &UiCanvas::_toast)
        .Field("timeSkipAnimation", &UiCanvas::_timeSkipAnimation)
        .Field("uiQueue", &UiCanvas::_uiQueue)
        .Field("loadingScreenCanvas", &UiCanvas::_loadingScreenCanvas)
        .Field("loadingKeyArtImage", &UiCanvas::_loadingKeyArtImage)
        .Field("loadingText", &UiCanvas::_loadingText);
}

void UiCanvas::OnCreated() {
    _focusLastChangedAt = TimeHelper::CurrentUTCTimeInSeconds();
    Object().KeepAcrossSceneLoads();

    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<ForceRestartEvent>(*this, [this] { Object().Destroy(); });
    broker.Subscribe<SetLoadingSplashScreenStatusEvent>(
        *this, [this](const SetLoadingSplashScreenStatusEvent& status) { ShowLoadingSplash(status); });
    broker.Subscribe<UpdateLoadingTextEvent>(*this, [this](const UpdateLoadingTextEvent& update) {
        if (_loadingText) _loadingText->SetText(update.LoadingText);
    });

    Engine& engine = GetEngine();
    engine.Paused.Subscribe(*this, [this](bool paused) { OnApplicationFocus(!paused); });
    engine.Quitting.Subscribe(*this, [this] { OnApplicationQuit(); });
}

void UiCanvas::OnEnabled() {
    GetEngine().GetSceneLoader().Loaded.Subscribe(_sceneLoads, [this] { OnSceneLoaded(); });
}

void UiCanvas::OnDisabled() {
    _sceneLoads.Clear();
}

// Each scene brings its own camera, and the services that the forms need may have been made since the last one.
void UiCanvas::OnSceneLoaded() {
    if (_screenEffects) {
        const std::vector<Camera*> cameras = GetScene().FindComponents<Camera>();
        const auto main =
            std::ranges::find_if(cameras, [](const Camera* camera) { return camera->Object().Tag() == MainCameraTag; });
        _screenEffects->RegisterActiveCamera(main == cameras.end() ? nullptr : *main);
    }
    if (_forms) {
        _forms->Initialize(ServiceLocator::Get<TelemetryAPI>(), Resolve<IDialog>(),
                           ServiceLocator::Get<IPermissionService>());
    }
}

// The picture is a key of the content catalog, so a path from data never reaches outside the pack.
void UiCanvas::ShowLoadingSplash(const SetLoadingSplashScreenStatusEvent& status) {
    if (!_loadingScreenCanvas) return;
    const bool enable = status.LoadingScreenEnabled;
    if (enable && !_loadingScreenCanvas->IsEnabled() && _loadingKeyArtImage)
        _loadingKeyArtImage->Object().SetActive(false);
    _loadingScreenCanvas->SetEnabled(enable);
    LiftNoticesOverLoading(enable);
    if (!enable || !_loadingKeyArtImage || status.NewLoadingImagePath.empty()) return;

    const PicturePtr picture = GetEngine().GetContent().FindPicture(status.NewLoadingImagePath);
    if (!picture) {
        UiCanvasLog.Warn("There is no loading picture {}.", status.NewLoadingImagePath);
        return;
    }
    Image& keyArt = *_loadingKeyArtImage;
    _splashFade.Kill();
    keyArt.SetColor(Color::White().WithAlpha(0));
    keyArt.SetSprite(picture);
    keyArt.Object().SetActive(true);
    _splashFade = Tween::Fade(keyArt, 1, SplashFadeSeconds).Play(*this);
}

// The notices lie under the story's dialogs and the pop-ups, and so under the loading screen too. While that shows,
// nothing of play is to be seen for a notice to hide, and what the player can press is a pop-up, such as the new
// player's consent, whose buttons tell in a notice when a page would not open: so the notices lie just above the
// pop-ups then, clear of their shade, and still under the clock of a time skip and the fade of a scene change.
void UiCanvas::LiftNoticesOverLoading(bool lift) {
    Canvas* notices = _toast ? _toast->Object().GetComponent<Canvas>() : nullptr;
    const Canvas* popUps = _popUps ? _popUps->Object().GetComponent<Canvas>() : nullptr;
    if (!notices || !popUps) return;
    if (!_noticesOrder) _noticesOrder = notices->SortingOrder();
    notices->SetSortingOrder(lift ? std::max(*_noticesOrder, popUps->SortingOrder() + 1) : *_noticesOrder);
}

void UiCanvas::OnApplicationFocus(bool hasFocus) {
    auto* telemetry = ServiceLocator::Get<TelemetryAPI>();
    if (telemetry) telemetry->LogTelemetry(TagEvent::ApplicationFocus, {{"HasFocus", hasFocus}});

    if (hasFocus && HasSessionTimedOut()) {
        // This destroys the root, with this handler on the stack; nothing of it is touched after.
        ServerContext::Instance().ForceDisconnect(true);
        return;
    }
    if (!hasFocus) {
        _focusLastChangedAt = TimeHelper::CurrentUTCTimeInSeconds();
        if (auto* ads = ServiceLocator::Get<IAdWatchService>()) ads->ClearActiveAds();
    }

    MessageBroker::Default().Publish(AppFocusChangedEvent{hasFocus});
    if (const auto action = hasFocus ? _onFocus : _onFocusLoss) action();
}

// Measured from the last loss of focus, however often focus has come back since.
bool UiCanvas::HasSessionTimedOut() const {
    std::int64_t limit = DefaultSessionInactiveSeconds;
    if (const auto* sharedPlayer = ServiceLocator::Get<ISharedPlayerService>()) {
        if (const int minutes = sharedPlayer->GetSessionInactiveLengthInMinutes(); minutes > 0)
            limit = std::int64_t(minutes) * TimeHelper::OneMinuteInSeconds;
    }
    const std::int64_t elapsed = TimeHelper::CurrentUTCTimeInSeconds() - _focusLastChangedAt;
    if (elapsed <= limit) return false;

    if (auto* telemetry = ServiceLocator::Get<TelemetryAPI>()) {
        telemetry->LogTelemetry(TagEvent::SessionTimedOut,
                                {{"TimeoutInMinutes", limit / TimeHelper::OneMinuteInSeconds},
                                 {"SessionInactiveForMinutes", elapsed / TimeHelper::OneMinuteInSeconds}});
    }
    return true;
}

void UiCanvas::OnApplicationQuit() const {
    if (auto* telemetry = ServiceLocator::Get<TelemetryAPI>()) telemetry->LogTelemetry(TagEvent::ApplicationQuit);
    MessageBroker::Default().Publish(AppQuitEvent());
}

SetActiveCanvasCommand::SetActiveCanvasCommand(bool setActive, IdleLayerSearchType idleLayerSearchType,
                                               std::vector<std::string> canvasNames)
    : _setCanvasEnabled(setActive), _searchType(idleLayerSearchType), _canvasCanvases(std::move(canvasNames)) {}

void SetActiveCanvasCommand::OnExecute() {
    UiCanvasLog.Debug("Starting SetActiveCanvasCommand: {0} - {1}", EnumName(_searchType), _setCanvasEnabled);
    const Scene& scene = Engine::Current().GetScene();
    if (_searchType == IdleLayerSearchType::ByIdleTag) {
        for (GameObject* object : scene.FindAllWithTag(IdleLayerCommonTag)) {
            if (auto* canvas = object->GetComponent<Canvas>()) {
                canvas->SetEnabled(_setCanvasEnabled);
                continue;
            }
            if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->SetEnabled(_setCanvasEnabled);
            if (auto* collider = object->GetComponent<BoxCollider>()) collider->SetEnabled(_setCanvasEnabled);
        }
    } else {
        for (Canvas* canvas : scene.FindComponents<Canvas>(Inactive::Include))
            if (std::ranges::count(_canvasCanvases, canvas->Object().Name()) > 0) canvas->SetEnabled(_setCanvasEnabled);
    }
    UiCanvasLog.Debug("Ending SetActiveCanvasCommand: {0} - {1}", EnumName(_searchType), _setCanvasEnabled);
    Succeed();
}

} // namespace vallowyn
