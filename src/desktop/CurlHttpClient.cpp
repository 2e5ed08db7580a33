/*
 * Carries HTTP exchanges over one shared libcurl multi handle, driven by the frame loop on a
 * single path. Send puts a Transfer in the list; in the network phase, Pump drops those that are
 * over, lets MoveBytes advance the rest and then has them report progress and replies. A failure
 * to start takes the same path as a reply, so the caller hears of it from a later frame and not
 * from within Send. Transfers use the library's handle until they are destroyed, so the library
 * has to outlive them.
 */
#include "desktop/CurlHttpClient.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include "base/Log.h"
#include "base/async/FrameLoop.h"

namespace vallowyn {
namespace {

// The most that one reply may hold in memory: 67,108,864 bytes.
constexpr std::size_t MaxReplyBytes = std::size_t{64} << 20;
// A long, because curl_easy_setopt is variadic and reads its numbers as long; an int would not be
// converted.
constexpr long MaxRedirects = 5;

// Each pass moves at most a buffer per exchange. This many carry a large save in one frame, without stalling it.
constexpr int MaxPassesPerFrame = 32;

// libcurl's calls. The library is opened for the first exchange, which comes after the first frame, and not at launch:
// with the TLS libraries under it, it would hold that frame back.
struct CurlCalls {
    // decltype takes the signature from the header without using the function, so the program
    // needs no link to libcurl. A further call needs a field here and a Find in OpenCurl, in the
    // same place in the order.
    decltype(&curl_easy_strerror) EasyStrerror;
    decltype(&curl_global_init) GlobalInit;
    decltype(&curl_multi_init) MultiInit;
    decltype(&curl_multi_cleanup) MultiCleanup;
    decltype(&curl_global_cleanup) GlobalCleanup;
    decltype(&curl_multi_add_handle) MultiAddHandle;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&curl_easy_cleanup) EasyCleanup;
    decltype(&curl_slist_free_all) SlistFreeAll;
    decltype(&curl_easy_getinfo) EasyGetinfo;
    decltype(&curl_easy_setopt) EasySetopt;
    decltype(&curl_slist_append) SlistAppend;
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_multi_perform) MultiPerform;
    decltype(&curl_multi_wait) MultiWait;
    decltype(&curl_multi_info_read) MultiInfoRead;
};

// The library's name for its programs, which has stayed the same since its interface last changed.
constexpr const char* CurlLibraryName = "libcurl.so.4";

// The cast is unchecked, so the type and the name must be of the same function. A missing one
// throws here instead of leaving a null pointer to be called later.
template <class Function>
Function Find(void* library, const char* name) {
    void* const call = dlsym(library, name);
    if (!call) throw std::runtime_error(fmt::format("libcurl has no {}", name));
    return reinterpret_cast<Function>(call);
}

