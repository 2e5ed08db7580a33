/*
 * Holds the bindable state of the detail card beside the steps that compute it. The SetUp and Set
 * methods write the properties from the model and the services, and some read what another has
 * written, so their order matters; the commands act on the same state. The services are borrowed
 * pointers, which Register has to fill before Initialize uses them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animals/screens/AnimalAbilityViewModels.h"
#include "contracts/animals/AnimalFormStates.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IAnimalService;
class ITaskChainService;
class IAudioProducer;
class IForms;
class ILocalizationService;
class IMergeLookup;
class IPermissionService;
class IPlantableService;
class ISharedContextUtil;

// One animal in full: its card, name, rarity, description, presence, level and progress, what its next level costs
// against the player's balance, the abilities it has and what the next level brings, and the level-up button.
class AnimalCardDetailsViewModel final : public UiViewModelWith<AnimalCardDetailsState> {
public:
    using State = AnimalCardDetailsState;

    // Compared with the current level, inclusive: at level 5 the new tasks item can still appear,
    // at level 6 no more.
    static constexpr int AnimalsHaveNewTasksTillLevel = 5;
    static constexpr const char* MenuAppearAudioPath = "MenuAppear";

    static void Describe(Fields<AnimalCardDetailsViewModel>& fields);

    void LevelUpButtonClick();
    void NavigateToStore();
    void TopUpForLevelUp();

    void SetUpPlantableName(const vallowyn::AnimalModel& model);
    void SetUpAbilities(const vallowyn::AnimalModel& model);
    void SetXp();
    void SetLevelUpButtonState();
    // Not const, unlike the two creators below, as it also sets MergeObjectIcon when the animal
    // gives an object.
    std::optional<AnimalAbilityViewModel::Data> CreateMergeObjectAbility(const vallowyn::AnimalModel& model);
    AnimalAbilityViewModel::Data CreatePlantableAutoReviveAbility(const vallowyn::AnimalModel& model) const;
    AnimalAbilityItemViewModel::Data CreateNewTasksNextLevelItem(bool isReadyToLevelUp) const;
    static std::string GetEfficiencyValueString(const AnimalAbility& ability);

    // The member hides the type of the same name inside the class, which is why the signatures
    // write vallowyn::AnimalModel. SetXp and SetLevelUpButtonState dereference it, so it has to be
    // set first.
    ViewProperty<std::shared_ptr<vallowyn::AnimalModel>> AnimalModel;
    BoolProperty CanLevelUp;
    BoolProperty ShowNewNotificationBadge{false};
    ViewProperty<AnimalAvailability> Status;
    StringProperty LevelValue;
    StringProperty XpProgressText;
    // A fraction, not a number out of a hundred: 15 of 40 XP gives 0.375. It is not capped, so 50
    // of 40 gives 1.25.
    FloatProperty XpProgressPercentage;
    StringProperty UnlockLevel;
    BoolProperty ShowPlantable{false};
    StringProperty PlantableName;
    StringProperty AnimalName;
    StringProperty AnimalCardIcon;
    IntProperty AnimalRarityIndex;
    StringProperty RarityText;
    StringProperty LevelText;
    StringProperty NextLevelText;
    StringProperty AnimalCurrencyIcon;
    StringProperty AnimalCurrencyBalance;
    StringProperty AnimalCurrencyFontColor;
    BoolProperty CanBePurchased;
    StringProperty MergeObjectIcon;
    ViewModelList<AnimalAbilityViewModel> Abilities;
    ViewModelList<AnimalAbilityItemViewModel> NextLevelAbilities;
    IntProperty AnimalDayNightActiveTimeIndex;
    StringProperty AnimalDayNightActiveTimeText;
    // Holds a text key for the plain and the ready state, but a finished, translated line at the
    // highest level.
    StringProperty AnimalStateText;
    StringProperty AnimalLevelUpProgressText;
    StringProperty AnimalLevelUpProgressFontColor;
    BoolProperty IsXpAndCoinsEnoughForLevelUp;
    BoolProperty MaxLevel;
    StringProperty LevelUpAdditionalCost;
    StringProperty LevelUpAdditionalCostFontColor;
    // The XP is there and only the currency is missing: the form offers to make up the difference in its place.
    BoolProperty IsShortOfCurrencyForLevelUp{false};
    // True does not mean that the animal can level up: with too little XP the button shows while
    // CanLevelUp is false.
    BoolProperty ShowLevelUpButton{false};
    StringProperty MissingCurrencyForLevelUp;
    StringProperty Description;
    BoolProperty HasPairedPlantable;
    StringProperty AnimalType;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    void SetUpCurrency();
    void SetUpUnlockLevel(const vallowyn::AnimalModel& model);
    int MissingCurrency(const vallowyn::AnimalModel& model) const;

    IAnimalService* _animalService = nullptr;
    const ITaskChainService* _tasks = nullptr; // absent where no tasks run, as in a check of the templates
    IForms* _forms = nullptr;
    IAudioProducer* _audioProducer = nullptr;
    ISharedContextUtil* _sharedContextUtil = nullptr;
    IPermissionService* _permissionService = nullptr;
    IPlantableService* _plantableService = nullptr;
    ILocalizationService* _localizationService = nullptr;
    IMergeLookup* _mergeService = nullptr;
    // Results of the last SetLevelUpButtonState, which leaves them alone at the highest level;
    // LevelUpButtonClick also refreshes the one for the currency.
    bool _enoughXpForLevelUp = false;
    bool _enoughCurrencyForLevelUp = false;
};

} // namespace vallowyn
