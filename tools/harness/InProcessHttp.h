#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Scope.h"
#include "base/reactive/Event.h"
#include "sdk/HttpClient.h"
#include "server/Server.h"

namespace vallowyn {

// A server in memory that follows the frame loop's wall time and makes the same ids on every run. Accounts cost next
// to nothing, and tokens outlast any test.
server::Settings RepeatableServerSettings(std::shared_ptr<const server::ContentPack> content = nullptr);

enum class HttpFaultKind {
    Refusal,        // "Cannot connect"; the server sees nothing
    SlowRequest,    // the server sees the request only after Seconds
    SlowReply,      // the server acts at once, and its reply takes Seconds
    LostReply,      // the server acts, and the connection breaks
    EmptyBody,      // status 200 and no body; the server sees nothing
    GatewayTimeout, // status 504; the server sees nothing
    CannedReply,    // Reply; the server sees nothing
    Silence         // the server acts, and no answer ever comes
};

// Something that goes wrong with chosen requests: `{.Kind = HttpFaultKind::LostReply, .Path = "/game/player"}`.
struct HttpFault {
    static constexpr int Always = -1;

    HttpFaultKind Kind = HttpFaultKind::Refusal;

    // A whole path, or its beginning and a "*". Empty is every request but the listeners' own, whose number no test
    // should depend on.
    std::string Path;

    int Skip = 0; // how many such requests pass first
    int Times = 1;
    double Seconds = 0; // of unscaled frame time
    HttpResponse Reply;
};

// Carries requests to a server in this process, whatever their host. Each is answered in the network phase of the
// next frame, in the order of sending, unless a fault says otherwise.
class InProcessHttp final : public IHttpClient, public Scope {
public:
    static constexpr const char* ServerUrl = "http://server.test";

    explicit InProcessHttp(server::Server& server);

    void Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone) override;

    // Where several faults are due for one request, the earliest injected strikes.
    void Inject(HttpFault fault) { _faults.push_back(std::move(fault)); }
    void ClearFaults() { _faults.clear(); }

    // Whether an injected fault has yet to strike as often as it should, which ends a sweep over "the n-th request".
    bool HasFaultsLeft() const { return !_faults.empty(); }

    // From now on a share of the requests, drawn from the seed's own numbers, goes wrong as a real network and server
    // do: refused, answered with an error status, delayed, or never answered at all. The listeners' own requests are
    // spared, as for a fault without a path.
    void Disturb(std::uint64_t seed, double share);

    // While offline every exchange is refused, those under way included.
    void SetOffline(bool offline) { _offline = offline; }

    // How many requests were sent to a path, which is given as for a fault.
    int Count(std::string_view path = {}) const;

    Event<HttpRequest> Sent;

private:
    struct Exchange {
        Lifetime Owner;
        server::Request Request;
        std::function<void(float)> OnProgress;
        std::function<void(HttpResponse)> OnDone;
        std::int64_t SentOnFrame = 0;
        double ArrivesAt = 0;
        double RepliesAt = 0;
        bool LosesReply = false;
        bool NeverReplies = false;
        std::optional<std::uint64_t> HeldAtRevision;
        std::optional<HttpResponse> Reply;
    };

    std::optional<HttpFault> TakeFault(std::string_view path);
    std::optional<HttpFault> DrawDisturbance(std::string_view path);
    static void Afflict(Exchange& exchange, const HttpFault& fault);
    void Pump();
    bool Advance(Exchange& exchange);

    server::Server& _server;
    std::list<Exchange> _exchanges;
    std::vector<HttpFault> _faults;
    std::map<std::string, int> _counts;
    bool _offline = false;
    double _disturbedShare = 0;
    std::mt19937_64 _disturbances;
};

} // namespace vallowyn
