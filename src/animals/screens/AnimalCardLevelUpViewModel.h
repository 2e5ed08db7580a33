#pragma once

#include <memory>

#include "animals/screens/AnimalAbilityViewModels.h"
#include "contracts/animals/AnimalFormStates.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IAnimalService;
class ILocalizationService;
class IMergeLookup;
class IPlantableService;

// Celebrates a level-up over a swipe that covers the screen: the animal's card at its new level, and the abilities of
// that level, each that grew or is new turning from its old value into the new one.
class AnimalCardLevelUpViewModel final : public UiViewModelWith<AnimalCardLevelUpState> {
public:
    using State = AnimalCardLevelUpState;

    static constexpr double ShowDelaySeconds = 0.25;

    static void Describe(Fields<AnimalCardLevelUpViewModel>& fields);

    void SetUpAbilities(const vallowyn::AnimalModel& model);
    void SetUpPlantableName(const vallowyn::AnimalModel& model);
    void SetUpXP(const vallowyn::AnimalModel& model);
    std::optional<AnimalAbilityViewModel::Data> CreateMergeObjectAbility(const vallowyn::AnimalModel& model) const;
    void SetFormVisible();

    StringProperty AnimalName;
    StringProperty AnimalIcon;
    ViewModelList<AnimalAbilityViewModel> Abilities;
    BoolProperty ReadyToShow{false};
    ViewProperty<std::shared_ptr<vallowyn::AnimalModel>> AnimalModel;
    ViewProperty<AnimalAvailability> Status;
    StringProperty Level;
    StringProperty XpProgressText;
    FloatProperty XpProgressPercentage;
    StringProperty PlantableName;
    StringProperty AnimalType;
    BoolProperty CanLevelUp{false};
    BoolProperty ShowNewNotificationBadge{false};
    BoolProperty ShowPlantable{false};
    StringProperty UnlockLevel;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    ILocalizationService* _localizationService = nullptr;
    IAnimalService* _animalService = nullptr;
    IPlantableService* _plantableService = nullptr;
    IMergeLookup* _mergeService = nullptr;
};

// The level-up form's view, which leaves at once: the swipe behind it is what goes out slowly.
class AnimalCardLevelUpForm final : public View<AnimalCardLevelUpViewModel> {
public:
    void Remove() override { Object().Destroy(); }
};

} // namespace vallowyn
