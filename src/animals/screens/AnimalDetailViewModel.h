#pragma once

#include <memory>
#include <string>

#include "contracts/animals/AnimalModel.h"
#include "contracts/island/NodeModel.h"
#include "contracts/ui/IActiveControl.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IContextualPlayerService;
class IForms;
class IGameTimeService;
class ILocalizationService;
class IPlantableService;
class ITaskChainService;

// The island's small panel about the animal of a selected node: its name and level, the plant it looks after, whether
// it is asleep and until when, and the ways to its card and to its task. It shows one animal at a time, and follows
// only that one.
class AnimalDetailViewModel final : public UiViewModel, public IActiveControl {
public:
    // Where the task that the task button opens comes from.
    VALLOWYN_NESTED_ENUM(TaskSource, None, TaskChain);

    struct Data {
        std::shared_ptr<NodeModel> Node;
        std::shared_ptr<vallowyn::AnimalModel> AnimalModel;
    };

    static void Describe(Fields<AnimalDetailViewModel>& fields);

    void Set(const Data& data);
    void SetActive(bool active) override { IsActive.Set(active); }
    void SetSelected(bool selected) { IsActive.Set(selected); }
    void AnimalDetailsCTA();
    void ViewTaskCTA();

    void SetPlantableName(const vallowyn::AnimalModel& animalModel);
    void SetSleepingState(AnimalVisualStatus status);
    void UpdateTaskDetails(const std::string& animalDefinitionId);

    StringProperty AnimalTitle;
    BoolProperty IsActive{false};
    BoolProperty HasActiveTask;
    BoolProperty IsSleeping;
    BoolProperty IsDayAnimal;
    StringProperty SleepText;
    StringProperty DayNightTimer;
    StringProperty AnimalLevel;
    StringProperty PlantableTypeIcon;
    StringProperty PlantableTypeIconBorder;
    StringProperty PlantableTypeFontColor;
    StringProperty PlantableName;
    ViewProperty<DayNightCyclePresence> AnimalPresence;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    ITaskChainService* _taskChainService = nullptr;
    IPlantableService* _plantableService = nullptr;
    IForms* _forms = nullptr;
    ILocalizationService* _localizationService = nullptr;
    IGameTimeService* _gameTimeService = nullptr;
    IContextualPlayerService* _playerService = nullptr;

    Data _data;
    TaskSource _taskSource = TaskSource::None;
    std::string _taskSourceId;
    // What follows the animal on show, and what follows the clock while it sleeps: each ends when it is replaced.
    SubscriptionGroup _shownAnimal{*this};
    SubscriptionGroup _cycleClock{*this};
};

} // namespace vallowyn
