/*
 * Brings a context's tables up to date with the server's manifest. The login yields the contexts,
 * and RefreshContextData merges the shared manifest into a context's own and runs up to two passes
 * over it. A pass compares each sheet's hash with the stored one, reads or downloads the sheet,
 * and writes what arrived to the device's settings. The stored hashes and texts are the state that
 * links passes and starts: a hash must never be stored for a text that did not arrive. The
 * server's client and the sheet getter must be in the locator first.
 */
#include "backend/staticdata/StaticDataManager.h"

#include <stdexcept>
#include <utility>

#include "backend/hosted/BackendManager.h"
#include "backend/server/ServerAPI.h"
#include "backend/staticdata/StaticDataAPI.h"
#include "backend/telemetry/Report.h"
#include "base/Log.h"
#include "base/async/Waits.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "core/lookup/LocalizationService.h"
#include "core/staticdata/StaticDataMappings.h"
#include "core/tags/TagEvent.h"
#include "sdk/Device.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger StaticDataManagerLog("StaticDataManager");

// Together these allow a sheet that keeps failing six downloads: three attempts in each of two
// passes.
constexpr int MaxPasses = 2;
constexpr int MaxDownloadAttempts = 3;

// Contexts is optional to tell a reply without a list, which is an error, from an empty list,
// which is passed on.
struct LoginModel {
    std::optional<StaticDataManager::GameContexts> Contexts;

    static void Describe(Fields<LoginModel>& fields) { fields.Field("Contexts", &LoginModel::Contexts); }
};

// What a login needs, for a tool that runs without the game. It is in the locator for as long as this lives.
class BorrowedConnection {
public:
    explicit BorrowedConnection(const Sdk& sdk) {
        // A service that is already in the locator is used as it is, so a running game keeps its
        // own.
        if (!ServiceLocator::IsRegistered<IServerAPI>()) {
            _server = MakeOwned<ServerAPI>(sdk.Http, sdk.Settings, nullptr);
            ServiceLocator::Register<IServerAPI>(*_server);
        }
        if (!ServiceLocator::IsRegistered<IBackendManager>()) _backend = MakeOwned<BackendManager>(sdk);
    }

    // Removes only what this object brought along. The body runs before the members are destroyed,
    // so the locator lets go of the services while they still exist.
    ~BorrowedConnection() {
        if (_server) ServiceLocator::Unregister<IServerAPI>();
        if (_backend) ServiceLocator::Unregister<IBackendManager>();
        if (_backend && _backend->Telemetry()) ServiceLocator::Unregister<TelemetryAPI>();
    }

    // Where a backend was there already, there is nothing to sign in to, and the task is done at
    // once.
    Task<bool> SignIn() { return _backend ? _backend->Init() : CompletedTask(true); }

private:
    Owned<ServerAPI> _server;
    Owned<BackendManager> _backend;
};

} // namespace

Task<std::optional<StaticDataManager::GameContexts>> StaticDataManager::GetGameContexts() {
    const JsonValue body = JsonObject{{"client_version", GameConfig::Get().ApplicationVersion},
                                      {"platform", _sdk.Device.Facts().Platform},
                                      {"language", LocalizationService::GetLanguagePreference(_sdk.Settings)}};
    const auto reply = co_await ServiceLocator::Require<IServerAPI>().Post<LoginModel>("player/login", body.Dump());
    // A refusal gives nothing, while a reply without contexts throws, so callers have to handle
    // both.
    if (reply.HasError()) {
        StaticDataManagerLog.Error(reply.ErrorCode);
        co_return std::nullopt;
    }
    if (!reply.Response.Contexts) throw std::runtime_error("The reply to the login lists no contexts.");
    co_return reply.Response.Contexts;
}

