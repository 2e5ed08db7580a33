/*
 * Carries out the start-up steps that bring up the backend, log in to the game contexts, make the
 * services and connect them with the UI root. Each of these publishes its loading text, has the
 * shared Run make the objects it needs, and reports its end through the command's result. The
 * backend and context steps wait for an asynchronous task, while the other two finish inside
 * OnExecute. Order matters: wiring the canvas requires services that must already be in the
 * container. A separate command resets the player's data when the application version changes.
 */
#include "app/startup/StartupCommands.h"

#include "app/Run.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IDeeplinkService.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/progression/IPermissionService.h"
#include "core/commands/AsyncTaskWithTimeout.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "engine/Engine.h"
#include "sdk/Device.h"
#include "sdk/ProfanityFilter.h"
#include "sdk/ShareSheet.h"
#include "sdk/StoredSettings.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/CollectionAnimator.h"
#include "ui/shell/Forms.h"
#include "ui/shell/ScreenEffects.h"
#include "ui/shell/TimeSkippingAnimation.h"
#include "ui/shell/Toasts.h"
#include "ui/shell/UIQueue.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

constexpr Logger StartupCommandsLog("StartUp");
constexpr int NoTimeout = -1;

// Goes through the message broker, so the commands need no reference to the label that shows the
// text.
void ShowLoadingText(const char* text) {
    MessageBroker::Default().Publish(UpdateLoadingTextEvent{text});
}

// A step that is done in one frame tells how long that frame was.
std::int64_t ReportElapsed(TagEvent step, std::int64_t startedAt) {
    // A step started at 1000 and reported at 1350 logs and returns 350. Without telemetry the
    // value is still returned.
    const std::int64_t elapsed = TimeHelper::CurrentUTCTimeInMilliseconds() - startedAt;
    if (auto* telemetry = ServiceLocator::Get<TelemetryAPI>()) telemetry->LogTelemetry(step, {{"Elapsed", elapsed}});
    return elapsed;
}

// Callers name Service explicitly, so the object is registered under that type whatever the canvas
// getter returns. A null instance leaves the container's entry as it was.
template <class Service>
void Provide(Service* instance) {
    if (instance) ServiceContainer::Application().Replace<Service>(*instance);
}

} // namespace

void InitBackendCommand::OnExecute() {
    ShowLoadingText("...Buzzing the bees");
    // A start-up that the device refuses ends up in the next steps, which find nobody signed in.
    AsyncTaskWithTimeout::ExecuteForCommand(
        _run.MakeBackend().Init(), "InitBackend", [this](bool) { Succeed(); }, Notifier(), TimeoutSeconds);
}

void InitGameContextCommand::OnExecute() {
    ShowLoadingText("...Strengthening armadillo armor");
    // The result is dropped; the call only demands a registered backend manager before the
    // contexts are made.
    ServiceLocator::Require<IBackendManager>();
    GameContextManager& contexts = _run.MakeContexts(_sceneFlow);
    // Here the task's result decides the step: false fails it, so a refused login doesn't count as
    // success.
    AsyncTaskWithTimeout::ExecuteForCommand(
        contexts.Init(), "InitGameContext",
        [this](bool loggedIn) { loggedIn ? Succeed() : Fail("Failed to initialize game context"); }, Notifier(),
        NoTimeout);
}

void LoadServicesCommand::OnExecute() {
    const std::int64_t startedAt = TimeHelper::CurrentUTCTimeInMilliseconds();
    StartupCommandsLog.Info("Beginning services initialization.");
    ShowLoadingText("...Prepping the blob fish for their close-ups");
    _run.MakeServices();
    // Evaluating this argument is what sends the telemetry, so removing the log line would lose
    // the report too.
    StartupCommandsLog.Info("Service loading complete: {0}ms.", ReportElapsed(TagEvent::LoadServices, startedAt));
    Succeed();
}

void LoadSystemsCommand::OnExecute() {
    const std::int64_t startedAt = TimeHelper::CurrentUTCTimeInMilliseconds();
    ShowLoadingText("...Feeding the garden gnomes");
    // Registration comes first because the wiring below requires services from the same container
    // and uses the run's resolver.
    RegisterSystems();
    WireCanvas();
    ReportElapsed(TagEvent::LoadSystems, startedAt);
    Succeed();
}

