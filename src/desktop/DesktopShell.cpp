#include "desktop/DesktopShell.h"

#include <algorithm>
#include <optional>
#include <thread>

#include <SDL.h>

#include "app/Application.h"
#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "desktop/ConsoleOverlay.h"
#include "desktop/Window.h"
#include "engine/Engine.h"
#include "sdk/QualitySettings.h"

namespace vallowyn {
namespace {

constexpr int MousePointer = 0;

// After a stall the game carries on from where it was, instead of leaping ahead.
constexpr double LongestFrameSeconds = 1.0 / 3;

std::optional<InputKey> ToInputKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return InputKey::Backspace;
    case SDLK_DELETE: return InputKey::Delete;
    case SDLK_LEFT: return InputKey::Left;
    case SDLK_RIGHT: return InputKey::Right;
    case SDLK_HOME: return InputKey::Home;
    case SDLK_END: return InputKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return InputKey::Enter;
    case SDLK_ESCAPE: return InputKey::Escape;
    default: return std::nullopt;
    }
}

} // namespace

DesktopShell::DesktopShell(Window& window, Engine& engine, Application* application, ConsoleOverlay* console)
    : _window(window), _engine(engine), _application(application), _console(console), _speakers(engine.GetSounds()) {}

void DesktopShell::Run() {
    while (!_isClosed && !HasGameEnded()) RunFrame();
    _engine.Quitting.Raise();
    FinishLastSave();
}

bool DesktopShell::HasGameEnded() const {
    return _application && _application->IsQuitRequested();
}

// Quitting and sleeping save, and the upload needs frames to get its answer: one that is still under way when the
// game sleeps reaches the server only on waking, stamped with that hour, or never if the waking restarts the game.
// The window shows nothing new meanwhile.
void DesktopShell::FinishLastSave() {
    if (!_application) return;
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(Application::LastSaveSeconds));
    while (_application->IsSavingBeforeQuit() && Clock::now() < deadline) {
        const Clock::time_point now = Clock::now();
        const std::chrono::duration<double> elapsed = now - std::exchange(_lastFrame, now);
        FrameLoop::Current().Step(std::min(elapsed.count(), LongestFrameSeconds));
        AwaitNextFrame();
    }
}

void DesktopShell::RunFrame() {
    SDL_Event event;
    if (_isMinimised && SDL_WaitEvent(&event)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    if (_isMinimised || _isClosed) return;

    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> elapsed = now - std::exchange(_lastFrame, now);
    _engine.GetScreen().Resize(_window.ViewSize());
    FrameLoop::Current().Step(std::min(elapsed.count(), LongestFrameSeconds));
    const Clock::time_point complete = Clock::now();
    if (_console && _console->IsShowing())
        _window.Present(_engine.Frame(), [this] { _console->Draw(); });
    else if (_window.Present(_engine.Frame()) && !std::exchange(_hasShownFrame, true))
        // The moment that a player first sees the game, which its start-up is measured to.
        LogInfo("The first frame is on the screen.");
    if (_console) {
        using Milliseconds = std::chrono::duration<double, std::milli>;
        _console->RecordFrame(Milliseconds(complete - now).count(), Milliseconds(Clock::now() - now).count());
    }
    AwaitNextFrame();
}

void DesktopShell::Handle(const SDL_Event& event) {
    if (_console && _console->Handle(event)) return;
    Input& input = _engine.GetInput();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.PointerDown(MousePointer, _window.ToView({event.button.x, event.button.y}));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.PointerUp(MousePointer, _window.ToView({event.button.x, event.button.y}));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.state & SDL_BUTTON_LMASK)
            input.PointerMove(MousePointer, _window.ToView({event.motion.x, event.motion.y}));
        break;
    case SDL_MOUSEWHEEL:
        input.Wheel(_window.ToView({event.wheel.mouseX, event.wheel.mouseY}), event.wheel.preciseY);
        break;
    case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    case SDL_WINDOWEVENT: HandleWindow(event.window); break;
    case SDL_QUIT: _isClosed = true; break;
    default: break;
    }
}

void DesktopShell::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL))
        _engine.GetInput().TypeText(_clipboard.GetText());
    else if (const std::optional<InputKey> key = ToInputKey(event.keysym.sym))
        _engine.GetInput().PressKey(*key);
}

void DesktopShell::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: SetMinimised(false); break;
    case SDL_WINDOWEVENT_EXPOSED: _window.Invalidate(); break;
    default: break;
    }
}

void DesktopShell::SetMinimised(bool isMinimised) {
    if (std::exchange(_isMinimised, isMinimised) == isMinimised) return;
    if (isMinimised) _engine.GetInput().CancelPointers();
    _speakers.SetPaused(isMinimised);
    _engine.Paused.Raise(isMinimised);
    if (isMinimised) FinishLastSave();

    // The time away is not frame time.
    _lastFrame = Clock::now();
    _window.Invalidate();
}

// The display paces only the frames that are drawn, and a fast one would run them quicker than the game is tuned for.
void DesktopShell::AwaitNextFrame() {
    const auto period =
        Clock::duration(std::chrono::seconds(1)) / std::max(1, QualitySettings::Current().TargetFrameRate);
    _nextFrame = std::max(_nextFrame + period, Clock::now());
    std::this_thread::sleep_until(_nextFrame);
}

} // namespace vallowyn