CurlCalls OpenCurl() {
    // Kept open for the life of the process, as a library that the program was linked with would be.
    void* const library = dlopen(CurlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(fmt::format("Cannot open libcurl: {}", dlerror()));
    // Designated initialisers must follow the order of the fields, and one left out would be null
    // without an error.
    return {
        .EasyStrerror = Find<decltype(&curl_easy_strerror)>(library, "curl_easy_strerror"),
        .GlobalInit = Find<decltype(&curl_global_init)>(library, "curl_global_init"),
        .MultiInit = Find<decltype(&curl_multi_init)>(library, "curl_multi_init"),
        .MultiCleanup = Find<decltype(&curl_multi_cleanup)>(library, "curl_multi_cleanup"),
        .GlobalCleanup = Find<decltype(&curl_global_cleanup)>(library, "curl_global_cleanup"),
        .MultiAddHandle = Find<decltype(&curl_multi_add_handle)>(library, "curl_multi_add_handle"),
        .MultiRemoveHandle = Find<decltype(&curl_multi_remove_handle)>(library, "curl_multi_remove_handle"),
        .EasyCleanup = Find<decltype(&curl_easy_cleanup)>(library, "curl_easy_cleanup"),
        .SlistFreeAll = Find<decltype(&curl_slist_free_all)>(library, "curl_slist_free_all"),
        .EasyGetinfo = Find<decltype(&curl_easy_getinfo)>(library, "curl_easy_getinfo"),
        .EasySetopt = Find<decltype(&curl_easy_setopt)>(library, "curl_easy_setopt"),
        .SlistAppend = Find<decltype(&curl_slist_append)>(library, "curl_slist_append"),
        .EasyInit = Find<decltype(&curl_easy_init)>(library, "curl_easy_init"),
        .MultiPerform = Find<decltype(&curl_multi_perform)>(library, "curl_multi_perform"),
        .MultiWait = Find<decltype(&curl_multi_wait)>(library, "curl_multi_wait"),
        .MultiInfoRead = Find<decltype(&curl_multi_info_read)>(library, "curl_multi_info_read"),
    };
}

const CurlCalls& Curl() {
    // Opened by the first caller. If OpenCurl throws, the static stays unset and the next call
    // would try again, which is why OpenLibrary remembers a failure.
    static const CurlCalls calls = OpenCurl();
    return calls;
}

// The colon closes the host part, so a longer host name that merely starts with localhost does not
// match. The comparison minds case.
bool IsLoopback(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

// The game tells a lost connection from other failures by the first two words.
std::string DescribeFailure(CURLcode result) {
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve the server's name";
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT: return "Cannot connect to the server"; // Only connecting has a time limit.
    default: return Curl().EasyStrerror(result);
    }
}

} // namespace

// The library's set-up, and the handle that all transfers share.
class CurlHttpClient::Library {
public:
    Library() {
        // Multi stays null when either step fails, so the one check below covers both.
        if (Curl().GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) Multi = Curl().MultiInit();
        if (!Multi) throw std::runtime_error("Cannot start libcurl");
    }

    ~Library() {
        // The multi handle must go before the global state it rests on, and the transfers before
        // both. The client ensures the latter by declaring its list after the library, as members
        // are destroyed in reverse.
        Curl().MultiCleanup(Multi);
        Curl().GlobalCleanup();
    }

    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    CURLM* Multi = nullptr;
};

// One exchange. Destroying it calls the exchange off.
class CurlHttpClient::Transfer {
public:
    // The steps stop at the first that fails, and the failure becomes a ready response for Report
    // to deliver. Joining the multi handle comes last, so only a fully set up exchange can start.
    // Headers come before options, which hand over the finished list.
    Transfer(CURLM* multi, const Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone)
        : _multi(multi), _owner(owner.WatchScope()), _request(std::move(request)), _onDone(std::move(onDone)) {
        if (!_multi || !_easy || !AddHeaders() || !SetOptions() || Curl().MultiAddHandle(_multi, _easy) != CURLM_OK)
            _response = HttpResponse{.Error = "The request cannot be sent"};
    }

