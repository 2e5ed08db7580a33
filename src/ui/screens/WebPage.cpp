#include "ui/screens/WebPage.h"

#include "contracts/ui/IToastSystem.h"
#include "core/config/GameConfig.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/Device.h"

namespace vallowyn {

void OpenWebPage(const std::string& address) {
    ServiceContainer& services = ServiceContainer::Application();
    auto* opener = services.Resolve<IAddressOpener>();
    if (opener && opener->Open(address)) return;
    auto* toasts = services.Resolve<IToastSystem>();
    auto* texts = services.Resolve<ILocalizationService>();
    if (toasts && texts) toasts->ShowGenericToast(texts->Get("LOC_WEBPAGE_CANNOTOPEN"), ToastLocation::TopMiddle);
}

void OpenLinkedPage(TelemetryAPI* telemetry, const char* link, const std::string& address) {
    if (telemetry) telemetry->LogTelemetry(TagEvent::ExternalLinkClicked, {{"Link", link}});
    OpenWebPage(address);
}

void OpenTermsOfServicePage(TelemetryAPI* telemetry) {
    OpenLinkedPage(telemetry, "TermsOfService", GameConfig::Get().TermsOfServiceUrl);
}

void OpenPrivacyPolicyPage(TelemetryAPI* telemetry) {
    OpenLinkedPage(telemetry, "PrivacyPolicy", GameConfig::Get().PrivacyPolicyUrl);
}

} // namespace vallowyn
