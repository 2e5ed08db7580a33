#pragma once

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;

// The bar across the top of the island. It carries the settings button; the currencies beside it are the economy's.
class TopBarViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<TopBarViewModel>& fields);

    // The settings open over whatever form is open, which stays in view beneath.
    void SettingButtonClick();

private:
    void Register(ServiceContainer& services) override;

    IForms* _forms = nullptr;
};

} // namespace vallowyn
