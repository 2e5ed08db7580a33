#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "base/reflect/Enum.h"

namespace vallowyn {

template <class T>
class Fields;

// Prod switches off the conveniences for developers.
VALLOWYN_ENUM(ServerEnvironmentId, Local, Dev, Stage, Internal, Playtest, Prod);

// The build's version, its environment, and the addresses and identifiers that go with each environment.
class GameConfig {
public:
    using PerEnvironment = std::map<ServerEnvironmentId, std::string>;

    // The configuration in use. Unless Use came first, it is read from content/config below the working folder.
    static const GameConfig& Get();
    // For the shell, which knows where the content is and which server it plays on.
    static void Use(GameConfig config);

    // Reads game-config.json of a folder. Throws, naming the file, when that is missing or broken.
    static GameConfig Read(const std::filesystem::path& folder);

    // Points the game's and the tree platform's addresses at one stand-in server, such as "http://127.0.0.1:8470".
    void PointAtServer(const std::string& rootUrl);

    // Each answers the environment's value, or else that of Dev, or else the empty text.
    std::string GetServerConnectionUrl() const { return Pick(ServerConnectionUrls); }
    std::string GetAdminServerConnectionUrl() const { return Pick(AdminServerConnectionUrls); }
    std::string GetTovrelPlatformConnectionUrl() const { return Pick(TovrelPlatformConnectionUrls); }
    std::string GetTovrelPlatformCustomerId() const { return Pick(TovrelPlatformCustomerIds); }
    std::string GetKeystoreAlias() const { return Pick(KeystoreAliases); }
    std::string GetWebClientId() const { return Pick(WebClientIds); }

    ServerEnvironmentId GetEnvironment() const { return ServerEnvironment; }

    // The hosted backend's JSON for the environment, from ServerEnvironments/<name>/backend_<name>.json.
    const std::optional<std::string>& GetBackendConfig() const;
    // "ERROR" when there is no such configuration.
    std::string GetBackendProjectId() const;

    std::string ApplicationVersion;
    ServerEnvironmentId ServerEnvironment = ServerEnvironmentId::Local;
    std::string AnonymousUserEmailDomain;
    // The outside pages of a hosted game. Each that is empty is shown as the game's own page in its pack.
    // The pages that a new player is asked to accept.
    std::string TermsOfServiceUrl;
    std::string PrivacyPolicyUrl;
    // The help desk: its page for a new request, and its home page with the common questions.
    std::string SupportRequestUrl;
    std::string HelpDeskUrl;
    std::string TreePlantingInfoUrl;   // the page on the trees that the game's players earn
    std::string TreePlantingInfoLabel; // how analytics names that page
    // The hosted backend's page of one player's record, for developers: "{project}" and "{userId}" are filled in.
    std::string PlayerDataPageUrl;
    // What the simulated store charges for each product, in dollars, as a store's own catalogue would set it.
    std::map<std::string, double> SimulatedPrices;
    PerEnvironment KeystoreAliases;
    PerEnvironment WebClientIds;
    PerEnvironment ServerConnectionUrls;
    PerEnvironment AdminServerConnectionUrls;
    PerEnvironment TovrelPlatformConnectionUrls;
    PerEnvironment TovrelPlatformCustomerIds;

    static void Describe(Fields<GameConfig>& fields);

private:
    std::string Pick(const PerEnvironment& values) const;

    std::filesystem::path _folder;
    mutable std::optional<std::string> _backendConfig;
};

} // namespace vallowyn
