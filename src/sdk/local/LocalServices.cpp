/*
 * Builds the local services over one profile, puts their running work under one scope, and lends
 * them out as an Sdk that refers to these members, so this struct must outlive the Sdk.
 */
#include "sdk/local/LocalServices.h"

#include <initializer_list>

namespace vallowyn {

// Members are built in the order of their declaration, not of this list: Clipboard, Sheets and
// Device must stay declared ahead of the services that take them here.
LocalServices::LocalServices(Profile& profile, IClipboard* clipboard, IAddressOpener* addressOpener)
    : Clipboard(clipboard ? *clipboard : OwnClipboard),
      AddressOpener(addressOpener ? *addressOpener : OwnAddressOpener), Settings(profile), Device(profile),
      Analytics(profile), Attribution(profile), CrashReporter(profile), Push(profile), Notifications(profile),
      ShareSheet(profile, Clipboard, Sheets), Ads(Sheets), AdConsent(profile, Sheets, Device.UniqueIdentifier()),
      Billing(profile, Sheets) {
    // A new service that is a Scope belongs in this list, or its work does not end with `_work`.
    for (Scope* service :
         std::initializer_list<Scope*>{&Sheets, &Push, &Links, &ShareSheet, &Ads, &AdConsent, &Billing}) {
        _work.Adopt(*service);
    }
}

Sdk LocalServices::Bundle(IHttpClient& http, IHostedBackend& backend) {
    return {.Http = http,
            .Backend = backend,
            .Settings = Settings,
            .Device = Device,
            .Clipboard = Clipboard,
            .AddressOpener = AddressOpener,
            .Analytics = Analytics,
            .Attribution = Attribution,
            .CrashReporter = CrashReporter,
            .Push = Push,
            .Notifications = Notifications,
            .Links = Links,
            .ShareSheet = ShareSheet,
            .ProfanityFilter = ProfanityFilter,
            .Ads = Ads,
            .AdConsent = AdConsent,
            .Billing = Billing,
            .Simulations = &Sheets};
}

} // namespace vallowyn
