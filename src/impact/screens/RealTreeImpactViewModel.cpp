/*
 * Takes the player from this screen to the store, the merge layer or the daily tasks. Register
 * finds the services and Initialize reads the store permission once, so a permission gained later
 * shows only after the next Initialize. The routes that open a form call CloseAll first, and the
 * merge layer is reached by an event alone.
 */
#include "impact/screens/RealTreeImpactViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/impact/GlobalImpactFormState.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

void RealTreeImpactViewModel::Describe(Fields<RealTreeImpactViewModel>& fields) {
    using Self = RealTreeImpactViewModel;
    fields.Base<UiViewModel>()
        .Property("HasStorePermission", &Self::HasStorePermission)
        .Command("GoToStore", &Self::GoToStore)
        .Command("GoToMergeLayer", &Self::GoToMergeLayer)
        .Command("GoToDailyTasks", &Self::GoToDailyTasks)
        .Command("CloseAll", &Self::CloseAll);
}

void RealTreeImpactViewModel::Register(ServiceContainer& services) {
    _forms = services.Resolve<IForms>();
    _permissions = services.Resolve<IPermissionService>();
}

void RealTreeImpactViewModel::Initialize(const UserReadGuard&) {
    // Without a permission service the store counts as locked, and GoToStore then does nothing.
    HasStorePermission.Set(_permissions && _permissions->HasPermission(Feature::Store));
}

void RealTreeImpactViewModel::GoToStore() {
    if (!HasStorePermission.Value() || !_forms) return;
    // Has to come before the opening, or the store form would be cleared along with the rest.
    CloseAll();
    _forms->OpenWithPrevious(FormType::StoreForm);
    MessageBroker::Default().Publish(TopBarCurrencyEvents::StoreLayer);
}

// The forms stay as they are: the board shows beneath them once they close.
void RealTreeImpactViewModel::GoToMergeLayer() {
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::MergeLayer});
}

// From the Global Impact form, its own tab; from anywhere else, that form opened afresh on its daily tasks.
void RealTreeImpactViewModel::GoToDailyTasks() {
    if (!_forms) return;
    // The form being open is not enough: without the action from the state its tab cannot be
    // switched from here, so the form is opened anew below.
    if (_forms->IsFormOpen(FormType::GlobalImpactForm) && CurrentState().GoToDailyTasksAction) {
        CurrentState().GoToDailyTasksAction();
        _forms->GoBackToForm(FormType::GlobalImpactForm);
        return;
    }
    CloseAll();
    _forms->OpenWithPrevious(FormType::GlobalImpactForm,
                             GlobalImpactFormState{.TabToSetActive = GlobalImpactFormTabs::DailyTasks});
}

void RealTreeImpactViewModel::CloseAll() {
    if (!_forms) return;
    // An open merge layer form is gone back to rather than closed with the others.
    if (_forms->IsFormOpen(FormType::MergeLayerForm)) {
        _forms->GoBackToForm(FormType::MergeLayerForm);
    } else {
        _forms->CloseAll();
    }
}

} // namespace vallowyn
