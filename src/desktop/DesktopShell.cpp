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

// What the player does to the game, as opposed to the window's own events and a mouse that only hovers.
bool IsPlayerInput(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
    case SDL_KEYUP: return true;
    case SDL_MOUSEMOTION: return event.motion.state != 0;
    default: return false;
    }
}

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
    : _window(window), _engine(engine), _application(application), _console(console) {}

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
        // The window is closed, so nothing more comes from the player.
        std::this_thread::sleep_until(_pacing.Schedule(QualitySettings::Current().TargetFrameRate, Clock::now()));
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
    _engine.GetInput().SetPixelsPerPoint(_window.PixelsPerPoint());
    FrameLoop::Current().Step(std::min(elapsed.count(), LongestFrameSeconds));
    const Clock::time_point complete = Clock::now();
    if (_console && _console->IsShowing())
        _window.Present(_engine.Frame(), [this] { _console->Draw(); });
    else if (_window.Present(_engine.Frame()) && !std::exchange(_hasShownFrame, true))
        // The moment that a player first sees the game, which its start-up is measured to.
        LogInfo("The first frame is on the screen.");
    if (!_speakers) _speakers.emplace(_engine.GetSounds());
    if (_console) {
        using Milliseconds = std::chrono::duration<double, std::milli>;
        _console->RecordFrame(Milliseconds(complete - now).count(), Milliseconds(Clock::now() - now).count());
    }
    _pacing.NoteFrame(IsOnlyAmbient());
    AwaitNextFrame();
}

void DesktopShell::Handle(const SDL_Event& event) {
    if (IsPlayerInput(event)) _pacing.NoteInput(Clock::now(), QualitySettings::Current().TargetFrameRate);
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
    if (_speakers) _speakers->SetPaused(isMinimised);
    _engine.Paused.Raise(isMinimised);
    if (isMinimised) FinishLastSave();

    // The time away is not frame time.
    _lastFrame = Clock::now();
    _window.Invalidate();
}

// The camera counts as ambient only while it stands still, so that a pan or a zoom that nobody touches plays smoothly.
bool DesktopShell::IsOnlyAmbient() {
    const Camera* camera = _engine.GetWorld().MainCamera();
    const CameraPose pose =
        camera ? CameraPose{camera->Object().Position(), camera->Object().Rotation(), camera->OrthographicSize}
               : CameraPose{};
    const CameraPose last = std::exchange(_cameraPose, pose);
    const bool isCameraStill = pose.Position == last.Position && pose.Rotation == last.Rotation &&
                               pose.OrthographicSize == last.OrthographicSize;
    return isCameraStill && _application && _application->IsShowingIsland() && _engine.GetInput().Fingers().empty() &&
           !(_console && _console->IsShowing());
}

// The display paces only the frames that are drawn, and a fast one would run them quicker than the game is tuned for.
// The wait is for events, so that a touch while the game rests is answered at the full rate.
void DesktopShell::AwaitNextFrame() {
    _pacing.Schedule(QualitySettings::Current().TargetFrameRate, Clock::now());
    for (;;) {
        const auto wait = std::chrono::floor<std::chrono::milliseconds>(_pacing.Due() - Clock::now());
        if (wait.count() < 1) break;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(wait.count()))) Handle(event);
        if (_isClosed || _isMinimised) return;
    }
    std::this_thread::sleep_until(_pacing.Due());
}

} // namespace vallowyn
