#include "bench/LateGame.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "desktop/ContentFolder.h"
#include "drive/Commands.h"
#include "drive/Script.h"
#include "drive/Targets.h"

namespace vallowyn::bench {
namespace {

// A launch that takes longer than this in the game's time is stuck, not slow.
constexpr double LoadPatienceSeconds = 60;

bool IsIslandShown() {
    const auto* scenes = Resolve<ISceneFlow>();
    auto* contexts = ServiceLocator::Get<IGameContextManager>();
    if (!scenes || !contexts || contexts->CurrentContext().empty()) return false;
    if (!contexts->GetCurrentContext().Definition()) return false;
    return scenes->IsActiveScene(contexts->GetCurrentContext().Definition()->Scene);
}

} // namespace

std::filesystem::path LateGameSave() {
    return FindContentFolder().parent_path() / "tests" / "fixtures" / "saves" / "LateGame.json";
}

LateGame::LateGame() : _game(FindContentFolder()) {
    EchoLogToConsole(false);
    if (!std::filesystem::exists(LateGameSave()))
        throw drive::Failure(fmt::format("{} is missing: the bot writes it", LateGameSave().string()));
    _game.UseGameWorld(std::nullopt);
    // Counters that the navigation bar shows only later in the game, as the bot meets them.
    _game.AllowInLog("item SocialButton");
    _game.AllowInLog("item RealTreeButton");
    _game.AnswerStandIns(false);
    Run(fmt::format("start save \"{}\"", LateGameSave().string()));
    StartToIsland();
    // The save is the device's own from now on.
    _game.StepSeconds(2);
    _game.Quit();
}

LateGame::~LateGame() {
    if (_game.IsRunning()) _game.Quit();
}

void LateGame::StartToIsland() {
    _game.Step();
    for (double waited = 0; !IsIslandShown(); waited += _game.FrameLengthSeconds) {
        if (waited > LoadPatienceSeconds) throw drive::Failure("the game did not load its island");
        if (!_hasAcceptedTerms && !drive::FindShown(_game.GetEngine(), "Accept").empty()) {
            Run("tap Accept");
            _hasAcceptedTerms = true;
        }
        _game.Step();
    }
}

void LateGame::Run(std::string_view line) {
    const drive::Call call = drive::ParseCall(line);
    call.Target->Run(_game, call.Words);
}

} // namespace vallowyn::bench
