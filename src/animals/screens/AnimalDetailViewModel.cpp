/*
 * Fills the panel's bound properties from one animal model and keeps them current through
 * subscriptions. Register collects the services and Initialize hides the panel; after that, Set is
 * the entry point, which drops everything tied to the previous animal and subscribes to the new
 * one. Level, visual status and active task then drive the texts, the sleep section and the
 * panel's visibility. A second group of subscriptions follows the day and night clock, and lives
 * only while the animal sleeps. The two button commands open forms from the data that Set has
 * stored.
 */
#include "animals/screens/AnimalDetailViewModel.h"

#include <cmath>
#include <cstdint>

#include "base/text/Strings.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

// Pairs each name with the member behind it. The names are plain strings, so the compiler does not
// notice when one no longer matches its use elsewhere.
void AnimalDetailViewModel::Describe(Fields<AnimalDetailViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("AnimalTitle", &AnimalDetailViewModel::AnimalTitle)
        .Property("IsActive", &AnimalDetailViewModel::IsActive)
        .Property("HasActiveTask", &AnimalDetailViewModel::HasActiveTask)
        .Property("IsSleeping", &AnimalDetailViewModel::IsSleeping)
        .Property("IsDayAnimal", &AnimalDetailViewModel::IsDayAnimal)
        .Property("SleepText", &AnimalDetailViewModel::SleepText)
        .Property("DayNightTimer", &AnimalDetailViewModel::DayNightTimer)
        .Property("AnimalLevel", &AnimalDetailViewModel::AnimalLevel)
        .Property("PlantableTypeIcon", &AnimalDetailViewModel::PlantableTypeIcon)
        .Property("PlantableTypeIconBorder", &AnimalDetailViewModel::PlantableTypeIconBorder)
        .Property("PlantableTypeFontColor", &AnimalDetailViewModel::PlantableTypeFontColor)
        .Property("PlantableName", &AnimalDetailViewModel::PlantableName)
        .Property("AnimalPresence", &AnimalDetailViewModel::AnimalPresence)
        .Command("AnimalDetailsCTA", &AnimalDetailViewModel::AnimalDetailsCTA)
        .Command("ViewTaskCTA", &AnimalDetailViewModel::ViewTaskCTA);
}

void AnimalDetailViewModel::Register(ServiceContainer& services) {
    _taskChainService = &services.Require<ITaskChainService>();
    _plantableService = &services.Require<IPlantableService>();
    // Forms are the one optional service here, so both button commands test the pointer before
    // using it.
    _forms = services.Resolve<IForms>();
    _localizationService = &services.Require<ILocalizationService>();
    _gameTimeService = &services.Require<IGameTimeService>();
    _playerService = &services.Require<IContextualPlayerService>();
}

void AnimalDetailViewModel::Initialize(const UserReadGuard&) {
    IsActive.Set(false);
}

// The old subscriptions go first; otherwise the previous animal's level or status would keep
// writing into the properties of the new one. _data is stored before subscribing, because
// SetSleepingState reads it as soon as the status is reported.
void AnimalDetailViewModel::Set(const Data& data) {
    _data = data;
    _shownAnimal.Clear();
    _cycleClock.Clear();
    _taskSource = TaskSource::None;
    _taskSourceId.clear();
    if (!data.AnimalModel) return;
    const AnimalModel& animal = *data.AnimalModel;

    // Two lookups: the inner one translates the animal's name, the outer one places it in the
    // title's text.
    AnimalTitle.Set(
        _localizationService->Get("LOC_ANIMALDETAIL_TITLE", _localizationService->Get(animal.Definition->Name)));
    SetPlantableName(animal);
    // Subscribing also reports the present level, so the text is filled without a separate first
    // call.
    animal.Level.Subscribe(_shownAnimal, [this](int level) {
        AnimalLevel.Set(_localizationService->Get("LOC_ANIMALDETAIL_LEVEL", std::to_string(level)));
    });
    animal.VisualStatus.Subscribe(_shownAnimal, [this](AnimalVisualStatus status) { SetSleepingState(status); });
    UpdateTaskDetails(animal.DefinitionId);
}

