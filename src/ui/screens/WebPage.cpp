/*
 * Opens links either in the browser or as a page of the game's own. A named link is counted first,
 * then shown from the table if it has no address, and otherwise handed to the address opener, with
 * a toast as the last resort. Services are looked up at the time of the call, so nothing is kept
 * between calls.
 */
#include "ui/screens/WebPage.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "contracts/ui/IDialog.h"
#include "contracts/ui/IToastSystem.h"
#include "core/config/GameConfig.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/Device.h"

namespace vallowyn {
namespace {

// The pages that the game carries in its pack, by the name of the link that leads to each.
struct OwnPage {
    // A string_view, so that the search compares characters; two const char* would compare as
    // pointers.
    std::string_view Link;
    const char* Title;
    const char* Body;
};

// Titles and bodies are localization keys, not the words themselves.
constexpr std::array OwnPages{
    OwnPage{"TermsOfService", "LOC_PAGE_TERMS_TITLE", "LOC_PAGE_TERMS_BODY"},
    OwnPage{"PrivacyPolicy", "LOC_PAGE_PRIVACY_TITLE", "LOC_PAGE_PRIVACY_BODY"},
    OwnPage{"Support", "LOC_PAGE_HELP_TITLE", "LOC_PAGE_HELP_BODY"},
    OwnPage{"FAQ", "LOC_PAGE_FAQ_TITLE", "LOC_PAGE_FAQ_BODY"},
    OwnPage{"TreePlantingInfo", "LOC_PAGE_TREES_TITLE", "LOC_PAGE_TREES_BODY"},
};

bool ShowOwnPage(std::string_view link) {
    const auto page = std::ranges::find(OwnPages, link, &OwnPage::Link);
    auto* dialog = ServiceContainer::Application().Resolve<IDialog>();
    // False covers both an unlisted link and an absent dialog service, and lets the caller fall
    // back to the browser.
    if (page == OwnPages.end() || !dialog) return false;
    dialog->Show(page->Title, page->Body, DialogButtons::Ok, {}, true);
    return true;
}

} // namespace

void OpenWebPage(const std::string& address) {
    ServiceContainer& services = ServiceContainer::Application();
    auto* opener = services.Resolve<IAddressOpener>();
    if (opener && opener->Open(address)) return;
    auto* toasts = services.Resolve<IToastSystem>();
    auto* texts = services.Resolve<ILocalizationService>();
    // Without either service the failure passes silently.
    if (toasts && texts) toasts->ShowGenericToast(texts->Get("LOC_WEBPAGE_CANNOTOPEN"), ToastLocation::TopMiddle);
}

void OpenLinkedPage(TelemetryAPI* telemetry, const char* link, const std::string& address) {
    // Counted before the page opens, so a tap counts even if opening fails; without telemetry the
    // page still opens.
    if (telemetry) telemetry->LogTelemetry(TagEvent::ExternalLinkClicked, {{"Link", link}});
    // A set address skips the game's own page. With an empty one, "FAQ" ends here in the dialog,
    // but a name outside the table goes on to OpenWebPage with the empty address.
    if (address.empty() && ShowOwnPage(link)) return;
    OpenWebPage(address);
}

void OpenTermsOfServicePage(TelemetryAPI* telemetry) {
    OpenLinkedPage(telemetry, "TermsOfService", GameConfig::Get().TermsOfServiceUrl);
}

void OpenPrivacyPolicyPage(TelemetryAPI* telemetry) {
    OpenLinkedPage(telemetry, "PrivacyPolicy", GameConfig::Get().PrivacyPolicyUrl);
}

} // namespace vallowyn
