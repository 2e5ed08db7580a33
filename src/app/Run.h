#pragma once

#include <memory>

#include "backend/contexts/GameContextManager.h"
#include "backend/hosted/BackendManager.h"
#include "backend/save/SaveNotices.h"
#include "backend/save/UserDataCache.h"
#include "backend/server/MetricsAPI.h"
#include "backend/server/ServerAPI.h"
#include "backend/staticdata/StaticDataAPI.h"
#include "backend/staticdata/StaticDataManager.h"
#include "backend/telemetry/PerformanceMonitor.h"
#include "base/async/Scope.h"
#include "core/lookup/LocalizationService.h"
#include "core/staticdata/StaticDataMappings.h"
#include "engine/content/AddressableContent.h"
#include "sdk/Sdk.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/shell/PopUps.h"
#include "ui/shell/ResourceLoader.h"
#include "ui/shell/SimulationSheetPopUp.h"

namespace vallowyn {

class ISceneFlow;
class Services;

// Everything of one pass through the loading scene: the backend that the start-up brings up step by step, and then
// every service. The parts hold each other by plain reference, so they end together and are freed newest first.
//
// Each step of the start-up makes its own parts; a part that is not there yet is null.
class Run final : public Scope {
public:
    Run(const Sdk& outside, const StaticDataMappings& sheets);
    ~Run() override;

    // Made when the loading scene starts, and put into the locator. The dialog is the one of every start-up failure.
    // The stand-ins of the outside services ask their questions on this run's pop-ups until it ends.
    IDialog& MakeServerClients(IPopUps& popUps, ISceneFlow& sceneFlow);
    // Made by the sign-in step; it puts itself into the locator.
    BackendManager& MakeBackend();
    // Made by the login step, and put into the locator.
    GameContextManager& MakeContexts(ISceneFlow& sceneFlow);
    // Made once the player has logged in.
    Services& MakeServices();
    // Reports the frame rate and memory for the rest of the run.
    void MakePerformanceMonitor();
    // The loaders of content that the screens of this run use.
    void MakeContentLoaders(Engine& engine);

    const Sdk Outside;
    const StaticDataMappings& Sheets;

    std::unique_ptr<GenericDialog> Dialog;
    std::unique_ptr<SaveRepairWatch> RepairWatch;
    std::unique_ptr<SimulationSheetPopUps> SimulationSheet;
    std::unique_ptr<ServerAPI> Api;
    std::unique_ptr<StaticDataAPI> SheetGetter;
    std::unique_ptr<MetricsAPI> Metrics;
    std::unique_ptr<BackendManager> Backend;
    std::unique_ptr<StaticDataManager> SheetManager;
    std::unique_ptr<StaticData> Data;
    std::unique_ptr<UserDataCache> Cache;
    std::unique_ptr<GameContextManager> Contexts;
    std::unique_ptr<Services> Game;
    std::unique_ptr<PerformanceMonitor> Monitor;
    std::unique_ptr<InstalledContent> Content;
    std::unique_ptr<AddressableContentResolver> Resolver;
    std::unique_ptr<ResourceLoader> Loader;
    // The texts of a failure that comes before the services.
    std::unique_ptr<LocalizationService> FallbackTexts;

private:
    template <class Part>
    Part& Keep(std::unique_ptr<Part>& slot, std::unique_ptr<Part> part);
};

} // namespace vallowyn
