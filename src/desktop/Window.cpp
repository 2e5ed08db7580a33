/*
 * Opens a window through SDL, gives it an OpenGL ES 3 context and puts draw lists on screen
 * through the renderer. Construction goes in a fixed order, video system, window, context,
 * renderer, as each needs the one before, and destruction runs backwards. Presenting a plain list
 * compares it and the pixel size with what was last shown and skips drawing when both match; with
 * something drawn over the game it draws regardless.
 */
#include "desktop/Window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

#include "desktop/DriverAllocations.h"
#include "desktop/SdlOwned.h"

namespace vallowyn {
namespace {

// Width over height, of the canvas.
constexpr float CanvasAspect = 1125.f / 2436;

constexpr glm::ivec2 SmallestSize{225, 400};
constexpr float ShareOfDisplayHeight = 0.9f;

// A usable height of 1080, which also serves when SDL cannot tell, gives a window 448 wide and 972
// high. A usable height of 400 would give 166 by 360, so the smallest size wins with 225 by 400.
glm::ivec2 StartingSize() {
    SDL_Rect usable{.h = 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float height = float(usable.h) * ShareOfDisplayHeight;
    return glm::max(glm::ivec2(height * CanvasAspect, height), SmallestSize);
}

// Left to search for a display that nothing names, SDL's drivers print complaints of their own.
bool IsDisplayNamed() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// SDL falls back on drivers that show nothing, which would leave the player waiting for a window.
bool ShowsNothing() {
    // SDL names no driver until its video has started, so this may only be asked afterwards.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy" || driver == "evdev") && !std::getenv("SDL_VIDEODRIVER");
}

// SDL's video system, for as long as a window needs it.
class VideoSystem {
public:
    explicit VideoSystem(Window::Kind kind) {
        const bool isOffScreen = kind == Window::Kind::OffScreen;
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // On the desktop SDL turns an interrupt or terminate signal into a quit event; off screen
        // the signals keep their usual effect.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, isOffScreen ? "1" : "0");
        // Hints last for the whole process, so the driver that an earlier off-screen window forced
        // is cleared first.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (isOffScreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);

        const bool hasStarted = (isOffScreen || IsDisplayNamed()) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (hasStarted && (isOffScreen || !ShowsNothing())) return;
        // The destructor does not run when the constructor throws, so the start is undone here.
        if (hasStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Vallowyn found no display to open its window on.");
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
};

} // namespace

// Members are destroyed in reverse, so the context goes before its window, and the window before
// the video system.
struct Window::Handles {
    explicit Handles(Kind kind) : Video(kind) {}

    VideoSystem Video;
    SdlOwned<SDL_Window, SDL_DestroyWindow> Frame;
    SdlOwned<void, SDL_GL_DeleteContext> Context;
};

Window::Window(Kind kind, const std::filesystem::path& programFile) {
    [[maybe_unused]] const DriverAllocations overlooked;
    _handles = std::make_unique<Handles>(kind);
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const glm::ivec2 size = StartingSize();
    _handles->Frame.reset(SDL_CreateWindow("Vallowyn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (_handles->Frame) _handles->Context.reset(SDL_GL_CreateContext(_handles->Frame.get()));
    // This also catches a window that could not be made, as no context is tried without one.
    if (!_handles->Context) {
        throw std::runtime_error(
            fmt::format("Vallowyn needs OpenGL ES 3, which this computer does not offer ({}).", SDL_GetError()));
    }

    SDL_SetWindowMinimumSize(_handles->Frame.get(), SmallestSize.x, SmallestSize.y);
    SDL_GL_SetSwapInterval(1);
    // The renderer comes last because it needs a current context, and SDL_GL_CreateContext has
    // just made this one current.
    _renderer = std::make_unique<GlesRenderer>(programFile);
}

// Defined here, where Handles is complete. The renderer is declared after the handles, so it goes
// first, while the context still exists.
Window::~Window() = default;

glm::ivec2 Window::ViewSize() const {
    return glm::max(PixelSize(), 1);
}

void Window::SetIcon(const Bitmap& picture) {
    // SDL only reads the pixels, although it asks for them as writable.
    void* pixels = const_cast<Color32*>(picture.Pixels.data());
    const SdlOwned<SDL_Surface, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, picture.Size.x, picture.Size.y, 32, picture.Size.x * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(_handles->Frame.get(), surface.get());
}

float Window::PixelsPerPoint() const {
    int width = 0;
    SDL_GetWindowSize(_handles->Frame.get(), &width, nullptr);
    // A window 448 points wide with 896 pixels across gives 2.
    return width > 0 ? float(PixelSize().x) / float(width) : 1;
}

glm::vec2 Window::ToView(glm::ivec2 windowPoint) const {
    glm::ivec2 size;
    SDL_GetWindowSize(_handles->Frame.get(), &size.x, &size.y);
    return glm::vec2(windowPoint) * glm::vec2(PixelSize()) / glm::vec2(size);
}

bool Window::Present(const DrawList& list) {
    const bool isUntouched = list.Revision() == _shown.Revision();
    // A changed size forces a draw even for the same list. Whole lists are compared only when
    // their revisions differ.
    if (PixelSize() == _shownSize && (isUntouched || list == _shown)) {
        // Takes over the equal list, so that the next call can match on the revision alone.
        if (!isUntouched) _shown = list;
        return false;
    }

    _shown = list;
    _shownSize = PixelSize();
    _renderer->Draw(list, ViewSize());
    SDL_GL_SwapWindow(_handles->Frame.get());
    return true;
}

void Window::Present(const DrawList& list, const std::function<void()>& drawOver) {
    _shown = list;
    _renderer->Draw(list, ViewSize());
    drawOver();
    SDL_GL_SwapWindow(_handles->Frame.get());
    // Once nothing is drawn over the game any more, the next frame must show that.
    Invalidate();
}

SDL_Window* Window::Native() const {
    return _handles->Frame.get();
}

void* Window::Context() const {
    return _handles->Context.get();
}

Bitmap Window::Capture(const DrawList& list, glm::ivec2 size) {
    // Another window's context may be current. This one stays current after the capture.
    SDL_GL_MakeCurrent(_handles->Frame.get(), _handles->Context.get());
    return _renderer->Capture(list, size);
}

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_handles->Frame.get(), &size.x, &size.y);
    return size;
}

void ShowMessageBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace vallowyn
