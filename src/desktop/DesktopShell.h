#pragma once

#include <chrono>
#include <optional>

#include "desktop/DesktopServices.h"
#include "desktop/FramePacing.h"
#include "desktop/SoundOutput.h"
#include "engine/world/Camera.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace vallowyn {

class Application;
class ConsoleOverlay;
class Engine;
class Window;

// Runs an engine in a window: it passes on the mouse and the keyboard, paces the frames, and shows and plays them.
class DesktopShell {
public:
    // With the application, the game may end itself, and a closed window waits for the last save. The console, if
    // there is one, is drawn over the game and has the first say on the mouse and the keyboard.
    DesktopShell(Window& window, Engine& engine, Application* application = nullptr, ConsoleOverlay* console = nullptr);

    // Returns when the window is closed or the game has ended.
    void Run();

    // Handles what has happened and runs one frame. While the window is minimised it sleeps until the next event.
    void RunFrame();

private:
    using Clock = std::chrono::steady_clock;

    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void SetMinimised(bool isMinimised);
    bool IsOnlyAmbient();
    void AwaitNextFrame();
    bool HasGameEnded() const;
    void FinishLastSave();

    Window& _window;
    Engine& _engine;
    Application* _application;
    ConsoleOverlay* _console;
    // Opened once the first frame is on the screen, which the sound driver's start would hold back.
    std::optional<SoundOutput> _speakers;
    DesktopClipboard _clipboard;
    Clock::time_point _lastFrame = Clock::now();
    FramePacing _pacing;
    CameraPose _cameraPose;
    bool _isMinimised = false;
    bool _isClosed = false;
    bool _hasShownFrame = false;
};

} // namespace vallowyn