Task<bool> StaticDataManager::RefreshContextData(std::shared_ptr<const StaticDataContext> sharedContext,
                                                 std::shared_ptr<StaticDataContext> contextToUpdate) {
    const ElapsedTime elapsed;
    // A reference into the context, which stays valid across the waits because this coroutine
    // holds the shared pointer.
    const GameContextDefinition& definition = *contextToUpdate->Definition();
    Manifests manifests = definition.Manifests;
    // The shared entry wins: if both list "Items", with hash "a" here and "b" there, "b" is used.
    // A sheet that only the shared context lists is added.
    for (const auto& [type, entry] : sharedContext->Definition()->Manifests) manifests[type] = entry;

    // The second pass is cheap: it reads from the settings what the first one stored, and
    // downloads the rest.
    for (int pass = 1; pass <= MaxPasses; ++pass) {
        try {
            co_await RefreshDefinitionData(manifests, contextToUpdate);
            ReportIfSignedIn(TagEvent::StaticDataDownloaded,
                             {{"Elapsed", elapsed.Milliseconds()}, {"Context", definition.Id}});
            co_return true;
        } catch (const std::exception& failure) {
            ReportIfSignedIn(TagEvent::StaticDataLoadFailure, {{"Error", failure.what()}});
            // Telemetry hears of each failed pass, the log only of the last, since the first may
            // still be made good.
            if (pass == MaxPasses) StaticDataManagerLog.Error("Unable to deserialize local data. {}", failure.what());
        }
    }
    co_return false;
}

Task<> StaticDataManager::RefreshDefinitionData(Manifests manifests, std::shared_ptr<StaticDataContext> context) {
    const std::string& contextId = context->Definition()->Id;
    const JsonValue storedHashes = ReadStored(GetManifestKey(contextId)).value_or(JsonValue());

    OrderedMap<std::string, Task<std::optional<LoadedSheet>>> loads;
    for (const DefinitionType& type : _sheets.DefinitionTypes()) {
        // A type that the manifest does not list gets an empty entry, which RefreshData answers
        // with an empty sheet.
        const ContextManifestDefinition entry = manifests.ValueOr(type.Name);
        const bool isUnchanged = storedHashes[type.Name] == JsonValue(entry.Hash);
        // The stored text is read only if the hash matches. With "a1" stored and "a1" listed the
        // cache serves; with "b2" listed the sheet is downloaded. A matching hash whose text is
        // gone or damaged also leads to a download.
        auto cached = isUnchanged ? ReadStored(GetStaticDataKey(contextId, type.Name)) : std::nullopt;
        loads.emplace(type.Name, RefreshData(type.Name, entry, std::move(cached)));
    }
    co_await WhenAll(loads.Values());

    // Every sheet that arrived is kept with its hash, even when another is missing, so that the next pass, and every
    // later start, asks only for what is still missing. A sheet that did not arrive keeps its old text and hash.
    JsonValue hashes = storedHashes.IsObject() ? storedHashes : JsonValue();
    OrderedMap<std::string, LoadedSheet> sheets;
    std::optional<std::string> missing;
    bool hasChanged = false;
    for (const auto& [type, load] : loads) {
        std::optional<LoadedSheet> sheet = load.Result();
        if (!sheet) {
            // The first missing sheet is named in the error, but the loop goes on, so that the
            // others are still stored.
            if (!missing) missing = type;
            continue;
        }
        // Sheets from the cache carry no text, so they are not written again.
        if (!sheet->RemoteContent.empty()) {
            _sdk.Settings.SetString(GetStaticDataKey(contextId, type), std::move(sheet->RemoteContent));
            hashes.Set(type, manifests.ValueOr(type).Hash);
            hasChanged = true;
        }
        sheets.emplace(type, std::move(*sheet));
    }
    if (missing) {
        if (hasChanged) {
            // With hash 1 stored for A and B, and 2 listed for both, a pass that gets only A
            // stores 2 for A and 1 for B. The next pass then downloads B alone.
            _sdk.Settings.SetString(GetManifestKey(contextId), hashes.Dump());
            _sdk.Settings.Save();
        }
        throw std::runtime_error(fmt::format("Failed to fetch content for {}.", *missing));
    }

    // A whole pass leaves the context's tables, and the server's manifest as the stored one.
    for (auto& [type, sheet] : sheets) context->Add(type, std::move(sheet.Data));
    if (hasChanged) {
        JsonValue manifest;
        // Built anew from the server's list, so that hashes of sheets it no longer lists drop out.
        for (const auto& [type, entry] : manifests) manifest.Set(type, entry.Hash);
        _sdk.Settings.SetString(GetManifestKey(contextId), manifest.Dump());
    }
    _sdk.Settings.Save();
}

