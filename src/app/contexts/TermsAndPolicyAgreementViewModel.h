#pragma once

#include "contracts/ui/IPopUps.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ISharedPlayerService;
class TelemetryAPI;

// The pop-up that asks a new player to accept the terms of service and the privacy policy, each a page of its own.
class TermsAndPolicyAgreementViewModel final : public UiViewModelWith<CallbackDialogState> {
public:
    static void Describe(Fields<TermsAndPolicyAgreementViewModel>& fields);

    void OpenTermsOfService();
    void OpenPrivacyPolicy();
    void AcceptTermsClicked();

private:
    void Register(ServiceContainer& services) override;

    TelemetryAPI* _telemetry = nullptr;
    ISharedPlayerService* _sharedPlayer = nullptr;
};

} // namespace vallowyn
