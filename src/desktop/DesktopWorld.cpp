#include "desktop/DesktopWorld.h"

#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Log.h"
#include "core/config/GameConfig.h"
#include "sdk/Fetch.h"
#include "server/ContentPack.h"
#include "server/HttpHost.h"
#include "server/Server.h"

namespace vallowyn {
namespace {

// A pack without data yet has no contexts, which the game's start-up reports.
std::shared_ptr<const server::ContentPack> ReadPack(const std::filesystem::path& contentFolder) {
    if (!std::filesystem::exists(contentFolder / "data" / "contexts.json")) {
        return std::make_shared<server::ContentPack>();
    }
    return server::ContentPack::Load(contentFolder);
}

// The server's threads are its own, and the game's log belongs to the frame loop's thread.
void ReportServerFailure(const std::string& reason) {
    std::fprintf(stderr, "The local server failed: %s\n", reason.c_str());
}

// The store of the save is the server in this process, which keeps its database whole on its own.
class ServerSaveStore final : public ISaveStore {
public:
    explicit ServerSaveStore(server::Server& server) : _server(server) {}

    std::optional<Repair> TakeRepair() override {
        const auto repair = _server.TakeStorageRepair();
        if (!repair) return std::nullopt;
        return Repair{repair->CopyMadeAt, repair->SetAside.string(), repair->ForSignIn};
    }

    bool PutBackCopyHolding(const std::string& userId) override { return _server.PutBackCopyHolding(userId); }

    std::optional<std::int64_t> CopyReadingOtherwise(const std::string& userId, const std::string& section) override {
        return _server.CopyReadingOtherwise(userId, section);
    }

    bool PutBackCopyMadeAt(std::int64_t madeAt) override { return _server.PutBackCopyMadeAt(madeAt); }

private:
    server::Server& _server;
};

} // namespace

DesktopWorld::DesktopWorld(const DesktopChoices& choices, const std::filesystem::path& contentFolder)
    : _profile(choices.ProfileFolder.empty() ? Profile::DefaultFolder() : choices.ProfileFolder),
      _serverUrl(choices.ServerUrl.substr(0, choices.ServerUrl.find_last_not_of('/') + 1)),
      _contentFolder(contentFolder), _link(choices.Link) {
    if (!_serverUrl.empty() && !IsWebAddress(_serverUrl)) {
        throw BadChoice(fmt::format("--server takes an http or https address, not \"{}\".", _serverUrl));
    }
    // The server includes no game code, so nothing on this thread writes to the game's log.
    _starting = std::async(std::launch::async, [this] {
                    if (!_serverUrl.empty()) return;
                    _server =
                        std::make_unique<server::Server>(server::Settings{.DataFolder = _profile.Folder() / "server",
                                                                          .Content = ReadPack(_contentFolder),
                                                                          .OnFailure = ReportServerFailure});
                    _host = std::make_unique<server::HttpHost>(*_server);
                }).share();
}

// A world that is dropped before it was opened, as when the window cannot open, lets its start finish first.
DesktopWorld::~DesktopWorld() {
    if (_starting.valid()) _starting.wait();
}

void DesktopWorld::Open() {
    if (_local) return;
    _starting.get();
    if (_server) {
        _saveStore = std::make_unique<ServerSaveStore>(*_server);
        _serverUrl = _host->Url();
    }

    GameConfig config = GameConfig::Read(_contentFolder / "config");
    config.PointAtServer(_serverUrl);
    GameConfig::Use(std::move(config));

    _http = std::make_unique<CurlHttpClient>();
    _backend = std::make_unique<LocalBackend>(*_http, _serverUrl);
    _local = std::make_unique<LocalServices>(_profile, &_clipboard, &_addressOpener);
    _local->Billing.SetPrices(GameConfig::Get().SimulatedPrices);

    // A community's id in a link is as good as an invitation, so the log does not repeat it.
    if (!_link.empty() && !_local->Links.Receive(_link)) {
        LogWarning("The link given with --link is not one of this game's, and was left alone.");
    }
}

const std::string& DesktopWorld::ServerUrl() {
    Open();
    return _serverUrl;
}

LocalServices& DesktopWorld::StandIns() {
    Open();
    return *_local;
}

Sdk DesktopWorld::Bundle() {
    Open();
    Sdk sdk = _local->Bundle(*_http, *_backend);
    sdk.SaveStore = _saveStore.get();
    return sdk;
}

} // namespace vallowyn
