/*
 * Draws Dear ImGui's output with OpenGL ES 3.0. The constructor links the shader, describes the
 * vertex layout and uploads the font atlas, so it needs a current GL context, an ImGui context and
 * fonts that have already been added. Draw then streams each command list through the same two
 * buffers and issues one clipped draw call per visible command. Both run under a SavedState, which
 * puts back the program, array buffer, texture and blending when it goes out of scope.
 */
#include "desktop/ConsoleRenderer.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <imgui.h>

namespace vallowyn {
namespace {

constexpr const char* VertexShader = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 projection;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    fragmentUv = uv;
    fragmentColor = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The sampler is never assigned, so it keeps GL's default of 0 and reads texture unit 0, which
// must be the active unit when textures are bound here.
constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D glyphs;
in vec2 fragmentUv;
in vec4 fragmentColor;
out vec4 outColor;
void main() {
    outColor = fragmentColor * texture(glyphs, fragmentUv);
}
)";

GLuint LinkProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, VertexShader), std::pair(GL_FRAGMENT_SHADER, FragmentShader)}) {
        const GLuint shader = glCreateShader(GLenum(stage));
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion and goes when the program does.
        glDeleteShader(shader);
    }
    GLint isLinked = 0;
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    // A shader that fails to compile also makes the link fail, so this one check covers both
    // stages.
    if (!isLinked) throw std::runtime_error("The graphics driver refuses the debug console's shader.");
    return program;
}

// What the game's renderer set once and relies on.
struct SavedState {
    GLint Program = 0;
    GLint ArrayBuffer = 0;
    GLint Texture = 0;

    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &Program);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &ArrayBuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &Texture);
    }
    ~SavedState() {
        glUseProgram(GLuint(Program));
        // The vertex array and the blend function are not read back but set to fixed values: none
        // bound, and blending for premultiplied alpha. If the game's renderer changes either
        // convention, this must follow.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(ArrayBuffer));
        glBindTexture(GL_TEXTURE_2D, GLuint(Texture));
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

} // namespace

ConsoleRenderer::ConsoleRenderer()
    : _program(LinkProgram()), _projection(glGetUniformLocation(_program, "projection")) {
    const SavedState saved;
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    // The vertex array remembers this binding, so it must be bound first, and Draw gets the index
    // buffer back with it. The array buffer binding is not remembered, which is why Draw binds
    // that one itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // Normalized, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The pixels belong to the atlas and are not freed here. Fonts added after this call are not
    // in the texture.
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &_font);
    glBindTexture(GL_TEXTURE_2D, _font);
    // GL's default minifying filter expects mipmaps. As none are uploaded, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The texture's GL name travels as ImGui's texture id, and Draw casts it back for each
    // command.
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_font)));
}

ConsoleRenderer::~ConsoleRenderer() {
    glDeleteTextures(1, &_font);
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_program);
}

void ConsoleRenderer::Draw(const ImDrawData& frame) {
    const ImVec2 scale = frame.FramebufferScale;
    const int width = int(frame.DisplaySize.x * scale.x);
    const int height = int(frame.DisplaySize.y * scale.y);
    // An empty display has nothing to draw, and its size would make the projection divide by zero.
    if (width <= 0 || height <= 0) return;

    const SavedState saved;
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    // ImGui's colours are not premultiplied, so the source alpha weighs them here. Alpha has its
    // own factors to keep an opaque target opaque: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);

    const float left = frame.DisplayPos.x;
    const float right = frame.DisplayPos.x + frame.DisplaySize.x;
    const float top = frame.DisplayPos.y;
    const float bottom = frame.DisplayPos.y + frame.DisplaySize.y;
    // Each inner row is a column of the matrix, as GL expects. On an 800 by 600 display at the
    // origin, x runs from -1 at 0 to 1 at 800, and y from 1 at 0 to -1 at 600, which puts the top
    // edge up.
    const float projection[4][4] = {
        {2.0F / (right - left), 0, 0, 0},
        {0, 2.0F / (top - bottom), 0, 0},
        {0, 0, -1, 0},
        {(right + left) / (left - right), (top + bottom) / (bottom - top), 0, 1},
    };
    glUniformMatrix4fv(_projection, 1, GL_FALSE, &projection[0][0]);

    for (int list = 0; list < frame.CmdListsCount; ++list) {
        const ImDrawList& commands = *frame.CmdLists[list];
        // Each list replaces the contents of both buffers, so its index offsets count from its own
        // start.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(commands.VtxBuffer.Size * int(sizeof(ImDrawVert))),
                     commands.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(commands.IdxBuffer.Size * int(sizeof(ImDrawIdx))),
                     commands.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            const ImVec4 clip = command.ClipRect;
            // Clip rectangles are in display units. Taking off the display's origin and scaling
            // gives framebuffer pixels: at a scale of 2, 10 units from the left are 20 pixels.
            const int clipLeft = int((clip.x - left) * scale.x);
            const int clipTop = int((clip.y - top) * scale.y);
            const int clipRight = int((clip.z - left) * scale.x);
            const int clipBottom = int((clip.w - top) * scale.y);
            // Nothing would be visible, and glScissor rejects a negative width or height.
            if (clipRight <= clipLeft || clipBottom <= clipTop) continue;
            // GL counts from the bottom edge and ImGui from the top. With a height of 600, a clip
            // from 100 to 250 starts at 350 and is 150 high.
            glScissor(clipLeft, height - clipBottom, clipRight - clipLeft, clipBottom - clipTop);
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
            // Without a vertex offset, which OpenGL ES 3.0 lacks, the console splits large lists itself.
            glDrawElements(GL_TRIANGLES, GLsizei(command.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
}

} // namespace vallowyn
