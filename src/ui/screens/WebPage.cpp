#include "ui/screens/WebPage.h"

#include "contracts/ui/IToastSystem.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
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

} // namespace vallowyn
