/*
 * Opens the settings form from a named command. Register must run before a tap can, since it fills
 * the pointer that SettingButtonClick follows.
 */
#include "ui/screens/TopBarViewModel.h"

#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"

namespace vallowyn {

void TopBarViewModel::Describe(Fields<TopBarViewModel>& fields) {
    fields.Base<ViewModelBase>().Command("SettingButtonClick", &TopBarViewModel::SettingButtonClick);
}

void TopBarViewModel::Register(ServiceContainer& services) {
    _forms = &services.Require<IForms>();
}

void TopBarViewModel::SettingButtonClick() {
    _forms->OpenWithPrevious(FormType::SettingsForm);
}

} // namespace vallowyn