    ~Transfer() {
        // Without a handle no header was added either, so there is nothing to free.
        if (!_easy) return;
        // The order matters: the handle leaves the shared one before it is cleaned up, and the
        // headers are freed last because the handle refers to them until then.
        Curl().MultiRemoveHandle(_multi, _easy);
        Curl().EasyCleanup(_easy);
        Curl().SlistFreeAll(_headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // An owner whose scope has ended counts as an end too: its callbacks are not called, and the
    // next Pump drops the exchange.
    bool IsOver() const { return _hasAnswered || !_owner.IsAlive(); }
    bool Uses(const CURL* easy) const { return _easy == easy; }

    // Only stores the outcome, as the library's messages are still being read at this point;
    // Report delivers it. A status such as 404 is a reply and not a failure, since libcurl returns
    // CURLE_OK for it unless told otherwise.
    void Finish(CURLcode result) {
        long status = 0;
        Curl().EasyGetinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _response = result == CURLE_OK ? HttpResponse::Received(static_cast<int>(status), std::move(_received))
                                       : HttpResponse{.Error = DescribeFailure(result)};
    }

    void Report() {
        // Nothing is reported in the frame of sending, so Send has returned before its callback
        // runs: sent in frame 120, an exchange reports in 121 at the earliest. This also holds
        // back one that a handler adds while Pump is still walking the list.
        if (IsOver() || _sentOnFrame == FrameLoop::Current().FrameCount()) return;
        // Only a rise is passed on, so the caller never sees progress fall back or repeat.
        if (const float progress = Progress(); _request.OnProgress && progress > _reportedProgress)
            _request.OnProgress(_reportedProgress = progress);
        // Asked again because the progress callback may have ended the owner's scope.
        if (!_response || IsOver()) return;
        // Set before the call, so that a handler that throws is still not called a second time.
        _hasAnswered = true;
        _onDone(*std::move(_response));
    }

private:
    template <class Value>
    bool Set(CURLoption option, Value value) {
        return Curl().EasySetopt(_easy, option, value) == CURLE_OK;
    }

    bool AddHeader(const std::string& line) {
        // A line break would let a value that came from outside add headers of its own.
        curl_slist* const longer =
            line.find_first_of("\r\n") == std::string::npos ? Curl().SlistAppend(_headers, line.c_str()) : nullptr;
        // A failed append returns null and leaves the old list intact, so the list is replaced
        // only on success and the destructor can still free it.
        if (longer) _headers = longer;
        return longer != nullptr;
    }

    bool AddHeaders() {
        // libcurl takes "Name:" with nothing after it as an order to leave that header out;
        // "Name;" is its way to send one with an empty value.
        for (const auto& [name, value] : _request.Headers)
            if (!AddHeader(value.empty() ? name + ";" : name + ": " + value)) return false;
        return AddHeader("Expect:"); // Or a large body would wait for the server's leave to be sent.
    }

    bool SetOptions() {
        // A redirect would take the caller's headers, and so its token, to whichever host it names.
        const bool mayRedirect = _request.Method == HttpMethod::Get && _request.Headers.empty();
        // libcurl copies the address but not the headers, the body or the target for received
        // bytes. Those stay members of this object, which therefore must not move while the
        // exchange runs.
        return Set(CURLOPT_URL, _request.Url.c_str()) && Set(CURLOPT_PROTOCOLS_STR, "http,https") &&
               Set(CURLOPT_SSL_VERIFYPEER, 1L) && Set(CURLOPT_SSL_VERIFYHOST, 2L) && Set(CURLOPT_NOSIGNAL, 1L) &&
               Set(CURLOPT_FOLLOWLOCATION, mayRedirect ? 1L : 0L) && Set(CURLOPT_MAXREDIRS, MaxRedirects) &&
               Set(CURLOPT_HTTPHEADER, _headers) && Set(CURLOPT_WRITEFUNCTION, &Receive) &&
               Set(CURLOPT_WRITEDATA, &_received) && (!IsLoopback(_request.Url) || Set(CURLOPT_PROXY, "")) &&
               (_request.Method == HttpMethod::Get || SetBody());
    }

    bool SetBody() {
        // CUSTOMREQUEST changes only the method's name; POSTFIELDS is what makes libcurl send a
        // body. The size is given because the body may contain zero bytes, at which libcurl would
        // otherwise stop counting.
        return Set(CURLOPT_CUSTOMREQUEST, MethodName(_request.Method)) &&
               Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.Body.size())) &&
               Set(CURLOPT_POSTFIELDS, _request.Body.c_str());
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t size, void* target) {
        auto& received = *static_cast<std::string*>(target);
        // Returning less than was offered makes libcurl end the exchange with a write error. With
        // 67,108,000 bytes held, another 16,384 would pass the limit, so they are refused and the
        // reply fails.
        if (received.size() + size > MaxReplyBytes) return 0;
        received.append(bytes, size);
        return size;
    }

