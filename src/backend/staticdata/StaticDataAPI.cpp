/*
 * Fetches one JSON document per call and sorts the outcome. Get checks the address, waits for
 * Download, and then returns a document, returns an error code, or throws where another try may
 * help. On the way it tells telemetry how things went, and the connection watch whether the server
 * was reached. Download races the exchange against a deadline that progress pushes back.
 */
#include "backend/staticdata/StaticDataAPI.h"

#include <utility>

#include "backend/server/HttpFailure.h"
#include "backend/telemetry/Report.h"
#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "base/text/Strings.h"
#include "core/tags/TagEvent.h"
#include "sdk/Fetch.h"

namespace vallowyn {
namespace {

// The longest wait without progress, not the limit for a whole download: a large sheet may take
// minutes as long as it keeps moving.
constexpr double StallSeconds = 30;
constexpr int NotFound = 404;

// Tells telemetry how the download of one address went.
class DownloadReport {
public:
    explicit DownloadReport(std::string_view url) : _address(SplitWebAddress(url)) {}

    void Send(TagEvent event, const std::string& error = {}) const {
        TelemetryPayload payload{{"Elapsed", _elapsed.Milliseconds()}, {"Host", _address.Host}};

        // "/data/v1/Items.json" splits into the File "Items.json" and the Path "/data/v1/".
        // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is the
        // name. A last part without a dot is no file, and the path is sent whole.
        const std::size_t nameStart = _address.Path.rfind('/') + 1;
        const std::string name = _address.Path.substr(nameStart);
        const bool isFile = ContainsText(name, ".");
        if (isFile) payload.emplace("File", name);
        payload.emplace("Path", isFile ? _address.Path.substr(0, nameStart) : _address.Path);

        if (!error.empty()) payload.emplace("Error", error);
        ReportIfSignedIn(event, std::move(payload));
    }

private:
    WebAddress _address;
    ElapsedTime _elapsed;
};

} // namespace

Task<ServiceResponse<JsonValue>> StaticDataAPI::Get(std::string url) {
    // Made first, so that its elapsed time covers the whole download.
    const DownloadReport report(url);
    if (!IsWebAddress(url)) {
        report.Send(TagEvent::APIError, "Only http and https addresses are fetched.");
        co_return Error(ErrorCodes::ApiError);
    }

    const std::optional<HttpResponse> response = co_await Download(url);
    if (!response) {
        report.Send(TagEvent::APITimedOut);
        co_return Error(ErrorCodes::TimedOut);
    }
    // Has to come before the test for failure, so that a cancelled request is not taken for a lost
    // connection.
    if (response->Cancelled) {
        report.Send(TagEvent::APIError, OperationCancelled().what());
        co_return Error(ErrorCodes::ServerException);
    }

    if (response->Failed()) {
        if (ConnectionWatch::IsConnectionLoss(*response)) {
            report.Send(TagEvent::APINoConnection);
            _connection.NoteLoss();
        }
        report.Send(TagEvent::APIError, response->Message());
        // The exception makes the caller try again. A 404 is an answer, so it becomes a null
        // document instead.
        if (response->Status != NotFound) throw HttpFailure(*response);

        // Reports count a missing sheet twice: as a failed request, and as a missing sheet.
        report.Send(TagEvent::APIError, response->Message());
        co_return Ok(JsonValue());
    }
    if (!response->Error.empty()) {
        report.Send(TagEvent::APIError, response->Error);
        co_return Error(ErrorCodes::ApiError);
    }

    JsonValue document;
    try {
        // A blank body leaves the document null, which callers read as no such sheet.
        if (!IsBlank(response->Body)) document = JsonValue::Parse(response->Body);
    } catch (const JsonError&) {
        LogException("The sheet at " + url + " is not JSON");
        throw;
    }
    // Success is reported only after parsing, so a body that is not JSON never counts as one.
    report.Send(TagEvent::APISuccess);
    _connection.NoteSuccess();
    co_return Ok(std::move(document));
}

Task<std::optional<HttpResponse>> StaticDataAPI::Download(std::string url) {
    const TaskSource<std::optional<HttpResponse>> outcome;
    Scope exchange;
    SubscriptionGroup deadline(exchange);
    const auto restartDeadline = [&] {
        deadline.Clear();
        After(deadline, StallSeconds, [outcome] { outcome.SetResult(std::nullopt); });
    };

    HttpRequest request{.Url = std::move(url),
                        .Headers = {{"Content-Type", "application/json"}, {"accept", "application/json"}}};
    float furthest = 0;
    // The lambda refers to locals of this coroutine, which stay alive while it waits below.
    request.OnProgress = [&](float progress) {
        // Only real progress buys time: after 0.2, a second 0.2 changes nothing, while 0.5 starts
        // the 30 seconds afresh.
        if (progress <= furthest) return;
        furthest = progress;
        restartDeadline();
    };

    // Started before the request is sent, so that one which never reports progress ends too.
    restartDeadline();
    _http.Send(exchange, std::move(request), [outcome](HttpResponse reply) { outcome.SetResult(std::move(reply)); });
    co_return co_await outcome.GetTask();
}

} // namespace vallowyn
