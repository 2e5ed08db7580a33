#include "drive/GameWorld.h"

#include <system_error>

#include "base/Log.h"
#include "contracts/GameSheets.h"
#include "core/config/GameConfig.h"
#include "sdk/local/LocalSettings.h"
#include "server/ContentPack.h"

namespace vallowyn::drive {
namespace {

constexpr std::string_view SharedContext = "Shared";

const char* EmptySheet(SheetShape shape) {
    return shape == SheetShape::IdMapped || shape == SheetShape::ItemizedTab ? "[]" : "{}";
}

// A pack without data yet has no contexts, which the game's start-up reports, as it does on a desktop. A test pack
// holds only the sheets that its scenarios need: the game's other contexts find the rest empty.
std::shared_ptr<const server::ContentPack> ReadPack(const std::filesystem::path& contentFolder, bool isTestPack) {
    if (!std::filesystem::exists(contentFolder / "data" / "contexts.json")) {
        return std::make_shared<server::ContentPack>();
    }
    std::shared_ptr<server::ContentPack> pack = server::ContentPack::Load(contentFolder);
    if (!isTestPack) return pack;
    for (const server::ContentPack::Context& context : std::vector(pack->Contexts())) {
        if (context.Id == SharedContext) continue;
        for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
            if (type.Shape != SheetShape::None && !pack->Find(context.Id, type.Name))
                pack->SetSheet(context.Id, type.Name, EmptySheet(type.Shape));
        }
    }
    return pack;
}

// A scratch folder starts empty, whatever an earlier scenario left in it.
std::filesystem::path Emptied(std::filesystem::path folder) {
    std::filesystem::remove_all(folder);
    return folder;
}

} // namespace

GameWorld::GameWorld(const std::filesystem::path& serverContent, bool isTestPack, std::filesystem::path scratchFolder)
    : _scratchFolder(Emptied(std::move(scratchFolder))),
      _server(std::make_shared<server::Server>(RepeatableServerSettings(ReadPack(serverContent, isTestPack)))),
      _profile(std::in_place, _scratchFolder / "profile") {}

GameWorld::GameWorld(const GameWorld& neighbour, std::filesystem::path scratchFolder)
    : _scratchFolder(Emptied(std::move(scratchFolder))), _server(neighbour._server),
      _profile(std::in_place, _scratchFolder / "profile") {}

GameWorld::~GameWorld() {
    _profile.reset(); // which lets go of its lock
    std::error_code ignored;
    std::filesystem::remove_all(_scratchFolder, ignored);
}

void GameWorld::StoreSetting(const std::string& key, int value) {
    LocalSettings settings(*_profile);
    settings.SetInt(key, value);
}

GameWorld::Launch::Launch(GameWorld& world)
    : _world(world), _http(*world._server), _backend(_http, InProcessHttp::ServerUrl), _local(*world._profile) {
    _http.Sent.Subscribe(_http, [this](const HttpRequest& request) { HandOverStoredSave(request); });
    if (world.ConfirmsStandIns) _local.Sheets.SetUnattendedAnswer(*world.ConfirmsStandIns);
    _local.Billing.SetPrices(GameConfig::Get().SimulatedPrices);
    if (world._disturbedShare > 0) _http.Disturb(world._disturbanceSeed + world._launches, world._disturbedShare);
    ++world._launches;
}

// The save goes in through the server's own route, with the player's own token, just before the game asks for it.
void GameWorld::Launch::HandOverStoredSave(const HttpRequest& request) {
    constexpr std::string_view Load = "/game/player/";
    const std::size_t path = request.Url.find(Load);
    if (!_world._storedSave || request.Method != HttpMethod::Get || path == std::string::npos) return;
    const std::string_view context = std::string_view(request.Url).substr(path + Load.size());
    if (context.empty() || context.find('/') != std::string_view::npos || context == "clear") return;

    const server::Response answer = _world._server->Handle({.Method = "POST",
                                                            .Path = "/game/player",
                                                            .Headers = request.Headers,
                                                            .Body = *std::exchange(_world._storedSave, {})});
    if (answer.Status != 200) LogError("The server refused the stored save: " + answer.Body);
}

} // namespace vallowyn::drive
