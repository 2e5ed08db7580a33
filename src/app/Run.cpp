/*
 * Builds the parts of one run in stages and frees them in an order that respects who refers to
 * whom. Each Make method stores its parts through Keep, and most of the backend's parts are also
 * put in the service locator for the rest of the game. The stages depend on each other:
 * MakeContexts needs the client from MakeServerClients, and MakePerformanceMonitor needs both
 * MakeBackend and MakeServices to have run. Destruction ends all adopted scopes first and then
 * frees users before what they use.
 */
#include "app/Run.h"

#include <stdexcept>

#include "app/Services.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

Run::Run(const Sdk& outside, const StaticDataMappings& sheets) : Outside(outside), Sheets(sheets) {}

Run::~Run() {
    // Everything ends before anything is freed: the services refer to the backend, and the backend to the clients.
    EndScope();
    if (Resolver) Resolver->Dispose();
    // The monitor goes before Game, because its callback holds a reference to the player service
    // there. Likewise Contexts goes before the cache, data and sheets it was given, and Dialog
    // goes last because the clients point to it. Put a new part ahead of everything it refers to.
    Monitor.reset();
    FallbackTexts.reset();
    Loader.reset();
    Resolver.reset();
    Content.reset();
    Game.reset();
    Contexts.reset();
    Cache.reset();
    Data.reset();
    SheetManager.reset();
    Backend.reset();
    Metrics.reset();
    SheetGetter.reset();
    Api.reset();
    SimulationSheet.reset();
    RepairWatch.reset();
    Dialog.reset();
}

// Stores a part in its slot and returns a reference that holds for as long as the run keeps it. A
// part that is itself a Scope is adopted, so ending the run ends it too; for other types that step
// is compiled out. Filling a slot twice throws, since replacing a part would leave dangling
// references in those built on it.
template <class Part>
Part& Run::Keep(std::unique_ptr<Part>& slot, std::unique_ptr<Part> part) {
    if (slot) throw std::logic_error("A run makes each of its parts once");
    slot = std::move(part);
    if constexpr (std::derived_from<Part, Scope>) Adopt(*slot);
    return *slot;
}

IDialog& Run::MakeServerClients(IPopUps& popUps, ISceneFlow& sceneFlow) {
    // The dialog comes first because the repair watch and the clients below take it.
    IDialog& dialog = Keep(Dialog, std::make_unique<GenericDialog>(popUps));
    Keep(RepairWatch, std::make_unique<SaveRepairWatch>(Outside.SaveStore, dialog));
    SimulationSheetPopUps& sheet = Keep(SimulationSheet, std::make_unique<SimulationSheetPopUps>(popUps));
    // The same sheet fills both roles that Attach asks for.
    if (Outside.Simulations) Outside.Simulations->Attach(sheet, sheet);
    ServerAPI& api = Keep(Api, std::make_unique<ServerAPI>(Outside.Http, Outside.Settings, &dialog));
    Keep(SheetGetter, std::make_unique<StaticDataAPI>(Outside.Http, &dialog));
    Keep(Metrics, std::make_unique<MetricsAPI>(api));

    ServiceLocator::Register<ISceneFlow>(sceneFlow);
    ServiceLocator::Register<IServerAPI>(api);
    ServiceLocator::Register<StaticDataAPI>(*SheetGetter);
    ServiceLocator::Register<IMetricsAPI>(*Metrics);
    if (Outside.SaveStore) ServiceLocator::Register<ISaveStore>(*Outside.SaveStore);
    return dialog;
}

BackendManager& Run::MakeBackend() {
    return Keep(Backend, std::make_unique<BackendManager>(Outside, BackendManager::DefaultMaxAuthRetries,
                                                          BackendManager::DefaultCoolDownMs));
}

GameContextManager& Run::MakeContexts(ISceneFlow& sceneFlow) {
    // Api also stands for the dialog used below: MakeServerClients makes the dialog before it, so
    // having the one means having the other.
    if (!Api) throw std::logic_error("The login needs the server's client");
    ServiceLocator::Register<StaticDataManager>(
        Keep(SheetManager, std::make_unique<StaticDataManager>(Outside, Sheets)));
    ServiceLocator::Register<StaticData>(Keep(Data, std::make_unique<StaticData>()));
    ServiceLocator::Register<IUserDataCache>(
        Keep(Cache, std::make_unique<UserDataCache>(*Api, Outside.Settings, Dialog.get())));
    GameContextManager& contexts =
        Keep(Contexts,
             std::make_unique<GameContextManager>(*Api, *SheetManager, *Cache, *Data, sceneFlow, Outside.Settings));
    ServiceLocator::Register<IGameContextManager>(contexts);
    return contexts;
}

void Run::MakeContentLoaders(Engine& engine) {
    Keep(Content, std::make_unique<InstalledContent>(engine));
    // The resolver refers to the installed content, so that is made first and, in the destructor,
    // freed after it.
    Keep(Resolver, std::make_unique<AddressableContentResolver>(*Content)).Initialize();
    Keep(Loader, std::make_unique<ResourceLoader>(engine));
}

void Run::MakePerformanceMonitor() {
    ISharedPlayerService& players = Game->SharedPlayer;
    // The callback looks up the player each time it is called, so a changed quality level is seen
    // without making a new monitor. A player must exist by the time it is called.
    Keep(Monitor, std::make_unique<PerformanceMonitor>(*Backend->Telemetry(), Outside.Device,
                                                       [&players] { return players.GetPlayer()->QualityLevel; }));
}

Services& Run::MakeServices() {
    return Keep(Game, std::make_unique<Services>(Outside));
}

} // namespace vallowyn
