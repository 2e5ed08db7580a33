#pragma once

struct ImDrawData;

namespace vallowyn {

// Draws the debug console's immediate-mode frames with OpenGL ES 3, over whatever the game has drawn. It leaves the
// context as the game's renderer set it. A context must be current for all its life.
class ConsoleRenderer {
public:
    // Takes the console's font atlas as it is now.
    ConsoleRenderer();
    ~ConsoleRenderer();
    ConsoleRenderer(const ConsoleRenderer&) = delete;
    ConsoleRenderer& operator=(const ConsoleRenderer&) = delete;

    void Draw(const ImDrawData& frame);

private:
    unsigned _program = 0;
    int _projection = -1;
    unsigned _vertexArray = 0;
    unsigned _vertices = 0;
    unsigned _indices = 0;
    unsigned _font = 0;
};

} // namespace vallowyn
