#include "app/startup/LoadingViewModel.h"

#include <string>

#include "app/Application.h"
#include "app/startup/IslandCameraTuning.h"
#include "app/startup/StartupCommands.h"
#include "app/startup/StartupFailure.h"
#include "backend/maintenance/GateCommands.h"
#include "base/Heap.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/ISceneFlow.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/time/TimeHelper.h"
#include "devtools/console/DebugConsole.h"
#include "devtools/options/DeveloperOptionsTab.h"
#include "devtools/reports/CobbetBugReportHandler.h"
#include "devtools/screens/FrameTracker.h"
#include "engine/Engine.h"
#include "engine/canvas/Label.h"
#include "sdk/Device.h"
#include "sdk/StoredSettings.h"
#include "ui/audio/AudioProducer.h"
#include "ui/shell/Forms.h"
#include "ui/shell/SetScreenSizeCommand.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

constexpr Logger LoadingViewModelLog("LoadingViewModel");

// Whether the developer options tab was added to the debug console in this process. A restart keeps it.
struct DeveloperOptionsFlag {
    bool IsAdded = false;
};

// The console outlives every run, but the locator does not.
void GiveTheConsoleTheReportHandler() {
    DebugConsole& console = DebugConsole::Current();
    console.SetBugReportHandler(std::make_unique<CobbetBugReportHandler>());
    ServiceLocator::Register<IDebugConsole>(console);
}

void AddDeveloperOptionsOnce(IStoredSettings& settings) {
    bool& isAdded = Process::Get<DeveloperOptionsFlag>().IsAdded;
    if (isAdded) return;
    DebugConsole::Current().Options().Add(std::make_unique<DeveloperOptionsTab>(settings, &Process::Get<FrameTracker>(),
                                                                                &Process::Get<IslandCameraTuning>()));
    isAdded = true;
}

void ForgetDeveloperOptions() {
    Process::Get<DeveloperOptionsFlag>().IsAdded = false;
    DebugConsole::Current().Options().Remove(DeveloperOptionsTab::TabTitle);
}

// Each page of memory that the process takes for the first time costs a fault, and a frame that builds many objects
// takes hundreds. The heap keeps what is freed (TuneHeap), so pages that it takes and frees again are there for the
// next frame that needs them. Once the forms' rows stand, warming this much spares their first openings most of their
// faults; 6 MB held 4 MB more on the island and opened them no faster.
constexpr std::size_t FormsOpeningMemory = std::size_t(2) << 20;

// The board and the store build the most objects of any form. Once the player's own scene stands, their templates are
// read, and the rows that their lists show, the board's cells and the store's cards, are built, a little in each
// frame, so that their first opening only copies the form and starts it; then the heap is warmed for what is left.
// The forms themselves are built only at their opening.
void PrepareOnArrival(const Scope& run, Handle<Forms> forms) {
    auto context = std::make_shared<Subscription>();
    *context = MessageBroker::Default().Subscribe<ContextFinishedLoading>(
        run, [context, forms](const ContextFinishedLoading&) {
            context->Cancel();
            const auto warm = [] { WarmHeap(FormsOpeningMemory); };
            if (forms) {
                forms->PrepareAhead({FormType::MergeLayerForm, FormType::StoreForm}, warm);
            } else {
                warm();
            }
        });
}

} // namespace

void LoadingViewModel::Describe(Fields<LoadingViewModel>& fields) {
    fields.Field("uiCanvasTemplate", &LoadingViewModel::_uiCanvasTemplate)
        .Field("audioProducerTemplate", &LoadingViewModel::_audioProducerTemplate)
        .Field("loadingText", &LoadingViewModel::_loadingText);
}

