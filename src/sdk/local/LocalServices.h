#pragma once

#include "sdk/Sdk.h"
#include "sdk/local/LocalDevice.h"
#include "sdk/local/LocalDynamicLinks.h"
#include "sdk/local/LocalNotifications.h"
#include "sdk/local/LocalReporting.h"
#include "sdk/local/LocalSettings.h"
#include "sdk/local/LocalShareSheet.h"
#include "sdk/local/Profile.h"
#include "sdk/local/SimulatedAds.h"
#include "sdk/local/SimulatedBilling.h"
#include "sdk/local/SimulationSheet.h"
#include "sdk/local/WordListFilter.h"

namespace vallowyn {

// Every stand-in that needs no server, over one profile. A second one over the same profile is the next launch.
//
//     Profile profile;                      // in memory; or Profile profile(folder);
//     LocalServices local(profile);
//     Sdk sdk = local.Bundle(http, backend);
struct LocalServices {
    // A shell with a window brings the system's clipboard and browser.
    explicit LocalServices(Profile& profile, IClipboard* clipboard = nullptr, IAddressOpener* addressOpener = nullptr);

    Sdk Bundle(IHttpClient& http, IHostedBackend& backend);

    PrivateClipboard OwnClipboard;
    NotingAddressOpener OwnAddressOpener;
    IClipboard& Clipboard;
    IAddressOpener& AddressOpener;
    SimulationSheetRelay Sheets;

    LocalSettings Settings;
    LocalDevice Device;
    LocalAnalytics Analytics;
    LocalAttribution Attribution;
    LocalCrashReporter CrashReporter;
    LocalPushMessaging Push;
    LocalNotificationCenter Notifications;
    LocalDynamicLinks Links;
    LocalShareSheet ShareSheet;
    WordListFilter ProfanityFilter;
    SimulatedAds Ads;
    SimulatedAdConsent AdConsent;
    SimulatedBilling Billing;

private:
    Scope _work; // last, so that all their work ends before any of them is destroyed
};

} // namespace vallowyn
