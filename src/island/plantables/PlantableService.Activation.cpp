/*
 * Counts down the clicks that a new plantable needs before its generators run, and keeps their
 * pauses and locks in line with that count. UpdatePlantActivationProgress is the centre: a click
 * calls it with true, while a recalculation calls it with false to apply the present state again.
 * Having the companion animal ends the wait whatever the count says, and that animal's abilities
 * decide over the secondary generator.
 */
#include "island/plantables/PlantableService.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/IGeneratorService.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableServiceActivationLog("PlantableService");

} // namespace

// True while the plantable still waits for clicks, so it turns false once activation is done.
bool PlantableService::IsPlantActivationEnabled(const std::string& guid) const {
    const auto plantable = Find(guid);
    return plantable && !IsPlantablesCompanionAnimalCollected(plantable->DefinitionId) &&
           plantable->PlantActivationClicksRemaining.Value() > 0;
}

// Returns true for the click that ends the wait. From 2 remaining, one click leaves 1 and returns
// false, and the next leaves 0, unpauses the generators and returns true.
bool PlantableService::UpdatePlantActivationProgress(const std::string& guid, bool decrementRemainingClicks) {
    const auto plantable = Find(guid);
    if (!plantable) return false;

    ModelProperty<int>& clicks = plantable->PlantActivationClicksRemaining;
    if (decrementRemainingClicks) clicks.Set(clicks.Value() - 1);

    const bool isCollected = IsPlantablesCompanionAnimalCollected(plantable->DefinitionId);
    const int remaining = clicks.Value();
    const bool isWaiting = remaining > 0 && !isCollected;
    // The count has no floor, so the test for zero or more keeps a click that takes it to -1 from
    // reporting completion.
    const bool hasCompleted = decrementRemainingClicks && !isWaiting && remaining >= 0;

    // The count is sent after the decrement, so the last click reports 0. Mere refreshes and
    // plantables with their companion send nothing.
    if (decrementRemainingClicks && !isCollected) {
        _telemetry.LogTelemetry(TagEvent::PlantActivated,
                                {{"Guid", plantable->Guid},
                                 {"Id", plantable->DefinitionId},
                                 {"PlantActivationClicksRemaining", remaining},
                                 {"TotalPlantActivationClicksNeeded", plantable->TotalPlantActivationClicksNeeded}});
    }

    const Generators generators = GeneratorsOf(*plantable);
    for (const auto& generator : generators) {
        // Clicks alone never start a secondary generator; it follows the companion's abilities
        // instead.
        if (_generators->IsSecondaryGenerator(generator->Guid)) {
            UpdateSecondaryGenerator(*plantable, *generator);
        } else {
            _generators->SetPause(generator->Guid, isWaiting);
        }
    }

    if (hasCompleted) {
        // Ticks are reset after the pause is lifted, so each generator begins its run at the
        // moment of activation.
        for (const auto& generator : generators) _generators->ResetRemainingTicks(generator->Guid);
        MessageBroker::Default().Publish(ActivatedPlantableCountUpdated{});
    }
    return hasCompleted;
}

void PlantableService::UpdateSecondaryGenerator(const PlantableModel& plantable, GeneratorModel& secondary) {
    if (!CompanionUnlocksSecondaryGenerator(plantable.DefinitionId)) {
        _generators->SetPause(secondary.Guid, true);
        _generators->SetLock(secondary.Guid, true);
        return;
    }
    // One that already runs is left alone. Without this return, each recalculation would copy the
    // primary's ticks over its own progress.
    if (!secondary.IsLocked.Value() && !secondary.IsPaused.Value()) return;

    // It starts in step with the primary generator, so that both are ready together.
    for (const auto& generator : GeneratorsOf(plantable)) {
        if (_generators->IsPrimaryGenerator(generator->Guid))
            secondary.RemainingTick.Set(generator->RemainingTick.Value());
    }
    _generators->SetLock(secondary.Guid, false);
    _generators->SetPause(secondary.Guid, false);
}

bool PlantableService::CompanionUnlocksSecondaryGenerator(const std::string& definitionId) const {
    // This test has to come first, because the companion is dereferenced below without a check of
    // its own.
    if (!IsPlantablesCompanionAnimalCollected(definitionId)) return false;

    const auto companion = GetCompanionAnimal(definitionId);
    // Abilities are asked for at the companion's present level, so a level gained can change the
    // answer on the next recalculation.
    const auto abilities = _animals->GetAnimalAbilitiesAtLevel(companion->DefinitionId, companion->Level.Value());
    return std::ranges::count(abilities, AbilityType::UnlockSecondaryGenerator, &AnimalAbility::Type) > 0;
}

void PlantableService::FinishPlantActivation(const std::string& guid) {
    const auto plantable = Find(guid);
    if (!plantable) return;

    // Setting the count to 1 makes the call below the last click, 1 to 0, so pauses, tick resets
    // and the event take the normal path.
    plantable->PlantActivationClicksRemaining.Set(1);
    UpdatePlantActivationProgress(guid, true);
}

bool PlantableService::AreAllPlantablesActivated() const {
    return std::ranges::none_of(_persisted.Keys(), [this](const std::string& guid) {
        // A waiting plantable with runs ready to collect does not stand in the way. With no
        // plantables the answer is true.
        return IsPlantActivationEnabled(guid) && !IsYieldable(guid);
    });
}

void PlantableService::PauseAllGenerators(const std::string& guid, bool pause) {
    const auto generators = GeneratorsOfPersisted(guid);
    if (generators.HasError()) {
        PlantableServiceActivationLog.Warn(generators.ErrorCode);
        return;
    }
    for (const auto& generator : generators.Response) {
        // Generators that collect for themselves keep running whatever the caller asks.
        if (!generator->IsAutoCollect()) _generators->SetPause(generator->Guid, pause);
    }
}

} // namespace vallowyn
