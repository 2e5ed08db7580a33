#pragma once

#include <functional>
#include <memory>

#include "contracts/impact/TreeModels.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ILocalizationService;
class ITovrelService;

// One of the player's real trees, as a card in the tree wallet: its name and country, the picture of its site, its
// status and the month it was matched, and a badge until the player has looked at it.
class CarbonImpactCardViewModel final : public ViewModelBase {
public:
    struct Data {
        std::shared_ptr<InventoryItemModel> Item;
        std::function<void(const Data&)> CardClickAction;
        bool IsNextTree = false;
        bool IsFirstTree = false;
    };

    static void Describe(Fields<CarbonImpactCardViewModel>& fields);

    void Set(const Data& data);
    void CardClick();

    StringProperty TreePlantedName;
    StringProperty TreePlantedDescription;
    StringProperty TreeStatusBar;
    TextureProperty TreeIcon;
    BoolProperty DisplayNewBadge;

private:
    void Register(ServiceContainer& services) override;
    Task<> ShowTree(std::shared_ptr<InventoryItemModel> item, int shown);

    ITovrelService* _tovrel = nullptr;
    ILocalizationService* _localization = nullptr;
    std::optional<Data> _data;
    int _shown = 0; // counts the trees set, so that a picture still on its way for an earlier one is dropped
};

} // namespace vallowyn
