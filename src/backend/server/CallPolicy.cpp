/*
 * Carries a server call from request to reply or failure. Call sends the request, then passes a
 * good response to ReadReply and a failed one to HandleFailure, which also gets an HttpFailure
 * thrown while a reply is read. An expired token leads HandleFailure back into Call, once.
 * Refusals come back as an Error reply, while failures left unresolved are thrown. Calls made
 * through one CallPolicy share its ConnectionWatch, so a loss is timed across them and not per
 * call.
 */
#include "backend/server/CallPolicy.h"

#include <optional>
#include <utility>

#include "backend/server/EndOfRun.h"
#include "backend/server/HttpFailure.h"
#include "backend/staticdata/StaticDataManager.h"
#include "base/json/Serialization.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/ui/IDialog.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "sdk/Fetch.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger CallPolicyLog("ServerAPI");

constexpr int BadRequest = 400;
constexpr int GatewayTimeout = 504;
constexpr int LastLevelWithContent = 100;

// The look-up of the maintenance record is a call too, and must not look itself up. At login there is nobody to ask.
bool CanLookUpMaintenance(const ServerCall& call) {
    return call.Uri != "maintenance" && ServiceLocator::IsRegistered<IMaintenanceService>();
}

// The loop includes its upper bound: Level0 to Level100 are 101 labels, and the four named ones
// make 105.
ClearContentCacheRequest AllDownloadedContent() {
    ClearContentCacheRequest request;
    for (int level = 0; level <= LastLevelWithContent; ++level) request.Labels.push_back(fmt::format("Level{}", level));
    request.Labels.insert(request.Labels.end(), {"Core", "PlayerThemesAndAvatars", "AnimalPortraits", "SharedAssets"});
    return request;
}

// Runs once the player has answered the dialog, just before the disconnect. A code such as
// "AdminReset:Other" matches no branch, so nothing is cleared and the player only has to restart.
void CarryOutAdminReset(const std::string& errorCode, IStoredSettings& settings) {
    if (errorCode == "AdminReset:PlayerPrefs") {
        settings.DeleteAll();
        settings.Save();
    } else if (errorCode == "AdminReset:Addressables") {
        MessageBroker::Default().Publish(AllDownloadedContent());
    } else if (errorCode == "AdminReset:StaticData") {
        auto* staticData = ServiceLocator::Get<StaticDataManager>();
        const auto* contexts = ServiceLocator::Get<IGameContextManager>();
        // Either look-up may come back null, and then the clearing is skipped.
        if (staticData && contexts) staticData->ClearCachedStaticData(contexts->GetContexts());
    }
}

} // namespace

// The server address is copied here, so a later change in GameConfig does not reach this object.
// The watch stops saving under the same reason as a "Reset" or "Modified" refusal, so enabling
// persistence for Maintenance lifts both.
CallPolicy::CallPolicy(IHttpClient& http, IStoredSettings& settings, IDialog* dialog)
    : _http(http), _settings(settings), _dialog(dialog), _serverUrl(GameConfig::Get().GetServerConnectionUrl()),
      _connection(dialog, PersistStoppedBy::Maintenance) {}

Task<CallPolicy::Reply> CallPolicy::Call(const Scope& owner, ServerCall call) {
    const ElapsedTime elapsed;
    HttpResponse response = co_await Fetch(owner, _http, BuildRequest(call));

    // A cancelled request is answered here and never reaches HandleFailure, so it neither triggers
    // a retry nor counts as a lost connection.
    if (response.Cancelled) {
        ReportError(TagEvent::APIError, call, elapsed, OperationCancelled().what());
        co_return Error(IServerAPI::ErrorCodes::ServerException);
    }
    if (response.Failed()) co_return co_await HandleFailure(owner, std::move(call), std::move(response), elapsed);
    if (!response.Error.empty()) {
        ReportError(TagEvent::APIError, call, elapsed, response.Error);
        co_return Error(IServerAPI::ErrorCodes::ApiError);
    }

    // Reading a reply can mean looking up the maintenance record, and a failure of that is this call's own.
    try {
        co_return co_await ReadReply(owner, call, std::move(response.Body), elapsed);
    } catch (const HttpFailure& failure) {
        // C++ allows no co_await inside a catch handler, so the response is carried out of it and
        // handled below. ReadReply was given a copy of the call, which is why the call can still
        // be moved from there.
        response = failure.Response;
    }
    co_return co_await HandleFailure(owner, std::move(call), std::move(response), elapsed);
}

// The token is read anew for each request, which is how a retry picks up a refreshed one. Other
// methods than Get always send JSON: a blank body goes out as an empty object.
HttpRequest CallPolicy::BuildRequest(const ServerCall& call) const {
    HttpRequest request{.Method = call.Method, .Url = AddressOf(call)};
    if (const auto* backend = ServiceLocator::Get<IBackendManager>()) {
        request.Headers.emplace_back("x-client-auth", backend->GetIdToken());
    }
    request.Headers.emplace_back("Content-Type", "application/json");
    request.Headers.emplace_back("accept", "application/json");
    if (call.Method != HttpMethod::Get) request.Body = IsBlank(call.Body) ? "{}" : call.Body;
    return request;
}

