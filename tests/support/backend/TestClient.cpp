/*
 * Builds one player's device against an in-process server and replaces its backend run by run. A
 * TestClient keeps what must outlast a run, such as the profile and the fakes, while each
 * BackendRun holds the backend parts and puts them in the global locator. The constructor
 * redirects the game's configuration before it makes the first run. After NewRun a caller logs in,
 * then loads a context, and only then has data to save.
 */
#include "support/backend/TestClient.h"

#include <stdexcept>

#include "contracts/backend/ServerContext.h"
#include "core/config/GameConfig.h"

namespace vallowyn {
namespace {

// Picks the journal entries whose "what" equals the name and returns their "values" in journal
// order; the list is empty if there are none.
std::vector<JsonValue> ValuesOfEvents(const Journal& journal, std::string_view name) {
    std::vector<JsonValue> events;
    for (const JsonValue& entry : journal.Entries()) {
        if (entry["what"] == JsonValue(name)) events.push_back(entry["values"]);
    }
    return events;
}

} // namespace

BackendRun::BackendRun(const Sdk& sdk, const StaticDataMappings& sheets, IDialog& dialog, ISceneFlow& sceneFlow)
    : Api(sdk.Http, sdk.Settings, &dialog), SheetGetter(sdk.Http, &dialog), Metrics(Api), Backend(sdk),
      SheetManager(sdk, sheets), Cache(Api, sdk.Settings, &dialog),
      Contexts(Api, SheetManager, Cache, Data, sceneFlow, sdk.Settings) {
    // Adopted parts end with the run's scope. Data is left out: it is only registered below and
    // handed to Contexts.
    for (Scope* part :
         std::initializer_list<Scope*>{&Api, &SheetGetter, &Metrics, &Backend, &SheetManager, &Cache, &Contexts}) {
        Adopt(*part);
    }
    ServiceLocator::Register<ISceneFlow>(sceneFlow);
    ServiceLocator::Register<IServerAPI>(Api);
    ServiceLocator::Register<StaticDataAPI>(SheetGetter);
    ServiceLocator::Register<IMetricsAPI>(Metrics);
    ServiceLocator::Register<StaticDataManager>(SheetManager);
    ServiceLocator::Register<StaticData>(Data);
    ServiceLocator::Register<IUserDataCache>(Cache);
    ServiceLocator::Register<IGameContextManager>(Contexts);
}

TestClient::TestClient(server::Server& server, const StaticDataMappings& sheets) : Http(server), _sheets(sheets) {
    GameConfig config = GameConfig::Get();
    config.PointAtServer(InProcessHttp::ServerUrl);
    GameConfig::Use(config);

    ServerContext::Instance().QuitRequested.Subscribe(*this, [this] { ++TimesQuit; });
    ServerContext::Instance().ReloadRequested.Subscribe(*this, [this] { ++TimesReloaded; });
    NewRun();
}

TestClient::~TestClient() {
    EndScope();
}

void TestClient::EndRun() {
    // Commands end while the run still exists, since they may be using it. The locator and
    // container are emptied last, so nothing can look up a part of the old run.
    CommandBase::EndAllRunning();
    _run.reset();
    ServiceLocator::Clear();
    ServiceContainer::Application().Clear();
}

void TestClient::NewRun() {
    EndRun();
    _run = std::make_unique<BackendRun>(Outside, _sheets, Dialog, Scenes);
    Adopt(*_run);

    ServiceLocator::Register<IForms>(Forms);
    ServiceContainer& container = ServiceContainer::Application();
    container.Register<IDialog>(Dialog);
    container.Register<ISceneFlow>(Scenes);
    container.Register<IForms>(Forms);
}

Task<> TestClient::LogIn() {
    // The sign-in has to succeed before the contexts log in; either one answering false ends the
    // test with an exception.
    if (!co_await Run().Backend.Init()) throw std::runtime_error("The sign-in failed");
    if (!co_await Run().Contexts.Init()) throw std::runtime_error("The login failed");
}

Task<bool> TestClient::LoadContext(const std::string& context) {
    Run().Contexts.SetContext(context, {});
    return Run().Contexts.LoadDataWithContext();
}

Task<bool> TestClient::Save() {
    // Turns the two callbacks into one task. Each callback holds its own copy of the source, so it
    // can still answer after this method has returned; the error's text is dropped.
    const TaskSource<bool> saved;
    Run().Cache.Persist([saved] { saved.SetResult(true); }, [saved](const std::string&) { saved.SetResult(false); },
                        /*force=*/true);
    return saved.GetTask();
}

std::vector<JsonValue> TestClient::TelemetryEvents(std::string_view name) const {
    return ValuesOfEvents(Local.Analytics.Records(), name);
}

std::vector<JsonValue> TestClient::AttributionEvents(std::string_view name) const {
    return ValuesOfEvents(Local.Attribution.Records(), name);
}

} // namespace vallowyn
