#pragma once

#include <memory>
#include <string>

#include "contracts/ui/RewardFormStates.h"
#include "core/staticdata/StaticDataContext.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IGameContextManager;
class ILocalizationService;
class IRewardService;
struct RarityDefinition;

// One rarity of a box's odds: its name and its chance in percent.
class RewardDropTableRowViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string RarityString; // the rarity's name key
        int RarityIndex = 0;
        float DropRate = 0; // a fraction: 0.25 is 25 %
    };

    static void Describe(Fields<RewardDropTableRowViewModel>& fields);

    void Set(const Data& data);

    StringProperty RarityString;
    IntProperty RarityIndex;
    StringProperty DropRate;

private:
    void Register(ServiceContainer& services) override;

    ILocalizationService* _localizationService = nullptr;
};

// The chance of each rarity in a box built on a reward pool, the most valuable first.
class RewardDropTableViewModel final : public UiViewModelWith<RewardDropTableState> {
public:
    using State = RewardDropTableState;

    static void Describe(Fields<RewardDropTableViewModel>& fields);

    void OnCloseButtonClicked() { GoBack(); }

    ViewModelList<RewardDropTableRowViewModel> DropTableRows;
    // A box whose rewards are all named on its page draws nothing by rarity, and says so rather than show no rows.
    BoolProperty HasOdds;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    IRewardService* _rewardService = nullptr;
    IGameContextManager* _gameContextManager = nullptr;
    DefinitionMap<RarityDefinition> _rarityDefinitions;
};

} // namespace vallowyn
