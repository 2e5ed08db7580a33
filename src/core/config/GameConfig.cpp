/*
 * Loads the game's settings from JSON, keeps one set for the process and answers look-ups by
 * environment. Get fills the shared slot on first use unless Use has filled it, and Read remembers
 * the folder so that the backend's file can be found later. The look-ups go through Pick, which
 * depends on the current ServerEnvironment.
 */
#include "core/config/GameConfig.h"

#include <utility>

#include <fmt/format.h>

#include "base/Process.h"
#include "base/io/Files.h"
#include "base/json/Json.h"
#include "base/json/Serialization.h"
#include "base/reflect/Fields.h"
#include "core/staticdata/DataSource.h"

namespace vallowyn {
namespace {

struct ConfigInUse {
    std::optional<GameConfig> Config;
};

} // namespace

const GameConfig& GameConfig::Get() {
    std::optional<GameConfig>& config = Process::Get<ConfigInUse>().Config;
    // If Read throws, the slot stays empty and the next Get tries again.
    if (!config) config = Read("content/config");
    return *config;
}

void GameConfig::Use(GameConfig config) {
    // Replaces the value in place, so references that Get handed out earlier show the new
    // settings.
    Process::Get<ConfigInUse>().Config = std::move(config);
}

GameConfig GameConfig::Read(const std::filesystem::path& folder) {
    try {
        auto config = FromJsonValue<GameConfig>(JsonDataSource(folder).LoadFromResource("game-config"));
        // The folder is not among the described fields, so it is set by hand; GetBackendConfig
        // builds its path from it.
        config._folder = folder;
        return config;
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("{}/game-config.json: {}", folder.string(), error.what()));
    }
}

void GameConfig::PointAtServer(const std::string& rootUrl) {
    // Cuts trailing slashes: "host//" becomes "host". With nothing but slashes, npos + 1 wraps to
    // 0 and the root is empty.
    const std::string root = rootUrl.substr(0, rootUrl.find_last_not_of('/') + 1);
    // Only the current environment's entries change, so ServerEnvironment has to be set before
    // this call.
    ServerConnectionUrls[ServerEnvironment] = root + "/game";
    TovrelPlatformConnectionUrls[ServerEnvironment] = root + "/tovrel";
}

const std::optional<std::string>& GameConfig::GetBackendConfig() const {
    // Text that was found is kept for good, even if ServerEnvironment changes later; an empty
    // result is looked up again on the next call.
    if (!_backendConfig) {
        _backendConfig = ReadFile(_folder / fmt::format("ServerEnvironments/{0}/backend_{0}.json", ServerEnvironment));
    }
    return _backendConfig;
}

std::string GameConfig::GetBackendProjectId() const {
    const std::optional<std::string>& config = GetBackendConfig();
    return config ? JsonValue::Parse(*config)["project_info"]["project_id"].ToString() : "ERROR";
}

std::string GameConfig::Pick(const PerEnvironment& values) const {
    // An entry that is present but empty counts as found and does not fall back to Dev.
    for (const ServerEnvironmentId environment : {ServerEnvironment, ServerEnvironmentId::Dev}) {
        if (const auto found = values.find(environment); found != values.end()) return found->second;
    }
    return {};
}

void GameConfig::Describe(Fields<GameConfig>& fields) {
    // These names are the JSON keys, so a new setting needs its entry here as well as its member.
    fields.Field("ApplicationVersion", &GameConfig::ApplicationVersion)
        .Field("ServerEnvironment", &GameConfig::ServerEnvironment)
        .Field("AnonymousUserEmailDomain", &GameConfig::AnonymousUserEmailDomain)
        .Field("TermsOfServiceUrl", &GameConfig::TermsOfServiceUrl)
        .Field("PrivacyPolicyUrl", &GameConfig::PrivacyPolicyUrl)
        .Field("SupportRequestUrl", &GameConfig::SupportRequestUrl)
        .Field("HelpDeskUrl", &GameConfig::HelpDeskUrl)
        .Field("TreePlantingInfoUrl", &GameConfig::TreePlantingInfoUrl)
        .Field("TreePlantingInfoLabel", &GameConfig::TreePlantingInfoLabel)
        .Field("PlayerDataPageUrl", &GameConfig::PlayerDataPageUrl)
        .Field("SimulatedPrices", &GameConfig::SimulatedPrices)
        .Field("KeystoreAliases", &GameConfig::KeystoreAliases)
        .Field("WebClientIds", &GameConfig::WebClientIds)
        .Field("ServerConnectionUrls", &GameConfig::ServerConnectionUrls)
        .Field("AdminServerConnectionUrls", &GameConfig::AdminServerConnectionUrls)
        .Field("TovrelPlatformConnectionUrls", &GameConfig::TovrelPlatformConnectionUrls)
        .Field("TovrelPlatformCustomerIds", &GameConfig::TovrelPlatformCustomerIds);
}

} // namespace vallowyn
