/*
 * Unwraps a received link, checks that it belongs to the game and holds it until somebody listens.
 * Both a new link and a new listener schedule a delivery, so either may come first.
 */
#include "sdk/local/LocalDynamicLinks.h"

#include <string_view>
#include <utility>

#include "base/async/FrameLoop.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

constexpr std::string_view LongLinkStart = "https://link.vallowyn.invalid/?link=";

// Programs that pass a link on like to append parameters of their own.
std::optional<std::string> DeepLinkOf(std::string_view link) {
    if (!link.starts_with(LongLinkStart)) return std::string(link);
    link.remove_prefix(LongLinkStart.size());
    // Cut before decoding, so that an encoded "&" within the deep link survives: "a%26b&x=1" gives
    // "a&b".
    return PercentDecode(link.substr(0, link.find_first_of("&#")));
}

} // namespace

std::string LocalDynamicLinks::BaseLink() const {
    return "https://play.vallowyn.invalid";
}

std::string LocalDynamicLinks::BuildLongLink(const std::string& deepLink) const {
    return std::string(LongLinkStart) + PercentEncode(deepLink);
}

void LocalDynamicLinks::OnLinkReceived(Scope& owner, std::function<void(const std::string&)> handler) {
    _received.Subscribe(owner, std::move(handler));
    DeliverSoon();
}

bool LocalDynamicLinks::Receive(const std::string& link) {
    std::optional<std::string> deepLink = DeepLinkOf(TrimView(link));
    // The slash keeps out a longer host name that merely begins like the base link.
    if (!deepLink || !deepLink->starts_with(BaseLink() + "/")) return false;
    // There is one place to wait, so a newer link replaces an undelivered one.
    _waiting = std::move(deepLink);
    DeliverSoon();
    return true;
}

void LocalDynamicLinks::DeliverSoon() {
    OnNextFrame(*this, [this] {
        // The place is emptied before the handlers run, so a second scheduled delivery finds
        // nothing, and a link received by a handler is kept for the next frame.
        if (_waiting && _received.ListenerCount() > 0) _received.Raise(*std::exchange(_waiting, std::nullopt));
    });
}

} // namespace vallowyn
