#pragma once

#include "contracts/impact/ImpactFormStates.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IPermissionService;

// Tells how more real trees are earned, and sends the player on to the store, the merge board or the daily tasks.
class RealTreeImpactViewModel final : public UiViewModelWith<RealTreeImpactState> {
public:
    using State = RealTreeImpactState;

    static void Describe(Fields<RealTreeImpactViewModel>& fields);

    void GoToStore();
    void GoToMergeLayer();
    void GoToDailyTasks();
    void CloseAll();

    BoolProperty HasStorePermission;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    IForms* _forms = nullptr;
    IPermissionService* _permissions = nullptr;
};

// Its view. Closing only hides it, and the next opening shows it again with its new state.
class RealTreeImpactForm final : public View<RealTreeImpactViewModel> {
public:
    RealTreeImpactForm() { DoesDestroyOnClose = false; }
};

} // namespace vallowyn
