#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Run.h"
#include "base/async/Scope.h"
#include "base/reactive/Event.h"
#include "engine/Engine.h"
#include "sdk/Sdk.h"

namespace vallowyn {

// What a shell decides about the game that it hosts.
struct ApplicationOptions {
    std::vector<std::filesystem::path> Packs;
    std::shared_ptr<IPictureDecoder> Decoder;
    std::string FirstScene = "Loading";
    // The world outside the game. A shell without one shows the loading scene's title, and starts nothing.
    std::optional<Sdk> Outside;
};

// The game as a shell sees it: made once in a process, and then driven through its engine and the frame loop.
//
// It owns the present run. A restart ends every scope of the run at once, running commands included; at the end of
// that frame it destroys the scene with the UI root, empties the locator and the service container, drops the run,
// and loads the loading scene again.
class Application {
public:
    // How long a closing window waits for the last save.
    static constexpr double LastSaveSeconds = 10;

    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application of the current process, or null.
    static Application* Current();

    Engine& GetEngine() { return _engine; }

    // Begins a run in place of none. Null when the shell gave no outside world.
    Run* BeginRun();
    Run* CurrentRun() { return _run.get(); }
    int RunsBegun() const { return _runsBegun; }

    // The island of the player's present context is the scene on show, whatever forms are open over it.
    bool IsShowingIsland() const;

    // The game asked to end, from within; the shell then closes.
    bool IsQuitRequested() const { return _isQuitRequested; }

    // Tells the game that the window closes, which saves. The shell then keeps running frames while this holds, for
    // LastSaveSeconds at most.
    void BeginQuitting();
    bool IsSavingBeforeQuit() const;

    // Why the player's last changes may not be on the server: the last save failed, or was still under way when the
    // shell stopped waiting. None once a save has landed, and before the first.
    std::optional<std::string> LastSaveProblem() const;

private:
    void EndRun();
    void RestartAtEndOfFrame();
    void Restart();

    Engine _engine;
    ApplicationOptions _options;
    std::unique_ptr<Run> _run;
    Scope _listeners;
    Subscription _pendingRestart;
    bool _isRestartPending = false;
    int _runsBegun = 0;
    bool _isQuitRequested = false;
};

} // namespace vallowyn
