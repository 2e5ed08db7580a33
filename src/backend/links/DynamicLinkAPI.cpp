#include "backend/links/DynamicLinkAPI.h"

#include <vector>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/DynamicLinks.h"
#include "sdk/Fetch.h"

namespace vallowyn {
namespace {

constexpr Logger DynamicLinkAPILog("DynamicLinkAPI");

// A parameter is encoded as a form's value, and then escaped once more as a part of an address.
std::string EncodeParameter(std::string_view text) {
    constexpr std::string_view Reserved = R"(@&;:<>=?"'/\!#%+$,{}|^[]`)";

    std::string encoded;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == ' ') {
            encoded += '+';
        } else if (byte < ' ' || byte > '~' || Reserved.find(character) != std::string_view::npos) {
            encoded += fmt::format("%25{:02x}", byte);
        } else {
            encoded += character;
        }
    }
    return encoded;
}

// A path that is too short for its count leads nowhere.
ActiveDynamicLink ParseLink(std::string_view url) {
    const std::vector<std::string> segments = Split(url, '/');
    const int count = ParseInt(segments.back()).value_or(0);
    if (count < 0 || count > std::ssize(segments) - 2) return {};

    const auto lastParameter = segments.rbegin() + 1;
    const auto destination = lastParameter + count;
    return {ParseEnum<DynamicLinkDestination>(*destination).value_or(DynamicLinkDestination::Empty),
            {lastParameter, destination}};
}

} // namespace

DynamicLinkAPI::DynamicLinkAPI(IDynamicLinks& links, TelemetryAPI& telemetry) : _links(links), _telemetry(telemetry) {
    _links.OnLinkReceived(*this, [this](const std::string& deepLink) { OnLinkReceived(deepLink); });
}

// Whatever carried the link may have taken off one layer of the encoding already.
std::string DynamicLinkAPI::DecodeParameter(std::string_view parameter) {
    const auto decode = [](const std::string& text) { return PercentDecode(text).value_or(text); };
    return decode(decode(ReplaceAll(parameter, "+", " ")));
}

std::string DynamicLinkAPI::GetGroupInviteLink(const std::string& groupId, const std::string& groupName) const {
    return _links.BuildLongLink(fmt::format("{}/{}/{}/{}/2", _links.BaseLink(), DynamicLinkDestination::JoinGroup,
                                            EncodeParameter(groupId), EncodeParameter(groupName)));
}

void DynamicLinkAPI::OnLinkReceived(const std::string& deepLink) {
    const std::string path = SplitWebAddress(deepLink).Path;
    if (std::exchange(_lastReceivedPath, path) == path) return;

    // As an error, so that it reaches the crash reports; but without the parameters, which let anyone into a community.
    DynamicLinkAPILog.Error("Received a new link: {}", ParseLink(path).Destination);
    HandleDynamicLink(path);
}

void DynamicLinkAPI::HandleDynamicLink(std::string_view url) {
    _active = ParseLink(url);
    _telemetry.LogTelemetry(TagEvent::DynamicLink,
                            {{"Destination", _active.Destination}, {"Parameters", Join(_active.Parameters, ",")}});
}

} // namespace vallowyn
