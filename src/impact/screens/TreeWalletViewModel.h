#pragma once

#include "contracts/impact/ImpactFormStates.h"
#include "impact/screens/CarbonImpactCardViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class ILocalizationService;
class ITovrelService;
struct GlobalImpactModel;

// The player's real trees, the newest first, with how many trees all players have planted towards the global goal.
// A tap on a tree opens its details; it reloads after each celebration, so a tree just ordered appears in it.
class TreeWalletViewModel final : public UiViewModelWith<TreeWalletState> {
public:
    using State = TreeWalletState;

    static constexpr float GlobalTreeGoal = 100'000'000.0f;

    static void Describe(Fields<TreeWalletViewModel>& fields);

    void OpenTreeDetails(const CarbonImpactCardViewModel::Data& card);
    void ShowTreeImpact();
    void ShowRealTreeBoostDetail();
    void LockFormOpenAction(bool locked);

    StringProperty TotalGlobalTreesPlanted;
    FloatProperty TotalGlobalTreesProgress;
    StringProperty TotalRealTreesPlanted;
    StringProperty GlobalTreeGoalText;
    StringProperty SpeedBoostMagnitude;
    BoolProperty DisplaySpeedBoostIcon;
    ViewModelList<CarbonImpactCardViewModel> CarbonImpactCards;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    void Load();
    Task<> LoadPlayerTrees();
    Task<> LoadGlobalFigures();
    void ShowGlobalFigures(const GlobalImpactModel& impact);

    IForms* _forms = nullptr;
    ITovrelService* _tovrel = nullptr;
    ILocalizationService* _localization = nullptr;
    bool _lockFormOpenAction = false;
};

} // namespace vallowyn
