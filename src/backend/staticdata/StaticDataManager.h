#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Task.h"
#include "base/json/Json.h"
#include "core/staticdata/StaticDataContext.h"
#include "sdk/Sdk.h"

namespace vallowyn {

class StaticDataMappings;

// Logs in, and fills a context with its sheets: from the device's cache where the server's hash has not changed, and
// by download otherwise. It finds the server's client and the sheet getter in the locator.
class StaticDataManager final : public Scope {
public:
    using GameContexts = OrderedMap<std::string, std::shared_ptr<GameContextDefinition>>;

    StaticDataManager(const Sdk& sdk, const StaticDataMappings& sheets) : _sdk(sdk), _sheets(sheets) {}

    // The login. Nothing when the server refuses it.
    Task<std::optional<GameContexts>> GetGameContexts();

    // A sheet that the shared context lists replaces the context's own.
    Task<bool> RefreshContextData(std::shared_ptr<const StaticDataContext> sharedContext,
                                  std::shared_ptr<StaticDataContext> contextToUpdate);

    void ClearCachedStaticData(const std::vector<std::string>& contexts);

    // Clears the cache of every context that the server lists. For tools: it signs in by itself where no game is
    // running, and only logs a failure.
    Task<> ClearCachedStaticData();

    static std::string GetManifestKey(std::string_view context);
    static std::string GetStaticDataKey(std::string_view context, std::string_view key);

private:
    using Manifests = OrderedMap<std::string, ContextManifestDefinition>;

    struct LoadedSheet {
        std::optional<DefinitionTable> Data;
        std::string RemoteContent; // empty unless it was downloaded
    };

    Task<> RefreshDefinitionData(Manifests manifests, std::shared_ptr<StaticDataContext> context);
    Task<std::optional<LoadedSheet>> RefreshData(std::string type, ContextManifestDefinition entry,
                                                 std::optional<JsonValue> cached);
    Task<std::optional<JsonValue>> DownloadSheet(std::string type, std::string url);
    std::optional<DefinitionTable> ReadTable(const std::string& type, JsonValue sheet) const;
    std::optional<JsonValue> ReadStored(const std::string& key) const;

    Sdk _sdk;
    const StaticDataMappings& _sheets;
};

} // namespace vallowyn
