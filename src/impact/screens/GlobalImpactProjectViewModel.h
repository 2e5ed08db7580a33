#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "contracts/impact/ProjectModels.h"
#include "core/rewards/RewardString.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class ILocalizationService;
class ITovrelService;

// One stage of a planting project as a card of the Global Impact form's carousel: how far its planting has come, and
// once it is complete, the claim of its reward by those who took part.
class GlobalImpactProjectViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string ProjectId;
        std::string ProjectTitle;
        std::string ProjectDescription;
        std::string FlagImagePath = "tmp_flag[tmp_flag]";
        PicturePtr BackgroundImage;
        int Contributed = 0;
        int Total = 0;
        bool IsClaimable = false;
        std::int64_t TimeRemainingToClaim = 0;
        std::string CustomerInventoryId;
        std::shared_ptr<const CustomerInventoryModel> inventoryModel;
        int AllocationIndex = 0;
        RewardString ProjectRewards;
        std::function<void(const Data&)> ProjectSelectedCallback;
        std::function<void(std::string, int)> ProjectCompletedCallback;
    };

    static void Describe(Fields<GlobalImpactProjectViewModel>& fields);

    // The share of a project that has been planted, as a whole percentage: halves go to the even neighbour.
    static int PercentPlanted(int contributed, int total);

    void Set(const std::optional<Data>& data);
    void OnProjectSelected();
    void OnProjectCompletedClicked();

    BoolProperty IsReadyToShow;
    StringProperty ProjectTitle;
    StringProperty ProjectDescription;
    StringProperty FlagImagePath;
    TextureProperty BackgroundImage;
    FloatProperty ProjectProgress;
    FloatProperty ProjectProgressMin;
    FloatProperty ProjectProgressMax;
    StringProperty ProjectProgressText;
    StringProperty ProjectClaimTimeRemaining;
    BoolProperty ProjectIsClaimable;
    BoolProperty ClaimTimeRemains;

private:
    void Register(ServiceContainer& services) override;

    ILocalizationService* _localization = nullptr;
    std::optional<Data> _data;
};

// One dot under the carousel; a tap selects its card.
class GlobalImpactPaginationItemViewModel final : public ViewModelBase {
public:
    struct Data {
        int Index = 0;
        std::function<void(int)> ClickHandler;
    };

    static void Describe(Fields<GlobalImpactPaginationItemViewModel>& fields);

    void Set(const Data& data) { _data = data; }
    void ToggleSelection(bool isSelected) { IsSelected.Set(isSelected); }
    void OnClicked();

    BoolProperty IsSelected;

private:
    Data _data;
};

// How the details of a project are opened: from its card.
struct ProjectDetailsState {
    std::optional<GlobalImpactProjectViewModel::Data> ProjectSource;
};

// The details of a project stage: its long description, the partner who plants it, its pictures and its reward. A claim
// from here goes through the card it was opened from.
class ProjectDetailsViewModel final : public UiViewModelWith<ProjectDetailsState> {
public:
    using State = ProjectDetailsState;

    static void Describe(Fields<ProjectDetailsViewModel>& fields);

    void OnProjectCompletedClicked();
    void GoToNextPage() { TurnPicture(+1).Detach(); }
    void GoToPreviousPage() { TurnPicture(-1).Detach(); }

    BoolProperty IsReadyToShow;
    StringProperty ProjectExpiresText;
    FloatProperty ProjectProgress;
    FloatProperty ProjectProgressMin;
    FloatProperty ProjectProgressMax;
    StringProperty ProjectProgressText;
    StringProperty ProjectTitle;
    StringProperty ProjectDescription;
    StringProperty ProjectLongDescription;
    TextureProperty BackgroundImage;
    BoolProperty ProjectIsClaimable;
    StringProperty ProjectPartnerName;
    TextureProperty Logo;
    BoolProperty HasPartner;
    TextureProperty CurrentImage;
    ViewModelList<RewardItemViewModel> Rewards;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    Task<> Load(GlobalImpactProjectViewModel::Data source);
    void ShowRewards();
    Task<> TurnPicture(int step);

    ILocalizationService* _localization = nullptr;
    ITovrelService* _tovrel = nullptr;
    RewardString _rewardString = RewardString::Empty();
    std::shared_ptr<const CustomerInventoryModel> _inventory;
    int _imageIndex = 0;
};

} // namespace vallowyn
