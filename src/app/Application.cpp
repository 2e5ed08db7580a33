/*
 * Hosts the game for a shell: it registers the tags, loads the first scene, and owns the one run
 * that may exist at a time. Requests to reload or quit come in through the server context's
 * events. Both end the run's work at once, but a reload frees things only at the end of the frame,
 * because the code that asked for it may belong to the run. Ending and freeing are therefore
 * separate steps, EndRun and Restart.
 */
#include "app/Application.h"

#include "app/AppTags.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "contracts/GameSheets.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/commands/CommandBase.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/threading/UserThread.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/UiTags.h"

namespace vallowyn {
namespace {

struct CurrentApplication {
    Application* Instance = nullptr;
};

} // namespace

// The engine is built before the options are stored, since the members are declared in that order;
// it takes the packs and the decoder out of the options, so don't read those two from _options
// later.
Application::Application(ApplicationOptions options)
    : _engine(std::move(options.Packs), std::move(options.Decoder)), _options(std::move(options)) {
    Process::Get<CurrentApplication>().Instance = this;
    ViewInit::Initialize();
    RegisterUiTags(_engine.GetTemplates().Components());
    RegisterAppTags(_engine.GetTemplates().Components());

    ServerContext& context = ServerContext::Instance();
    context.ReloadRequested.Subscribe(_listeners, [this] { RestartAtEndOfFrame(); });
    context.QuitRequested.Subscribe(_listeners, [this] {
        EndRun();
        _isQuitRequested = true;
    });

    _engine.GetSceneLoader().Load(_options.FirstScene);
}

Application::~Application() {
    // Listeners go first, so that no reload, quit or pending restart can call into an application
    // that is being torn down.
    _listeners.EndScope();
    EndRun();
    // Scene objects go while the services still exist, because their own clean-up may use them, as
    // a tile does to unregister its animal.
    _engine.GetScene().DestroyAll();
    _run.reset();
    ServiceLocator::Clear();
    ServiceContainer::Application().Clear();
    if (Current() == this) Process::Get<CurrentApplication>().Instance = nullptr;
}

Application* Application::Current() {
    return Process::Get<CurrentApplication>().Instance;
}

Run* Application::BeginRun() {
    if (!_options.Outside) return nullptr;
    if (_run) throw std::logic_error("A run begins only once the last one is gone");
    _run = std::make_unique<Run>(*_options.Outside, GameSheets());
    ++_runsBegun;
    return _run.get();
}

bool Application::IsShowingIsland() const {
    const auto* scenes = Resolve<ISceneFlow>();
    auto* contexts = ServiceLocator::Get<IGameContextManager>();
    // The context's name is tested before the context is fetched, so that nothing is fetched
    // before one is chosen.
    if (!_run || !scenes || !contexts || contexts->CurrentContext().empty()) return false;
    const auto& definition = contexts->GetCurrentContext().Definition();
    return definition && scenes->IsActiveScene(definition->Scene);
}

void Application::BeginQuitting() {
    _engine.Quitting.Raise();
}

bool Application::IsSavingBeforeQuit() const {
    const auto* cache = ServiceLocator::Get<IUserDataCache>();
    return cache && cache->IsPersisting();
}

std::optional<std::string> Application::LastSaveProblem() const {
    const auto* cache = ServiceLocator::Get<IUserDataCache>();
    if (!cache) return std::nullopt;
    // A save under way is reported ahead of the result of an earlier one.
    if (cache->IsPersisting()) return "The last save did not finish in time.";
    return cache->LastSaveProblem();
}

// Whatever the run was doing stops here; its objects are freed later, off the stack that asked for this.
void Application::EndRun() {
    CommandBase::EndAllRunning();
    // The run stays in _run, ended but not freed, so BeginRun keeps throwing until Restart has
    // moved it out.
    if (_run) _run->EndScope();
}

void Application::RestartAtEndOfFrame() {
    EndRun();
    // A second request in the same frame still ends what has started since the first, but doesn't
    // queue a second restart.
    if (_isRestartPending) return;
    _isRestartPending = true;
    _pendingRestart = FrameLoop::Current().On(FramePhase::EndOfFrame).Subscribe(_listeners, [this] { Restart(); });
}

void Application::Restart() {
    // The subscription would otherwise fire at the end of every later frame.
    _pendingRestart.Cancel();
    _isRestartPending = false;
    // What started in the rest of the frame that asked for the restart, such as the chain of a loading scene that
    // opened just then, belongs to the run that ends here: it must not run on without that run's services.
    CommandBase::EndAllRunning();
    _engine.GetSceneLoader().CancelLoads();
    _engine.GetScene().DestroyAll();
    ServiceLocator::Clear();
    ServiceContainer::Application().Clear();
    // Moving the run out leaves _run empty at once, so the loading scene can begin a new one while
    // the frame loop still holds the old.
    FrameLoop::Current().FreeAtEndOfFrame(std::shared_ptr<Run>(std::move(_run)));
    _engine.GetSceneLoader().Load("Loading");
}

} // namespace vallowyn
