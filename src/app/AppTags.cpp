#include "app/AppTags.h"

#include "app/contexts/ContextChangeViewModel.h"
#include "app/contexts/TermsAndPolicyAgreementViewModel.h"
#include "app/startup/LoadingViewModel.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterAppTags(ComponentRegistry& registry) {
    registry.Add<LoadingViewModel>("LoadingViewModel");
    registry.Add<ContextChangeViewModel>("ContextChangeViewModel");
    registry.Add<View<TermsAndPolicyAgreementViewModel>>("TermsAndPolicyAgreementView");
}

} // namespace vallowyn
