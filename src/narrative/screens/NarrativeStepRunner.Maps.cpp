// Journeys that a story makes from the island's map to others and back, with the island's own data kept safe while
// away.

#include "narrative/screens/NarrativeStepRunner.h"

#include <utility>

#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "core/staticdata/GameContextDefinition.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

// The context of the island itself; the story may take the player from its map to others and back.
constexpr const char* MainContextKey = "Core";

} // namespace

bool NarrativeStepRunner::IsMainMap(const std::string& mapId) {
    if (_services.Contexts.CurrentContext() != MainContextKey) return false;
    const auto& context = _services.Contexts.GetCurrentContext().Definition();
    return context && context->MapId == mapId;
}

// While saving is stopped, the plants and generators make way for another map's, or come back from it. Saving waits
// for an upload under way to end first, so that none carries half of a change. An upload that never ends leaves the
// maps as they were, and saving goes on: the player's progress is not to be lost to one slow reply, nor to a journey
// that fails half way.
Task<> NarrativeStepRunner::HandleMapTransition(std::string mapId) {
    try {
        co_await _services.Saves.DisablePersistence(PersistStoppedBy::Narrative);
        if (IsMainMap(mapId))
            co_await ReturnToMainMap();
        else
            co_await LeaveMainMap();
    } catch (...) {
        _services.Saves.EnablePersistence(PersistStoppedBy::Narrative);
        throw;
    }
    _services.Saves.EnablePersistence(PersistStoppedBy::Narrative);
}

// The island's data wait in memory, and the save goes on holding them, so that no autosave while away overwrites the
// island with the other map. Leaving again while away keeps what the island held.
Task<> NarrativeStepRunner::LeaveMainMap() {
    IPlantableService& plantables = _services.Plantables;
    IGeneratorService& generators = _services.Generators;
    if (!_home || !_services.Saves.IsHeld(plantables)) {
        HomeMapData home;
        home.Plantables = plantables.GetDataForPersistence();
        home.TransientPlantables = plantables.GetTransientDataForPersistence();
        home.Generators = generators.GetDataForPersistence();
        home.TransientGenerators = generators.GetTransientDataForPersistence();
        _services.Saves.HoldSection(plantables, home.Plantables);
        _services.Saves.HoldSection(generators, home.Generators);
        _home = std::move(home);
    }
    co_await plantables.CreateDefaultUserData();
    co_await generators.CreateDefaultUserData();
}

// Back from another map, the island is as it was left. Without a journey to come back from, the island starts afresh:
// that is how a tutorial played on a map of its own hands the player their island. The island stays held until it is
// whole again, so that a return that fails half way can still be made.
//
// A change of context while away loads the island from the save, which has held it all along: then the island is home
// already, and what the player has done there since is theirs to keep.
Task<> NarrativeStepRunner::ReturnToMainMap() {
    IPlantableService& plantables = _services.Plantables;
    IGeneratorService& generators = _services.Generators;
    if (!_home) {
        co_await plantables.CreateDefaultUserData();
        co_await generators.CreateDefaultUserData();
        co_return;
    }
    if (!_services.Saves.IsHeld(plantables)) {
        _home.reset();
        co_return;
    }
    const HomeMapData home = *_home;
    co_await generators.LoadUserData(home.Generators);
    generators.LoadTransientCache(home.TransientGenerators);
    co_await plantables.LoadUserData(home.Plantables);
    plantables.LoadTransientCache(home.TransientPlantables);
    co_await plantables.Initialize();
    _services.Saves.ReleaseSection(plantables);
    _services.Saves.ReleaseSection(generators);
    _home.reset();
}

} // namespace vallowyn