// Goes from the animal to its plant and from the plant to its biome. The biome is optional:
// without one, the name is still set and the icon, border and colour are left alone.
void AnimalDetailViewModel::SetPlantableName(const AnimalModel& animalModel) {
    const auto plantable = _plantableService->GetPlantableDefinitionByCompanionAnimalId(animalModel.DefinitionId);
    if (plantable.HasError() || !plantable.Response) return;
    if (const auto biome = _plantableService->GetPlantableBiomeDefinition(plantable.Response->Id)) {
        PlantableTypeIcon.Set(biome->Icon);
        PlantableTypeIconBorder.Set(biome->BackgroundBorder);
        PlantableTypeFontColor.Set(biome->FontColor);
    }
    PlantableName.Set(_localizationService->Get(plantable.Response->Name));
}

void AnimalDetailViewModel::SetSleepingState(AnimalVisualStatus status) {
    IsSleeping.Set(status == AnimalVisualStatus::Sleeping);
    // Runs on every status report, so the clock is dropped before it may be followed again.
    // Without this, each return to sleep would add another subscription, and an awake animal would
    // still update the timer.
    _cycleClock.Clear();
    if (status != AnimalVisualStatus::Sleeping) return;

    // Fractions of a second are cut off, not rounded: 3599.9 is shown as 3599 seconds.
    _playerService->GetPlayer()->RemainingTimeToNextCycleInSeconds.Subscribe(_cycleClock, [this](float seconds) {
        DayNightTimer.Set(
            TimeHelper::GetTimeRemainingStringHours(static_cast<std::int64_t>(std::trunc(seconds)), true));
    });
    const DayNightCyclePresence presence = _data.AnimalModel->Definition->Presence;
    AnimalPresence.Set(presence);
    IsDayAnimal.Set(presence == DayNightCyclePresence::Day);
    // The message names the cycle that comes next, not the present one: during the night the word
    // is the one for day. It is put in lower case before it goes into the sentence.
    const std::string word = _localizationService->Get(_gameTimeService->NextCycle() == DayNightCyclePresence::Day
                                                           ? "LOC_DAYNIGHTPRESENCE_DAY"
                                                           : "LOC_DAYNIGHTPRESENCE_NIGHT");
    SleepText.Set(_localizationService->Get("LOC_ANIMALDETAIL_SLEEPMESSAGE", ToLower(word)));
}

// Only the first chain is followed, even if the animal has several. Without a chain the panel's
// visibility is left as it was.
void AnimalDetailViewModel::UpdateTaskDetails(const std::string& animalDefinitionId) {
    const auto chains = _taskChainService->GetActiveAnimalTaskChains(animalDefinitionId);
    HasActiveTask.Set(!chains.empty());
    if (chains.empty()) return;

    _taskSource = TaskSource::TaskChain;
    // Kept for ViewTaskCTA, which opens the details by this id and does not ask the service again.
    _taskSourceId = chains.front()->Id;
    // The island shows this panel only for an animal with nothing to do, so it steps aside while a task is there.
    chains.front()->ActiveTask.Subscribe(
        _shownAnimal, [this](const std::shared_ptr<TaskDefinition>& task) { IsActive.Set(task == nullptr); });
}

void AnimalDetailViewModel::AnimalDetailsCTA() {
    if (!_data.AnimalModel || !_forms) return;
    // Availability is read at the click, so the card opens as soon as the animal stops being
    // unavailable, without another Set.
    if (_data.AnimalModel->Availability.Value() == AnimalAvailability::Unavailable) return;
    _forms->Open(FormType::AnimalCardDetailsForm, AnimalCardDetailsState{.AnimalModel = _data.AnimalModel});
}

// The button follows HasActiveTask, which tells whether a chain exists and not whether the panel
// is showing.
void AnimalDetailViewModel::ViewTaskCTA() {
    if (!HasActiveTask.Value() || !_forms) return;
    _forms->Open(FormType::TaskBarItemDetailForm, TaskBarItemDetailState{.Id = _taskSourceId});
}

} // namespace vallowyn
