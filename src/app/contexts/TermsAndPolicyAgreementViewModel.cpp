/*
 * Backs the consent pop-up: its three commands are bound by name, two open the documents to read,
 * and the third records the acceptance, closes the pop-up and returns control through the callback
 * in its state.
 */
#include "app/contexts/TermsAndPolicyAgreementViewModel.h"

#include "contracts/progression/ISharedPlayerService.h"
#include "core/services/ServiceContainer.h"
#include "core/telemetry/Telemetry.h"
#include "core/threading/AppModel.h"
#include "ui/screens/WebPage.h"

namespace vallowyn {

void TermsAndPolicyAgreementViewModel::Describe(Fields<TermsAndPolicyAgreementViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Command("OpenTermsOfService", &TermsAndPolicyAgreementViewModel::OpenTermsOfService)
        .Command("OpenPrivacyPolicy", &TermsAndPolicyAgreementViewModel::OpenPrivacyPolicy)
        .Command("AcceptTermsClicked", &TermsAndPolicyAgreementViewModel::AcceptTermsClicked);
}

void TermsAndPolicyAgreementViewModel::Register(ServiceContainer& services) {
    _telemetry = services.Resolve<TelemetryAPI>();
    _sharedPlayer = services.Resolve<ISharedPlayerService>();
}

void TermsAndPolicyAgreementViewModel::OpenTermsOfService() {
    OpenTermsOfServicePage(_telemetry);
}

void TermsAndPolicyAgreementViewModel::OpenPrivacyPolicy() {
    OpenPrivacyPolicyPage(_telemetry);
}

// The acceptance is kept with the next save of the account's own section.
void TermsAndPolicyAgreementViewModel::AcceptTermsClicked() {
    // Without a shared player service nothing is recorded, yet the pop-up still closes and the
    // callback still runs. What WriteUser returns is held to the end of this block, so it spans
    // the change.
    if (_sharedPlayer) {
        const auto user = AppModel::WriteUser();
        _sharedPlayer->GetPlayer()->AcceptedTerms = true;
    }
    // Copied out before Close, so that the call below doesn't depend on the pop-up's state
    // outlasting it.
    const auto confirmed = CurrentState().OnConfirmButtonClicked;
    Close();
    if (confirmed) confirmed();
}

} // namespace vallowyn