// A shell without the outside world, such as a script that looks at screens, keeps the title and starts nothing.
void LoadingViewModel::OnFirstRun() {
    Application* application = Application::Current();
    _run = application ? application->BeginRun() : nullptr;
    if (!_run) {
        LoadingViewModelLog.Info("There is no world outside the game to start in, so the title stays.");
        return;
    }

    MessageBroker::Default().Subscribe<UpdateLoadingTextEvent>(*this, [this](const UpdateLoadingTextEvent& update) {
        if (_loadingText) _loadingText->SetText(update.LoadingText);
    });
    // A quit during the start-up leaves nothing half-loaded to be saved.
    GetEngine().Quitting.Subscribe(*this, [] {
        ForgetDeveloperOptions();
        if (auto* cache = ServiceLocator::Get<IUserDataCache>()) cache->UnloadPlayerData();
    });
    MakeUiRoot();
    BrannochLogManager::SetLogLevel(
        _run->Outside.Settings.GetString(BrannochLogManager::LogLevelSettingKey).value_or("INFO"));
    ServiceLocator::Clear();
    GiveTheConsoleTheReportHandler();
    _dialog = &_run->MakeServerClients(*_uiCanvas->GetPopUps(), *_uiCanvas->GetSceneFlow());
    LoadGame();
}

void LoadingViewModel::OnDestroyed() {
    _run = nullptr;
}

void LoadingViewModel::MakeUiRoot() {
    _uiCanvas = _uiCanvasTemplate.Instantiate().GetComponent<UiCanvas>();
    if (!_uiCanvas || !_uiCanvas->GetSceneFlow() || !_uiCanvas->GetPopUps()) {
        throw std::logic_error("The UI root lacks its canvas, scene flow or pop-ups");
    }
    GameObject& audio = _audioProducerTemplate.Instantiate();
    audio.KeepAcrossSceneLoads();
    _audioProducer = audio.GetComponent<AudioProducer>();
    if (!_audioProducer) throw std::logic_error("The audio producer's template has no AudioProducer");
}

void LoadingViewModel::LoadGame() {
    IStoredSettings& settings = _run->Outside.Settings;
    AddDeveloperOptionsOnce(settings);
    settings.SetString(IGameContextManager::LoginTimeSettingKey,
                       std::to_string(TimeHelper::CurrentUTCTimeInMilliseconds()));
    // Saved in the next frame, once the title is on the screen: the write waits for the disk, and the player would
    // wait with it.
    OnNextFrame(*_run, [&settings] { settings.Save(); });

    ISceneFlow& sceneFlow = *_uiCanvas->GetSceneFlow();
    const auto chain = CombinedCommand::Of({
        std::make_shared<SetScreenSizeCommand>(),
        std::make_shared<InitBackendCommand>(*_run),
        std::make_shared<MaintenanceCheckCommand>(),
        std::make_shared<ClientVersionCheckCommand>(),
        std::make_shared<InitGameContextCommand>(*_run, sceneFlow),
        std::make_shared<LoadServicesCommand>(*_run),
        std::make_shared<LoadSystemsCommand>(*_run, *_uiCanvas, *_audioProducer),
    });
    // The chain belongs to the run, not to this scene, which the context change replaces.
    Run& run = *_run;
    IDialog& dialog = *_dialog;
    const Handle<Forms> forms = _uiCanvas->GetForms() ? Handle<Forms>(*_uiCanvas->GetForms()) : Handle<Forms>();
    chain->IfError(run.Guard([&run, &dialog](std::exception_ptr error) { ShowStartupFailure(error, run, dialog); }))
        .IfOk(run.Guard([&run, forms] {
            run.MakePerformanceMonitor();
            PrepareOnArrival(run, forms);
            DeveloperOptionsTab::HoldAutoSaveSwitch(run.Outside.Settings);
            LoadingViewModelLog.Debug("Init root");
            MessageBroker::Default().Publish(UpdateLoadingTextEvent{"Done!"});
            if (auto* telemetry = ServiceLocator::Get<TelemetryAPI>()) {
                telemetry->LogTelemetry(TagEvent::AudioSetting, {{"IsAudioMuted", run.Outside.Device.IsAudioMuted()}});
            }
            run.Contexts->SetContext(FirstContext, TransitionOptions{.SkipTransitionEvent = true,
                                                                     .SplashScreenAddress = {},
                                                                     .SwipeEvent = {},
                                                                     .FadeDuration = 0});
        }));
    chain->Execute();
}

} // namespace vallowyn
