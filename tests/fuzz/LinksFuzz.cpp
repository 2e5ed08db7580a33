#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "backend/links/DynamicLinkAPI.h"
#include "base/async/Scope.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/DynamicLinks.h"

namespace vallowyn {
namespace {

// Hands every link straight to the game, as the platform does when a player taps one.
class Links final : public IDynamicLinks {
public:
    std::string BaseLink() const override { return "https://play.vallowyn.invalid"; }
    std::string BuildLongLink(const std::string& deepLink) const override { return deepLink; }
    void OnLinkReceived(Scope&, std::function<void(const std::string&)> handler) override {
        Deliver = std::move(handler);
    }

    std::function<void(const std::string&)> Deliver;
};

class Telemetry final : public TelemetryAPI {
public:
    void LogTelemetry(const TelemetryEvent&) override {}
    void LogAttributionEvent(const TelemetryEvent&) override {}
};

} // namespace
} // namespace vallowyn

// A link that reaches the game from outside: the whole address as the platform delivers it, and the bare path as the
// game reads it, then each of its parameters decoded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vallowyn;
    static Links links;
    static Telemetry telemetry;
    static DynamicLinkAPI api(links, telemetry);

    const std::string text(reinterpret_cast<const char*>(data), size);
    links.Deliver(text);
    api.HandleDynamicLink(text);
    for (const std::string& parameter : api.GetActiveDynamicLink().Parameters)
        DynamicLinkAPI::DecodeParameter(parameter);
    api.ClearActiveDynamicLink();
    return 0;
}
