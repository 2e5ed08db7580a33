#pragma once

#include "contracts/island/GeneratorModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IGeneratorService;
class IMergeLookup;
class IResourceService;
class ITaskChainService;
class ITradeService;

// One line of a plantable's product list: what it makes, how much, from which level, and whether a task or a trade
// asks for it.
class ProductViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<ProductViewModel>& fields);

    void Set(const GeneratorOutput& record);
    // The row's chain button.
    void OpenMergeObjectChainForm();

    const GeneratorOutput& Record() const { return _record; }

    BoolProperty IsResource;
    BoolProperty ShowPayoutText;
    BoolProperty ShowGeneratorLevel;
    BoolProperty ShowBecomesArrow;
    BoolProperty ShowHiddenProductIcon;
    BoolProperty IsHidden;
    BoolProperty IsImproved;
    BoolProperty IsNew;
    BoolProperty DisplayHint;
    BoolProperty DisplayTradeBadge;
    StringProperty IconPath;
    StringProperty PayoutText;
    // What the tile reads under its picture: the rate where there is one, else how much each run makes ("x5"), so that
    // two products of one resource, such as a plant's leaves and its dew, tell apart.
    StringProperty AmountText;
    StringProperty PayoutTextColor;
    StringProperty MergeItemLevel;
    StringProperty RewardGeneratesAtLevel;
    BoolProperty EnableMergeChainButton;
    IntProperty MergeLevelBackGroundImageIndex;
    BoolProperty ShowTimer;
    BoolProperty ReadyToShow;
    IntProperty RewardRarityIndex{0};

private:
    void Register(ServiceContainer& services) override;
    void SetPayoutText();

    GeneratorOutput _record;
    IResourceService* _resources = nullptr;
    IGeneratorService* _generators = nullptr;
    IMergeLookup* _merge = nullptr;
    ITaskChainService* _taskChains = nullptr;
    IForms* _forms = nullptr;
    ITradeService* _trades = nullptr;
};

} // namespace vallowyn
