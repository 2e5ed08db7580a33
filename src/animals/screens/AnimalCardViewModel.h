#pragma once

#include <functional>
#include <memory>

#include "contracts/animals/AnimalModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ILocalizationService;
class IMergeLookup;
class IPlantableService;

// One animal's tile in the collection: its picture, rarity, level and progress, and its new and level-up signs. It
// follows the animal's level, XP and availability while it is shown.
class AnimalCardViewModel final : public UiViewModel {
public:
    // What the collection hands to each card.
    struct Data {
        std::shared_ptr<vallowyn::AnimalModel> AnimalModel;
        bool CanAnimalLevelUp = false; // as it was when the collection built its lists
        std::function<void(const std::shared_ptr<vallowyn::AnimalModel>&)> OnCardClickAction;
    };

    static void Describe(Fields<AnimalCardViewModel>& fields);

    void Set(const Data& data);
    void OnCardClick();

    void SetXP(const Data& data);
    void SetXP(const Data& data, int xp);
    void SetMergeObjectIcon();
    void UpdatePairedPlantable();

    ViewProperty<std::shared_ptr<vallowyn::AnimalModel>> TargetAnimalModel;
    StringProperty CardName;
    StringProperty AnimalIconPath;
    StringProperty DayNightIcon;
    StringProperty Level;
    StringProperty XpProgressText;
    StringProperty AnimalTypeIcon;
    StringProperty PlantableName;
    StringProperty MergeObjectIcon;
    IntProperty AnimalRarityIndex;
    FloatProperty XpProgressPercentage;
    BoolProperty ShowPlantable;
    BoolProperty CanLevelUp;
    BoolProperty ShowNewNotificationBadge;
    ViewProperty<AnimalAvailability> Status;

private:
    void Register(ServiceContainer& services) override;

    std::shared_ptr<vallowyn::AnimalModel> _model;
    std::function<void(const std::shared_ptr<vallowyn::AnimalModel>&)> _OnCardClickAction;
    Data _data;
    // The level that the data's level-up answer was given for; once the animal has moved on, it no longer holds.
    int _levelWhenBuilt = 0;
    // What follows the animal on show: it ends with the card, and starts afresh with every Set.
    SubscriptionGroup _compositeDisposable{*this};
    ILocalizationService* _localizationService = nullptr;
    IPlantableService* _plantableService = nullptr;
    IMergeLookup* _mergeService = nullptr;
};

} // namespace vallowyn
