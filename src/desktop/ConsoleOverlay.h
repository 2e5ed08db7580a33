#pragma once

#include <filesystem>
#include <memory>

#include "desktop/ConsoleView.h"
#include "devtools/console/ConsoleHost.h"

union SDL_Event;

namespace vallowyn {

class ConsoleRenderer;
class DebugConsole;
class Engine;
class Window;

// The debug console on a desktop: it hands the console the mouse and keyboard while it is open, draws it over the
// game, and takes the screen's picture and the profile folder for its reports. F1 opens and closes it.
class ConsoleOverlay final : public IConsoleHost {
public:
    ConsoleOverlay(Window& window, Engine& engine, DebugConsole& console, std::filesystem::path profileFolder);
    ~ConsoleOverlay() override;
    ConsoleOverlay(const ConsoleOverlay&) = delete;
    ConsoleOverlay& operator=(const ConsoleOverlay&) = delete;

    // Answers whether the console took the event, which the game then does not see.
    bool Handle(const SDL_Event& event);

    // While it shows, every frame is drawn.
    bool IsShowing() const;
    // Lays out this frame's console and draws it into the window, over the game.
    void Draw();

    std::unique_ptr<IScreenshot> TakeScreenshot() override;
    std::filesystem::path ProfileFolder() const override { return _profileFolder; }
    FrameTimings LatestFrameTimings() const override { return _latestTimings; }

    // The shell's measure of the frame that has just been shown, from its start.
    void RecordFrame(double completeMilliseconds, double presentedMilliseconds);

private:
    bool CloseTopSheet();
    void Listen();

    Window& _window;
    Engine& _engine;
    DebugConsole& _console;
    std::filesystem::path _profileFolder;
    std::unique_ptr<ConsoleRenderer> _renderer;
    ConsoleViewState _view;
    FrameTimings _latestTimings;
    bool _isListening = false;
};

} // namespace vallowyn
