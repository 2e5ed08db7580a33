#pragma once

#include <string>

namespace vallowyn {

class TelemetryAPI;

// Hands a web page to the browser, or tells the player in a notice that it could not: a button that seems to do
// nothing reads as broken.
void OpenWebPage(const std::string& address);

// Counts a tap on a link under its name, then opens its page as above.
void OpenLinkedPage(TelemetryAPI* telemetry, const char* link, const std::string& address);

// The two pages that a player accepts, linked from the first start and from the settings alike.
void OpenTermsOfServicePage(TelemetryAPI* telemetry);
void OpenPrivacyPolicyPage(TelemetryAPI* telemetry);

} // namespace vallowyn
