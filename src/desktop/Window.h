#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "desktop/GlesRenderer.h"

struct SDL_Window;

namespace vallowyn {

// A window with an OpenGL ES 3 context, and the renderer that draws into it.
class Window {
public:
    enum class Kind {
        OnDesktop, // portrait, resizable, and as large as suits the display
        OffScreen, // only for captures; it needs no display
    };

    // Throws, with one sentence for the player, when there is no display or no OpenGL ES 3. The renderer keeps its
    // linked shaders in `programFile`, if one is given, so that later starts need not compile them.
    explicit Window(Kind kind, const std::filesystem::path& programFile = {});
    ~Window();

    // The size in pixels of the part that shows the game: all of the window.
    glm::ivec2 ViewSize() const;

    // Shows the picture beside the window's title, where the desktop shows such things.
    void SetIcon(const Bitmap& picture);

    // How many of the view's pixels make one of the display's points, which is more than one on a dense display.
    float PixelsPerPoint() const;

    // Turns a mouse position into pixels from the view's top left corner.
    glm::vec2 ToView(glm::ivec2 windowPoint) const;

    // Shows the list, which is the same object every time, unless the window shows that already. Returns whether it
    // drew.
    bool Present(const DrawList& list);
    // Draws the list and then whatever `drawOver` draws, every time: what is drawn over it may change on its own.
    void Present(const DrawList& list, const std::function<void()>& drawOver);

    // Makes the next Present draw, for when the system has spoilt the window's contents.
    void Invalidate() { _shownSize = {}; }

    // For what draws into the window beside the game, such as the debug console.
    SDL_Window* Native() const;
    void* Context() const;

    // Draws into this window's own context, even where the process has several windows.
    Bitmap Capture(const DrawList& list, glm::ivec2 size);

private:
    struct Handles;

    glm::ivec2 PixelSize() const;

    std::unique_ptr<Handles> _handles;
    std::unique_ptr<GlesRenderer> _renderer;
    DrawList _shown;
    glm::ivec2 _shownSize{0};
};

// Shows a problem in a small window of its own and waits until the player answers it. It needs no Window, and
// without a display it shows nothing.
void ShowMessageBox(const std::string& title, const std::string& text);

} // namespace vallowyn