// A blank body and a JSON null are treated alike: an EmptyReply error if the call needs a reply,
// otherwise a default Reply.
Task<CallPolicy::Reply> CallPolicy::ReadReply(const Scope& owner, ServerCall call, std::string body,
                                              ElapsedTime elapsed) {
    const JsonValue envelope = IsBlank(body) ? JsonValue() : JsonValue::Parse(body);
    if (envelope.IsNull() && call.NeedsReply) {
        ReportError(TagEvent::APIError, call, elapsed, "The reply is empty.");
        co_return Error(IServerAPI::ErrorCodes::EmptyReply);
    }

    Reply reply = envelope.IsNull() ? Reply() : FromJsonValue<Reply>(envelope);
    if (reply.HasError()) {
        if (ParseEnum<MaintenanceMode>(reply.ErrorCode) != MaintenanceMode::HardMaintenance) {
            HandleRefusal(reply.ErrorCode);
            co_return Error(reply.ErrorCode);
        }
        // If the maintenance record cannot be looked up, hard maintenance stands and the call is
        // refused.
        const bool bypassed = CanLookUpMaintenance(call) && co_await HardMaintenanceBypassed(owner);
        if (!bypassed) co_return Error(MaintenanceMode::HardMaintenance);
    }

    ReportIfSignedIn(TagEvent::APISuccess, {{"Elapsed", elapsed.Milliseconds()}, {"URI", AddressOf(call)}});
    _connection.NoteSuccess();
    co_return reply;
}

void CallPolicy::HandleRefusal(const std::string& errorCode) {
    if (errorCode.starts_with("AdminReset")) {
        StopSaving(PersistStoppedBy::PlayerReset);
        // The dialog is answered after this method has returned, so the callback keeps its own
        // copy of errorCode. It holds the settings by reference, so they must outlive the dialog.
        TellPlayerAndQuit(_dialog, "Account Maintenance",
                          "Maintenance has been performed on your account, please restart the game.",
                          [errorCode, &settings = _settings] { CarryOutAdminReset(errorCode, settings); });
        return;
    }

    // A refused trade or metric says nothing about the save. These two say that the server's is no longer ours.
    CallPolicyLog.Error("Call failed: {}", errorCode);
    if (errorCode == "Reset" || errorCode == "Modified") StopSaving(PersistStoppedBy::Maintenance);
}

// The order of the checks matters. A 400 is first tested for maintenance and, if the player may go
// on, falls through to the checks below. A 504 is thrown before the connection check, so a slow
// server never counts towards a lost connection.
Task<CallPolicy::Reply> CallPolicy::HandleFailure(const Scope& owner, ServerCall call, HttpResponse failure,
                                                  ElapsedTime elapsed) {
    if (failure.Status == BadRequest && CanLookUpMaintenance(call)) {
        if (!co_await HardMaintenanceBypassed(owner)) co_return Error(MaintenanceMode::HardMaintenance);
    }

    if (failure.Status == GatewayTimeout) {
        ReportError(TagEvent::APITimedOut, call, elapsed, failure.Message());
        CallPolicyLog.Error("APITimedOut: {}", failure.Status);
        throw HttpFailure(std::move(failure));
    }

    auto* backend = ServiceLocator::Get<IBackendManager>();
    // IsRetry keeps this from looping: a second InvalidAuth for the same call skips the block and
    // is thrown at the end.
    if (failure.Body == "InvalidAuth" && !call.IsRetry && backend) {
        ReportIfSignedIn(TagEvent::APIInvalidAuth, {{"URI", AddressOf(call)}});
        CallPolicyLog.Error("APIInvalidAuth: {} will retrty", failure.Status);

        // A refresh that fails leaves the old token, and the retry then fails for the caller to see.
        const auto refresh = backend->RefreshToken(/*forceRefresh=*/true);
        co_await refresh.Settled();
        call.IsRetry = true;
        co_return co_await Call(owner, std::move(call));
    }

    if (ConnectionWatch::IsConnectionLoss(failure)) {
        ReportIfSignedIn(TagEvent::APINoConnection, {{"URI", AddressOf(call)}});
        // Within the time limit the failure is thrown to the caller like any other. Past it the
        // player has already been told, so the call ends with an Error reply instead.
        if (_connection.NoteLoss()) co_return Error("");
    }

    ReportError(TagEvent::APIError, call, elapsed, failure.Message());
    throw HttpFailure(std::move(failure));
}

// Also answers true when there is no record or the mode is not hard maintenance. False means that
// the player has been told, so callers need show nothing more.
Task<bool> CallPolicy::HardMaintenanceBypassed(const Scope&) {
    const auto reply = co_await ServiceLocator::Require<IMaintenanceService>().GetModel();
    const std::optional<MaintenanceModel>& record = reply.Response;
    if (!record || record->Status != MaintenanceMode::HardMaintenance) co_return true;

    const auto* backend = ServiceLocator::Get<IBackendManager>();
    if (record->IsUIDAllowed(backend ? backend->GetUserId() : "")) co_return true;

    TellPlayerAndQuit(_dialog, record->GetTitle(), record->GetDescription());
    co_return false;
}

void CallPolicy::ReportError(TagEvent event, const ServerCall& call, ElapsedTime elapsed,
                             const std::string& error) const {
    ReportIfSignedIn(event, {{"Elapsed", elapsed.Milliseconds()}, {"URI", AddressOf(call)}, {"Error", error}});
}

} // namespace vallowyn
