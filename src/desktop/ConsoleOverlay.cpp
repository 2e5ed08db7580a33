#include "desktop/ConsoleOverlay.h"

#include <utility>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "desktop/ConsoleRenderer.h"
#include "desktop/ConsoleView.h"
#include "desktop/Pictures.h"
#include "desktop/Window.h"
#include "devtools/console/DebugConsole.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

constexpr SDL_Keycode ToggleKey = SDLK_F1;
constexpr const char* ConsoleFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr float FontPixels = 17;

// The game as it was drawn at one moment, written as PNG when the report is sent.
class CapturedScreen final : public IScreenshot {
public:
    explicit CapturedScreen(Bitmap pixels) : _pixels(std::move(pixels)) {}

    bool SaveAs(const std::filesystem::path& file) const override {
        try {
            SavePng(_pixels, file);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    Bitmap _pixels;
};

bool IsMouse(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION ||
           event.type == SDL_MOUSEWHEEL;
}

bool IsKeyboard(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

} // namespace

ConsoleOverlay::ConsoleOverlay(Window& window, Engine& engine, DebugConsole& console,
                               std::filesystem::path profileFolder)
    : _window(window), _engine(engine), _console(console), _profileFolder(std::move(profileFolder)) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the console opens where it always does
    StyleConsole(1);
    _console.SetHost(this);
}

ConsoleOverlay::~ConsoleOverlay() {
    _console.SetHost(nullptr);
    _renderer.reset();
    if (_isListening) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// Most players never open the console, and its window's side loads every mouse pointer there is, which the first frame
// would wait for.
void ConsoleOverlay::Listen() {
    if (!std::exchange(_isListening, true)) ImGui_ImplSDL2_InitForOpenGL(_window.Native(), _window.Context());
}

bool ConsoleOverlay::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == ToggleKey && !event.key.repeat) {
        _console.TogglePanel();
        _window.Invalidate();
        return true;
    }
    if (!IsShowing()) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && CloseTopSheet()) return true;
    Listen();
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return (IsMouse(event) && io.WantCaptureMouse) || (IsKeyboard(event) && io.WantCaptureKeyboard);
}

// Escape goes back: from the problem report to the console, and from the console to the game.
bool ConsoleOverlay::CloseTopSheet() {
    if (_console.ReportSheet())
        _console.CancelReport();
    else if (_console.IsPanelShown() || _console.IsAskingForEntryCode())
        _console.HidePanel();
    else
        return false;
    _window.Invalidate();
    return true;
}

bool ConsoleOverlay::IsShowing() const {
    return _console.IsPanelShown() || _console.IsAskingForEntryCode() || _console.ReportSheet() ||
           _console.GetFrameStats();
}

// The display's own work is out of sight, so the GPU's share stays unmeasured.
void ConsoleOverlay::RecordFrame(double completeMilliseconds, double presentedMilliseconds) {
    _latestTimings = FrameTimings{.CpuFrameTime = presentedMilliseconds,
                                  .CpuFrameComplete = completeMilliseconds,
                                  .CpuPresentCalled = presentedMilliseconds,
                                  .GpuFrameTime = std::nullopt};
}

void ConsoleOverlay::Draw() {
    // Most players never open the console, so its font, shader and textures wait until it is first shown: compiled
    // and kept by a software driver, they would cost megabytes.
    if (!_renderer) {
        if (std::filesystem::exists(ConsoleFont)) ImGui::GetIO().Fonts->AddFontFromFileTTF(ConsoleFont, FontPixels);
        _renderer = std::make_unique<ConsoleRenderer>();
    }
    Listen();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawConsoleWindows(_console, _view);
    ImGui::Render();
    _renderer->Draw(*ImGui::GetDrawData());
}

std::unique_ptr<IScreenshot> ConsoleOverlay::TakeScreenshot() {
    try {
        return std::make_unique<CapturedScreen>(_window.Capture(_engine.Frame(), _window.ViewSize()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace vallowyn