Task<std::optional<StaticDataManager::LoadedSheet>>
StaticDataManager::RefreshData(std::string type, ContextManifestDefinition entry, std::optional<JsonValue> cached) {
    // Nothing to fetch is not a failure: an empty sheet counts as arrived, whereas nullopt would
    // fail the whole pass.
    if (entry.Hash.empty() || entry.Url.empty()) co_return LoadedSheet();
    if (cached) co_return LoadedSheet{.Data = ReadTable(type, std::move(*cached))};

    std::optional<JsonValue> sheet = co_await DownloadSheet(type, entry.Url);
    if (!sheet) co_return std::nullopt;

    // Kept as it is read, without indenting: every start reads the stored sheets again, and their text is a
    // program's, not a person's.
    std::string text = sheet->Dump();
    // The text is taken before this line because ReadTable uses up the sheet. If the sheet does
    // not fit its type, Data is empty, but the text is still stored with its hash, so it is not
    // downloaded again until the hash changes.
    co_return LoadedSheet{ReadTable(type, std::move(*sheet)), std::move(text)};
}

Task<std::optional<JsonValue>> StaticDataManager::DownloadSheet(std::string type, std::string url) {
    // Only an exception leads to another attempt, and the next one starts at once.
    for (int attempt = 1; attempt <= MaxDownloadAttempts; ++attempt) {
        try {
            ServiceResponse<JsonValue> reply = co_await ServiceLocator::Require<StaticDataAPI>().Get(url);
            if (!reply.Response.IsNull()) co_return std::move(reply.Response);

            // The server has answered, and would answer the same again.
            StaticDataManagerLog.Error("Failed to fetch remote content for {}: {}.", type, reply.ErrorCode);
            break;
        } catch (const std::exception& failure) {
            ReportIfSignedIn(TagEvent::StaticDataLoadFailure,
                             {{"Error", failure.what()}, {"Definition", type}, {"Attempt", attempt}});
        }
    }
    co_return std::nullopt;
}

// A sheet that does not fit its type costs the game that table, but not its start.
std::optional<DefinitionTable> StaticDataManager::ReadTable(const std::string& type, JsonValue sheet) const {
    // The reader looks a sheet up by its type's name, so the bare sheet is wrapped in an object
    // with that one key.
    JsonValue container;
    container.Set(type, std::move(sheet));
    try {
        return _sheets.DeserializeDefinitions(type, container);
    } catch (const std::exception& failure) {
        StaticDataManagerLog.Error(fmt::format("Unable to parse: {} - {}", type, container.Dump()), failure);
        return std::nullopt;
    }
}

// Whatever is missing from the cache, or damaged in it, is simply downloaded again.
std::optional<JsonValue> StaticDataManager::ReadStored(const std::string& key) const {
    std::optional<JsonValue> stored = JsonValue::TryParse(_sdk.Settings.GetString(key).value_or(""));
    // A key that is not there reads as empty text and gives nothing. Neither does a bare number,
    // string or null count as a stored sheet or manifest.
    return stored && (stored->IsObject() || stored->IsArray()) ? std::move(stored) : std::nullopt;
}

void StaticDataManager::ClearCachedStaticData(const std::vector<std::string>& contexts) {
    for (const std::string& context : contexts) {
        // Without its manifest no hash matches, so the next refresh downloads every listed sheet.
        _sdk.Settings.DeleteKey(GetManifestKey(context));
        for (const DefinitionType& type : _sheets.DefinitionTypes()) {
            _sdk.Settings.DeleteKey(GetStaticDataKey(context, type.Name));
        }
    }
    _sdk.Settings.Save();
}

Task<> StaticDataManager::ClearCachedStaticData() {
    try {
        // Lives until the end of the try block, so the services it lends are there for both the
        // login and the clearing.
        BorrowedConnection connection(_sdk);
        co_await connection.SignIn();
        if (const auto contexts = co_await GetGameContexts()) ClearCachedStaticData(contexts->Keys());
    } catch (const std::exception& failure) {
        StaticDataManagerLog.Error("Failed to clear the cached static data.", failure);
    }
}

std::string StaticDataManager::GetManifestKey(std::string_view context) {
    return fmt::format("StaticData_Manifest.{}", context);
}

// Reading, writing and clearing all build their keys here and in GetManifestKey. Changing a format
// leaves what is stored under the old keys unread.
std::string StaticDataManager::GetStaticDataKey(std::string_view context, std::string_view key) {
    return fmt::format("StaticData_Data_{}_{}", context, key);
}

} // namespace vallowyn
