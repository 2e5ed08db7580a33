#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/contexts/GameContextManager.h"
#include "backend/hosted/BackendManager.h"
#include "backend/save/UserDataCache.h"
#include "backend/server/GuidProvider.h"
#include "backend/server/MetricsAPI.h"
#include "backend/server/ServerAPI.h"
#include "backend/staticdata/StaticDataAPI.h"
#include "backend/staticdata/StaticDataManager.h"
#include "contracts/backend/IDynamicLinkAPI.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "core/staticdata/StaticDataMappings.h"
#include "core/telemetry/Telemetry.h"
#include "harness/InProcessHttp.h"
#include "sdk/local/LocalBackend.h"
#include "sdk/local/LocalServices.h"
#include "support/backend/FakeScreens.h"

namespace vallowyn {

// The backend's share of one run, in the locator as the game's start-up puts it there. Services that the run adopts
// end with it.
class BackendRun final : public Scope {
public:
    BackendRun(const Sdk& sdk, const StaticDataMappings& sheets, IDialog& dialog, ISceneFlow& sceneFlow);
    ~BackendRun() override { EndScope(); }

    // These three are there once the player is signed in.
    TelemetryAPI& Telemetry() { return *Backend.Telemetry(); }
    IRealtimeDatabaseAPI& Database() { return *Backend.Database(); }
    IDynamicLinkAPI& Links() { return *Backend.DynamicLinks(); }

    ServerAPI Api;
    StaticDataAPI SheetGetter;
    MetricsAPI Metrics;
    BackendManager Backend;
    StaticDataManager SheetManager;
    StaticData Data;
    UserDataCache Cache;
    GameContextManager Contexts;
};

// One player's device, in the current Process: its profile and stand-ins, which last, and the present run.
class TestClient final : public Scope {
public:
    TestClient(server::Server& server, const StaticDataMappings& sheets);
    ~TestClient() override;

    // Ends the present run, without saving, and begins one in which nobody is signed in yet.
    void NewRun();
    void EndRun();
    BackendRun& Run() { return *_run; }

    // Signs in and logs in, after which the services can be made. Fails if either does.
    Task<> LogIn();

    // Loads the context's static data and save into the services. It does not save the context that it leaves.
    Task<bool> LoadContext(const std::string& context = IGameContextManager::DefaultContext);

    // A forced save, which answers whether the server took it.
    Task<bool> Save();

    // The parameters of each event of that name so far.
    std::vector<JsonValue> TelemetryEvents(std::string_view name) const;
    std::vector<JsonValue> AttributionEvents(std::string_view name) const;

    Profile Files;
    InProcessHttp Http;
    LocalBackend Hosted{Http, InProcessHttp::ServerUrl};
    LocalServices Local{Files};
    Sdk Outside = Local.Bundle(Http, Hosted);
    GuidProvider Ids{Random(1)};

    // These three are also in the service container, and the last two in the locator.
    FakeDialog Dialog;
    FakeSceneFlow Scenes;
    FakeForms Forms;

    int TimesQuit = 0;
    int TimesReloaded = 0;

private:
    const StaticDataMappings& _sheets;
    std::unique_ptr<BackendRun> _run;
};

} // namespace vallowyn
