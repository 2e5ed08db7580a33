#pragma once

#include <string>

namespace vallowyn {

class TelemetryAPI;

// Hands a web page to the browser, or tells the player in a notice that it could not: a button that seems to do
// nothing reads as broken.
void OpenWebPage(const std::string& address);

// Counts a tap on a link under its name, then opens its page. A link without an address (the game as it ships, with
// no site of its own) shows the game's own page of that name in its dialog; a hosted game sets the addresses in its
// configuration, and those open in the browser as above.
void OpenLinkedPage(TelemetryAPI* telemetry, const char* link, const std::string& address);

// The two pages that a player accepts, linked from the first start and from the settings alike.
void OpenTermsOfServicePage(TelemetryAPI* telemetry);
void OpenPrivacyPolicyPage(TelemetryAPI* telemetry);

} // namespace vallowyn