    float Progress() const {
        // Comes first because Finish has moved the received bytes away, and their count would no
        // longer mean anything. A success gives 1, so a listener hears of the end before the reply
        // itself.
        if (_response) return _response->Failed() ? 0 : 1;
        curl_off_t length = 0;
        Curl().EasyGetinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // With a known length, 250 of 1000 bytes give 0.25. Without one, the limit stands in for
        // it: 16 MiB received also give 0.25, and the jump to 1 comes at the end.
        return static_cast<float>(_received.size()) / static_cast<float>(length > 0 ? length : MaxReplyBytes);
    }

    CURLM* _multi;
    // Initialised from _multi, which must stay declared above it.
    CURL* _easy = _multi ? Curl().EasyInit() : nullptr;
    curl_slist* _headers = nullptr;
    Lifetime _owner;
    HttpRequest _request;
    std::function<void(HttpResponse)> _onDone;
    std::int64_t _sentOnFrame = FrameLoop::Current().FrameCount();
    std::string _received;
    float _reportedProgress = 0;
    // Empty while the exchange runs; filled by a failed start or by Finish.
    std::optional<HttpResponse> _response;
    bool _hasAnswered = false;
};

CurlHttpClient::CurlHttpClient() {
    FrameLoop::Current().On(FramePhase::Network).Subscribe(*this, [this] { Pump(); });
}

CurlHttpClient::~CurlHttpClient() {
    EndScope();
}

void CurlHttpClient::Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone) {
    Library* const library = OpenLibrary();
    // A null handle makes the transfer fail at once, and its caller is told in the usual way. The
    // list builds it in place, as it can be neither copied nor moved.
    _transfers.emplace_back(library ? library->Multi : nullptr, owner, std::move(request), std::move(onDone));
}

// Without the library, every exchange fails, and the log says why once.
CurlHttpClient::Library* CurlHttpClient::OpenLibrary() {
    // Both outcomes are final, so a failed opening is not tried again for every request.
    if (_library || _cannotOpen) return _library.get();
    try {
        _library = std::make_unique<Library>();
    } catch (const std::exception& failure) {
        _cannotOpen = true;
        LogError(fmt::format("No request can be sent: {}", failure.what()));
    }
    return _library.get();
}

void CurlHttpClient::Pump() {
    // Finished exchanges go at the start of the next pass, not from their own callback, which
    // would destroy the function while it runs.
    _transfers.remove_if([](const Transfer& transfer) { return transfer.IsOver(); });
    if (_transfers.empty()) return;
    MoveBytes();

    // Callbacks run only here, outside the library, so they may send or cancel as they like.
    for (Transfer& transfer : _transfers) {
        // Inside the loop, so that one handler's exception does not keep the others from their
        // replies.
        try {
            // Asked for each transfer, since a handler may end this client's scope; the remaining
            // ones then stay silent.
            if (!HasScopeEnded()) transfer.Report();
        } catch (...) {
            LogException("The handler of a reply failed");
        }
    }
}

void CurlHttpClient::MoveBytes() {
    // Without the library, the list holds only transfers that failed at the start, and Report
    // needs no bytes for those.
    if (!_library) return;
    CURLM* const multi = _library->Multi;
    // Starts at 1 so that the first pass always runs. The wait has a timeout of 0 and merely
    // counts the sockets that are ready; once none is, the rest is left to the next frame.
    for (int pass = 0, readySockets = 1; pass < MaxPassesPerFrame && readySockets > 0; ++pass) {
        int running = 0;
        Curl().MultiPerform(multi, &running);
        Curl().MultiWait(multi, nullptr, 0, 0, &readySockets);
    }

    int queued = 0;
    while (const CURLMsg* message = Curl().MultiInfoRead(multi, &queued)) {
        const auto isItsOwn = [&](const Transfer& transfer) { return transfer.Uses(message->easy_handle); };
        // The search always finds its transfer: a handle joins in a transfer's constructor and
        // leaves in its destructor, so the multi handle knows none that is not in the list.
        if (message->msg == CURLMSG_DONE) std::ranges::find_if(_transfers, isItsOwn)->Finish(message->data.result);
    }
}

} // namespace vallowyn
