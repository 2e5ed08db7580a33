/*
 * Carries HTTP requests to a server in the same process, frame by frame, and can make them fail in
 * repeatable ways. Send queues an exchange and settles at once which fault strikes it: a planned
 * one from TakeFault, or else a random one from DrawDisturbance. Afflict writes that fault into
 * the exchange's fields, so Advance needs to know nothing of the kinds. In the network phase Pump
 * asks Advance which replies are due and hands them to their callbacks.
 */
#include "harness/InProcessHttp.h"

#include <algorithm>
#include <random>

#include "base/Log.h"
#include "base/async/FrameLoop.h"

namespace vallowyn {
namespace {

bool Matches(std::string_view pattern, std::string_view path) {
    if (pattern.empty()) return path != "/db/listen";
    return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

server::Request ForServer(const HttpRequest& request) {
    // The search for the path starts behind "://", whose slashes would otherwise be taken for it.
    // A query stays part of the path, and a URL without a path yields an empty one.
    const std::size_t host = request.Url.find("://");
    const std::size_t path =
        std::min(request.Url.find('/', host == std::string::npos ? 0 : host + 3), request.Url.size());
    return {MethodName(request.Method), request.Url.substr(path), request.Headers, request.Body,
            request.Url.substr(0, path)};
}

HttpResponse Refused() {
    return {.Error = "Cannot connect to the server"};
}

} // namespace

// Pins what would differ between runs: the time comes from the frame loop, and a
// default-constructed mt19937_64 starts from the same seed each time. The long lifetime keeps
// tokens valid when a run moves its clock far ahead.
server::Settings RepeatableServerSettings(std::shared_ptr<const server::ContentPack> content) {
    return {.Content = std::move(content),
            .Clock = [] { return FrameLoop::Current().WallTimeMs(); },
            .Random = std::mt19937_64(),
            .HashingRounds = 1,
            .TokenLifetime = std::chrono::years(100),
            .OnFailure = [](const std::string& reason) { LogError("The server failed: " + reason); }};
}

InProcessHttp::InProcessHttp(server::Server& server) : _server(server) {
    FrameLoop::Current().On(FramePhase::Network).Subscribe(*this, [this] { Pump(); });
}

void InProcessHttp::Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone) {
    Exchange& exchange = _exchanges.emplace_back(Exchange{.Owner = owner.WatchScope(),
                                                          .Request = ForServer(request),
                                                          .OnProgress = request.OnProgress,
                                                          .OnDone = std::move(onDone),
                                                          .SentOnFrame = FrameLoop::Current().FrameCount()});
    // Counted before any fault is applied, so Count includes requests that never reach the server.
    ++_counts[exchange.Request.Path];
    // A planned fault goes first, and then no random number is drawn for the request.
    if (const auto fault = TakeFault(exchange.Request.Path)) {
        Afflict(exchange, *fault);
    } else if (const auto disturbance = DrawDisturbance(exchange.Request.Path)) {
        Afflict(exchange, *disturbance);
    }
    // Raised last, when the exchange is complete. The request is still whole, since the exchange
    // only copied from it.
    Sent.Raise(request);
}

int InProcessHttp::Count(std::string_view path) const {
    int total = 0;
    for (const auto& [sentTo, count] : _counts)
        if (Matches(path, sentTo)) total += count;
    return total;
}

// With Skip 2 and Times 1, two matching requests pass and the third is struck. Every matching
// fault counts its Skip down, even while another one strikes, but only the first that is ready
// uses up one of its Times. The result is a copy, so it outlasts the removal of a used-up fault.
std::optional<HttpFault> InProcessHttp::TakeFault(std::string_view path) {
    std::optional<HttpFault> striking;
    for (HttpFault& fault : _faults) {
        if (!Matches(fault.Path, path)) continue;
        if (fault.Skip > 0) {
            --fault.Skip;
        } else if (!striking && fault.Times != 0) {
            striking = fault;
            if (fault.Times != HttpFault::Always) --fault.Times;
        }
    }
    std::erase_if(_faults, [](const HttpFault& fault) { return fault.Times == 0; });
    return striking;
}

// The same seed disturbs a run in the same way only if the requests come in the same order. A
// share of 0 turns disturbances off.
void InProcessHttp::Disturb(std::uint64_t seed, double share) {
    _disturbances.seed(seed);
    _disturbedShare = share;
}

std::optional<HttpFault> InProcessHttp::DrawDisturbance(std::string_view path) {
    // Leaves before anything is drawn, so the number of listener requests does not shift the
    // random sequence for the others.
    if (_disturbedShare <= 0 || !Matches({}, path)) return std::nullopt;
    std::uniform_real_distribution<double> unit;
    // The draw lies from 0 up to but not including 1, so a share of 0.25 strikes about one request
    // in four, and a share of 1 strikes each.
    if (unit(_disturbances) >= _disturbedShare) return std::nullopt;
    const auto pick = [&](int count) { return static_cast<int>(_disturbances() % static_cast<std::uint64_t>(count)); };
    // Statuses that a server or the proxies before it answer to any request: overloaded, failing, too many at once.
    constexpr int Statuses[] = {500, 502, 503, 504, 408, 429};
    HttpFault fault;
    switch (pick(6)) {
    case 0: fault.Kind = HttpFaultKind::Refusal; break;
    case 1:
        fault.Kind = HttpFaultKind::CannedReply;
        fault.Reply = HttpResponse::Received(Statuses[pick(std::size(Statuses))], "");
        break;
    case 2: fault.Kind = HttpFaultKind::SlowRequest; break;
    case 3: fault.Kind = HttpFaultKind::SlowReply; break;
    case 4: fault.Kind = HttpFaultKind::LostReply; break;
    default: fault.Kind = HttpFaultKind::Silence; break;
    }
    // Between 0.5 and 20.5 seconds.
    fault.Seconds = 0.5 + unit(_disturbances) * 20;
    return fault;
}

void InProcessHttp::Afflict(Exchange& exchange, const HttpFault& fault) {
    const double later = FrameLoop::Current().UnscaledTime() + fault.Seconds;
    // Applies to every kind, so a refusal or a canned reply is delayed as well. SlowRequest also
    // keeps the request from the server until then, whereas with SlowReply the server acts without
    // that delay and only its answer waits. Where Reply is filled in here, the server never sees
    // the request.
    exchange.RepliesAt = later;
    switch (fault.Kind) {
    case HttpFaultKind::Refusal: exchange.Reply = Refused(); break;
    case HttpFaultKind::SlowRequest: exchange.ArrivesAt = later; break;
    case HttpFaultKind::SlowReply: break;
    case HttpFaultKind::LostReply: exchange.LosesReply = true; break;
    case HttpFaultKind::EmptyBody: exchange.Reply = HttpResponse::Received(200, ""); break;
    case HttpFaultKind::GatewayTimeout: exchange.Reply = HttpResponse::Received(504, ""); break;
    case HttpFaultKind::CannedReply: exchange.Reply = fault.Reply; break;
    case HttpFaultKind::Silence: exchange.NeverReplies = true; break;
    }
}

void InProcessHttp::Pump() {
    // A callback may send more, which joins the end of the list and waits for the next frame.
    for (auto next = _exchanges.begin(); next != _exchanges.end() && !HasScopeEnded();) {
        // Drops the exchange of an ended owner without a callback, which is also how a silent one
        // leaves the list while online.
        if (!next->Owner.IsAlive()) {
            next = _exchanges.erase(next);
        } else if (!Advance(*next)) {
            ++next;
        } else {
            // Moved out and erased before the callbacks run, so that they find the list in order
            // when they send more or end this scope.
            Exchange done = std::move(*next);
            next = _exchanges.erase(next);
            try {
                if (done.OnProgress && !done.Reply->Failed()) done.OnProgress(1);
                // Asked again, because OnProgress may just have ended the owner.
                if (done.Owner.IsAlive()) done.OnDone(*std::move(done.Reply));
            } catch (...) {
                LogException("The handler of a reply failed");
            }
        }
    }
}

// True once the reply is due.
bool InProcessHttp::Advance(Exchange& exchange) {
    const FrameLoop& loop = FrameLoop::Current();
    // No reply comes in the frame of its request, even if the server could answer at once.
    if (exchange.SentOnFrame == loop.FrameCount()) return false;
    if (_offline) {
        // Replaces a reply that was already waiting and ends a silent exchange too.
        exchange.Reply = Refused();
        return true;
    }

    // A listener that is held back costs a frame no more than this comparison.
    const std::uint64_t revision = _server.TreeRevision();
    if (!exchange.Reply && exchange.HeldAtRevision != revision && loop.UnscaledTime() >= exchange.ArrivesAt) {
        server::Response response = _server.Handle(exchange.Request);
        if (response.NothingNew()) {
            // Keeps the revision read before the call, so a change made during Handle leads to
            // another try in the next frame.
            exchange.HeldAtRevision = revision;
        } else if (exchange.LosesReply) {
            // The server has handled the request by now, so its effects stand although the sender
            // sees an error.
            exchange.Reply = HttpResponse{.Error = "The connection broke before the reply came"};
        } else {
            exchange.Reply = HttpResponse::Received(response.Status, std::move(response.Body));
        }
    }
    return exchange.Reply && !exchange.NeverReplies && loop.UnscaledTime() >= exchange.RepliesAt;
}

} // namespace vallowyn
