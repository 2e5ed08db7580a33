// The rows of the merge chain screen: one object of the chain, one place where it is had, one object that a spawner
// releases, and the card of a merge object that the player received.
#pragma once

#include <functional>
#include <string>

#include "contracts/island/GeneratorModel.h"
#include "contracts/merge/IMergeObjectSourceService.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/shell/TooltipRequests.h"

namespace vallowyn {

class IContentDiscoveryService;
class ILocalizationService;
class IMergeLookup;
class ITaskChainService;
class ITradeService;

// One object of a chain, hidden until it is discovered.
class MergeChainItemViewModel final : public ViewModelBase {
public:
    static constexpr const char* MissingIcon = "UI/R4 UI Assets/Icons/icon-biome-amazon";

    static void Describe(Fields<MergeChainItemViewModel>& fields);

    void Set(const GeneratorOutput& record);

    BoolProperty ShowGeneratorLevel;
    BoolProperty ShowBecomesArrow;
    BoolProperty ShowHiddenProductIcon;
    BoolProperty IsHidden;
    BoolProperty DisplayHint;
    BoolProperty DisplayTradeHint;
    StringProperty IconPath;
    StringProperty MergeItemLevel;
    StringProperty BecomesArrowColour;
    BoolProperty ReadyToShow;
    StringProperty TooltipTitle;
    StringProperty TooltipDescription;
    ViewProperty<vallowyn::TooltipType> TooltipType;
    StringProperty TooltipTypeData;

private:
    void Register(ServiceContainer& services) override;

    IMergeLookup* _merge = nullptr;
    ITaskChainService* _tasks = nullptr;
    ITradeService* _trades = nullptr;
    IContentDiscoveryService* _discovery = nullptr;
    ILocalizationService* _texts = nullptr;
};

// One place where the objects of the chain are had, with a button that leads there.
class MergeObjectSourceListItemViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string TooltipTitle;
        std::string TooltipDescription;
        std::string TooltipTypeData;
        std::string IconPath;
        ObtainableSource Source = ObtainableSource::Chest;
        std::string ButtonText;
        std::function<void()> NestedTooltipButtonCallback;
        std::string ButtonId;
    };

    static void Describe(Fields<MergeObjectSourceListItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty ResourceIconPath;
    StringProperty AddressableIconPath;
    BoolProperty ReadyToShow;
    StringProperty TooltipTitle;
    StringProperty TooltipDescription;
    ViewProperty<TooltipType> MergeObjectSourceType;
    StringProperty TooltipTypeData;
    StringProperty Label;
    BoolProperty IsAddressableIcon;
    BoolProperty SourceIsAnimal;
    BoolProperty SourceIsPlantable;
    BoolProperty SourceIsGacha;
    BoolProperty SourceIsSpawner;
    StringProperty TooltipButtonTextKey;
    StringProperty TooltipButtonId;

private:
    std::function<void()> _action;
};

// One object that a spawner releases.
class SpawnRewardItemViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string TooltipTitle;
        std::string TooltipDescription;
        std::string SpawnerTooltipTypeData;
        std::string ButtonText;
        std::string ButtonId;
        std::string IconPath;
        std::function<void()> NestedTooltipButtonCallback;
    };

    static void Describe(Fields<SpawnRewardItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty TooltipTitle;
    StringProperty TooltipDescription;
    ViewProperty<TooltipType> SpawnerTooltipType;
    StringProperty SpawnerTooltipTypeData;
    StringProperty SpawnerTooltipButtonTextKey;
    StringProperty SpawnerTooltipButtonId;
    StringProperty IconPath;
    BoolProperty ReadyToShow;

private:
    std::function<void()> _action;
};

struct MergeObjectCardViewModelData {
    std::string Id;
    double AcquiredAmount = 0;
};

// The card of a merge object that has just been received: how many the player now has, and how many came.
class MergeObjectCardViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<MergeObjectCardViewModel>& fields);

    void Set(const MergeObjectCardViewModelData& data);

    StringProperty CardIcon;
    StringProperty AcquiredAmount;
    StringProperty CurrentAmount;
    IntProperty RarityIndex;

private:
    void Register(ServiceContainer& services) override;

    IMergeLookup* _merge = nullptr;
};

} // namespace vallowyn
