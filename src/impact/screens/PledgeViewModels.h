#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "contracts/impact/ImpactFormStates.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class IForms;
class ILocalizationService;
class IResourceService;
class IShareSheet;
class ITaskChainService;
struct ShareResult;
struct TaskChainDefinition;
struct TaskChainModel;
struct TaskDefinition;

// How many players took the last pledge, for the player to pass on. Closing it leads on to the pledge that is open.
class ShareResultsViewModel final : public UiViewModelWith<ShareResultsState> {
public:
    using State = ShareResultsState;

    static void Describe(Fields<ShareResultsViewModel>& fields);

    void Share();

    StringProperty ImagePath;
    StringProperty SubTitle;
    StringProperty Message;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    Task<> ShareWithSheet(std::string text);
    std::string Participants() const;

    ITaskChainService* _taskChains = nullptr;
    ILocalizationService* _localization = nullptr;
    IForms* _forms = nullptr;
    IShareSheet* _shareSheet = nullptr;
};

// Asks the player to commit to something in the real world. Either answer completes the task; only a yes is rewarded.
class RealTaskPledgeViewModel final : public UiViewModelWith<RealTaskPledgeState> {
public:
    using State = RealTaskPledgeState;

    static void Describe(Fields<RealTaskPledgeViewModel>& fields);

    void OnPledgeAccepted();
    void OnPledgeDeclined();

    StringProperty PledgeTitle;
    StringProperty PledgeSubTitle;
    StringProperty PledgeBody;
    StringProperty PledgeIconPath;
    ViewModelList<RewardItemViewModel> TaskRewards;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void Complete(bool omitRewards);

    ITaskChainService* _taskChains = nullptr;
    ILocalizationService* _localization = nullptr;
    IResourceService* _resources = nullptr;
    std::shared_ptr<TaskChainDefinition> _pledgeChainDefinition;
    std::shared_ptr<TaskDefinition> _pledgeDefinition;
    bool _answered = false;
};

} // namespace vallowyn