void LoadSystemsCommand::RegisterSystems() {
    ServiceContainer& container = ServiceContainer::Application();
    // Must stay ahead of the lines below that dereference the run's Loader, Content and Resolver.
    _run.MakeContentLoaders(_canvas.GetEngine());

    Provide<ISceneFlow>(_canvas.GetSceneFlow());
    Provide<IForms>(_canvas.GetForms());
    // Forms and toasts go into both the container and the locator, so either way of looking them
    // up gives the same object.
    if (auto* forms = _canvas.GetForms()) ServiceLocator::Register<IForms>(*forms);
    Provide<IPopUps>(_canvas.GetPopUps());
    Provide<IScreenEffects>(_canvas.GetScreenEffects());
    container.Replace<ResourceLoader>(*_run.Loader);
    Provide<IToastSystem>(_canvas.GetToast());
    if (auto* toasts = _canvas.GetToast()) ServiceLocator::Register<IToastSystem>(*toasts);
    container.Replace<IDialog>(*_run.Dialog);
    container.Replace<IAudioProducer>(_audioProducer);
    container.Replace<IAddressOpener>(_run.Outside.AddressOpener);
    container.Replace<IClipboard>(_run.Outside.Clipboard);
    container.Replace<IShareSheet>(_run.Outside.ShareSheet);
    container.Replace<IProfanityFilter>(_run.Outside.ProfanityFilter);
    container.Replace<IAddressableContent>(*_run.Content);
    container.Replace<IAddressableContentResolver>(*_run.Resolver);
    Provide<UIQueue>(_canvas.GetUiQueue());
}

// The story needs nothing from here: its step runner is one of the services, made with all it uses, and the root's
// story dialogs resolve theirs from the container.
void LoadSystemsCommand::WireCanvas() {
    // The resolver is passed as a bare pointer; the run keeps owning it.
    if (auto* flow = _canvas.GetSceneFlow()) flow->RegisterService(_canvas.GetForms(), _run.Resolver.get());

    // The services are required only when both the animator and the toasts exist; otherwise this
    // wiring is skipped whole.
    if (auto* animator = _canvas.GetCollectionAnimator(); animator && _canvas.GetToast()) {
        const ServiceContainer& services = ServiceContainer::Application();
        animator->LoadDependencies(*_canvas.GetToast(), services.Require<IRewardService>(),
                                   services.Require<ISharedContextUtil>(), services.Require<IPermissionService>());
    }
    // The cast gives null both for a missing animation and for one of another type, and either is
    // left alone.
    if (auto* clock = dynamic_cast<TimeSkippingAnimation*>(_canvas.GetTimeSkipAnimation()))
        clock->InjectDependencies(_audioProducer);
    // The link service is looked up at every focus gain instead of being captured, so the callback
    // holds no pointer to it and does nothing while none is registered.
    _canvas.SetFocusGainedAction([] {
        if (auto* links = ServiceLocator::Get<IDeeplinkService>()) links->ExecuteActiveDynamicLink();
    });
}

} // namespace vallowyn

namespace vallowyn {

// Clearing the save ends by quitting the game.
void MigratePlayerDataCommand::OnExecute() {
    const std::string& version = GameConfig::Get().ApplicationVersion;
    auto* cache = ServiceLocator::Get<IUserDataCache>();
    // A missing key counts as version "1", so with nothing stored, version "1.4" goes on to the
    // reset while "1" succeeds at once. Without a cache the step succeeds and leaves the stored
    // version alone, so the mismatch is met again next time.
    if (_settings.GetString(LastKnownAppVersionKey).value_or("1") == version || !cache) return Succeed();

    StartupCommandsLog.Debug("App version mismatch, resetting player account.");
    // Stored and saved before the clearing, which quits the game; otherwise the next launch would
    // find the old version and reset again.
    _settings.SetString(LastKnownAppVersionKey, version);
    _settings.Save();
    cache->DebugClearData();
    // An exception type of its own lets an error handler tell this reset from a real failure.
    Fail(MigratePlayerException());
}

} // namespace vallowyn
