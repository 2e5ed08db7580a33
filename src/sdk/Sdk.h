#pragma once

namespace vallowyn {

class IAdConsent;
class IAddressOpener;
class IAnalytics;
class IAttribution;
class IBilling;
class IClipboard;
class ICrashReporter;
class IDevice;
class IDynamicLinks;
class IHostedBackend;
class IHttpClient;
class INotificationCenter;
class IProfanityFilter;
class IPushMessaging;
class IRewardedAds;
class ISaveStore;
class IShareSheet;
class IStoredSettings;
class SimulationSheetRelay;

// The whole outside world, as a shell hands it to the game. All of it outlives every run.
struct Sdk {
    IHttpClient& Http;
    IHostedBackend& Backend;
    IStoredSettings& Settings;
    IDevice& Device;
    IClipboard& Clipboard;
    IAddressOpener& AddressOpener;
    IAnalytics& Analytics;
    IAttribution& Attribution;
    ICrashReporter& CrashReporter;
    IPushMessaging& Push;
    INotificationCenter& Notifications;
    IDynamicLinks& Links;
    IShareSheet& ShareSheet;
    IProfanityFilter& ProfanityFilter;
    IRewardedAds& Ads;
    IAdConsent& AdConsent;
    IBilling& Billing;
    // Where stand-ins for the outside services ask the player what a real service would show a screen of its own
    // for. A run attaches its sheet here; real services leave it null.
    SimulationSheetRelay* Simulations = nullptr;
    // The store of the save, when the shell keeps it on this machine; null when the game plays on another's server.
    ISaveStore* SaveStore = nullptr;
};

} // namespace vallowyn
