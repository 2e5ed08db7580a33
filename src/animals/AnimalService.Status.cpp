// An animal goes from unavailable to available to collected, and the island shows it accordingly.

#include "animals/AnimalService.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// A forced display outranks the availability, so even an uncollected animal can be shown. Without
// one, an animal that is available but not yet collected stays hidden.
AnimalVisualStatus VisualStatusOf(const AnimalModel& animal) {
    switch (animal.AnimalForceDisplay) {
    case AnimalForceDisplay::ForceShowIdle: return AnimalVisualStatus::Idle;
    case AnimalForceDisplay::ForceShowSleeping: return AnimalVisualStatus::Sleeping;
    case AnimalForceDisplay::ForceHide: return AnimalVisualStatus::Hidden;
    case AnimalForceDisplay::None: break;
    }
    const bool isCollected = animal.Availability.Value() == AnimalAvailability::Collected;
    return isCollected ? AnimalVisualStatus::Idle : AnimalVisualStatus::Hidden;
}

} // namespace

// Works out what the availability ought to be and stores nothing. The condition comes first, so an
// animal with progress is unavailable while its condition fails and goes straight back to
// collected when it holds again.
AnimalAvailability AnimalService::DeriveAvailability(const AnimalModel& animal) const {
    if (!_conditions->MeetsConditions(animal.Definition->PlayerCondition)) return AnimalAvailability::Unavailable;
    // The level counts as well as the XP because a level-up may spend the last XP: level 2 with 0
    // XP is collected, while level 1 with 0 XP is merely available.
    const bool hasHadCards = animal.Level.Value() > 1 || animal.XP.Value() > 0;
    return hasHadCards ? AnimalAvailability::Collected : AnimalAvailability::Available;
}

// Brings the stored availability into line with the derived one and carries out what follows from
// the change.
AnimalService::AnimalResponse AnimalService::UpdateAnimalStatus(const std::string& definitionId) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    const AnimalAvailability oldState = animal->Availability.Value();
    const AnimalAvailability newState = DeriveAvailability(*animal);
    // Without a change there is no telemetry, no notification and no new mark, so GrantXP can call
    // this after any grant.
    if (newState == oldState) return Ok(animal);

    _telemetry.LogTelemetry(TagEvent::AnimalStatusUpdated,
                            {{"AnimalId", definitionId}, {"OldState", oldState}, {"NewState", newState}});
    // Has to come before WelcomeToIsland, which picks the visual status from the stored
    // availability.
    animal->Availability.Set(newState);
    // Becoming unavailable is logged but is no news for the player, so the animal is neither
    // marked as new nor announced.
    if (newState == AnimalAvailability::Unavailable) return Ok(animal);

    if (newState == AnimalAvailability::Collected) WelcomeToIsland(*animal);
    animal->IsNew = true;
    // Going from available to collected is no second discovery. An animal that goes from
    // unavailable straight to collected is discovered here as well.
    if (oldState == AnimalAvailability::Unavailable) {
        _discoveries->DiscoverContent(ContentDiscovery::ToRewardString(ContentDiscoveryType::Animal, definitionId),
                                      RewardContext::None);
    }
    // Published last, when the model already carries its new availability and the new mark.
    MessageBroker::Default().Publish(NewAnimalNotificationEvent{definitionId, oldState, newState});
    return Ok(animal);
}

// A collected animal tends its plantable, comes into view, and may be what a set piece or a task has waited for.
void AnimalService::WelcomeToIsland(const AnimalModel& animal) {
    _plantables->RecalculateAll();
    // Unless a display is forced, this turns the animal from hidden to idle, as its availability
    // is already set to collected.
    UpdateAnimalVisualStatus(animal.DefinitionId);
    _setPieces->Refresh();
    _tasks->RefreshAndStartTaskChains(TaskType::Intro);
}

// Lets in animals whose conditions have come true. Those that are already available or collected
// are passed over, so a condition that has lapsed is not noticed here.
void AnimalService::RefreshAnimals() {
    for (const auto& animal : _animals.Values()) {
        if (animal->Availability.Value() == AnimalAvailability::Unavailable) UpdateAnimalStatus(animal->DefinitionId);
    }
}

// Imposes a state without asking the condition or the progress. The next UpdateAnimalStatus or
// load derives it afresh: an animal set to collected at level 1 with 0 XP goes back to available
// if its condition holds.
AnimalService::AnimalResponse AnimalService::SetAnimalStatus(const std::string& definitionId,
                                                             AnimalAvailability newState, RewardContext context) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    const AnimalAvailability oldState = animal->Availability.Value();

    _telemetry.LogTelemetry(
        TagEvent::AnimalStatusUpdated,
        {{"AnimalId", definitionId}, {"OldState", oldState}, {"NewState", newState}, {"context", context}});
    animal->Availability.Set(newState);
    // Runs even if the animal was collected before, unlike the notification below, which needs a
    // real change.
    if (newState == AnimalAvailability::Collected) _plantables->RecalculateAll();

    if (newState != AnimalAvailability::Unavailable && newState != oldState) {
        animal->IsNew = true;
        MessageBroker::Default().Publish(NewAnimalNotificationEvent{definitionId, oldState, newState});
    }
    return Ok(animal);
}

// Recalculates the visual status from the forced display and the availability, so it has to be
// called after either of them changes.
AnimalService::AnimalResponse AnimalService::UpdateAnimalVisualStatus(const std::string& definitionId) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    animal->VisualStatus.Set(VisualStatusOf(*animal));
    return Ok(animal);
}

// Goes through the collected animals and leaves the visual status of the others as it is.
void AnimalService::RefreshAllAnimalVisualStatus() {
    for (const std::string& id : GetCollectedAnimalIds()) UpdateAnimalVisualStatus(id);
}

// There is no response to carry an error, so an unknown id is passed over in silence. Passing None
// hands the display back to the availability.
void AnimalService::SetAnimalForceDisplay(const std::string& definitionId, AnimalForceDisplay display) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return;
    // Has to be stored first, as the update below reads it from the model.
    animal->AnimalForceDisplay = display;
    UpdateAnimalVisualStatus(definitionId);
}

// Stores the level as given, without a check of its range. Setting the same level again still
// publishes and logs it.
AnimalService::AnimalResponse AnimalService::SetAnimalHomeLevel(const std::string& definitionId, int homeLevel,
                                                                RewardContext context) {
    const auto animal = _animals.ValueOr(definitionId);
    if (!animal) return Error(ErrorCodes::AnimalIdInvalid);
    // Read before the new level overwrites it, as the telemetry reports both.
    const int oldLevel = animal->AnimalHomeLevel.Value();

    animal->AnimalHomeLevel.Set(homeLevel);
    MessageBroker::Default().Publish(
        TagsReported(TagEvent::AnimalHomeStatusUpdated, {definitionId, std::to_string(homeLevel)}));
    _telemetry.LogTelemetry(
        TagEvent::AnimalHomeStatusUpdated,
        {{"AnimalId", definitionId}, {"OldState", oldLevel}, {"NewState", homeLevel}, {"context", context}});
    return Ok(animal);
}

} // namespace vallowyn
