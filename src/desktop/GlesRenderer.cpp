#include "desktop/GlesRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "desktop/DriverAllocations.h"
#include "desktop/ProgramCache.h"
#include "desktop/Shaders.h"
#include "engine/text/Fonts.h"

namespace vallowyn {
namespace {

// What shows where nothing is drawn, and beside the game in a window that is too wide.
constexpr Color Backdrop = Color::FromRgb(0x22302A);

// Four values of a Quad that the vertex shader reads as one input.
struct Attribute {
    size_t Offset;
    GLenum Type = GL_FLOAT;
    GLboolean IsNormalized = GL_FALSE;
};

// In the order of the shader's locations.
constexpr Attribute Attributes[] = {
    {offsetof(Quad, Corners)},
    {offsetof(Quad, Corners) + 2 * sizeof(glm::vec2)},
    {offsetof(Quad, Uvs)},
    {offsetof(Quad, Uvs) + 2 * sizeof(glm::vec2)},
    {offsetof(Quad, Colors), GL_UNSIGNED_BYTE, GL_TRUE},
    {offsetof(Quad, Colors) + sizeof(Color32), GL_UNSIGNED_BYTE, GL_TRUE},
    {offsetof(Quad, Colors) + 2 * sizeof(Color32), GL_UNSIGNED_BYTE, GL_TRUE},
    {offsetof(Quad, Colors) + 3 * sizeof(Color32), GL_UNSIGNED_BYTE, GL_TRUE},
    {offsetof(Quad, Radii)},
    {offsetof(Quad, HalfSize)},
    {offsetof(Quad, EdgeColor), GL_UNSIGNED_BYTE, GL_TRUE},
    {offsetof(Quad, Kind), GL_UNSIGNED_BYTE},
};

// OpenGL ES cannot start at a later instance, so the inputs are pointed at the batch instead.
void PointInputsAt(size_t firstQuad) {
    GLuint location = 0;
    for (const Attribute& attribute : Attributes) {
        const auto* offset = reinterpret_cast<const void*>(firstQuad * sizeof(Quad) + attribute.Offset);
        glVertexAttribPointer(location++, 4, attribute.Type, attribute.IsNormalized, sizeof(Quad), offset);
    }
}

// Draws quads of the bound buffer. The driver compiles its shader anew at the first draw into a new kind of target or
// from a new kind of texture, and keeps what it compiled beyond the context.
void DrawQuads(size_t first, size_t count) {
    PointInputsAt(first);
    [[maybe_unused]] const DriverAllocations overlooked;
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
}

// The program of the shaders below, which the cache is asked for first. Whatever the cache holds, a program that the
// driver does not link is compiled from its source, and what the driver then gives back replaces the file.
GLuint LinkProgram(const ProgramCache& cache) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    const bool isKept = cache.IsKept() && formats > 0;
    const auto driverText = [](GLenum name) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        return std::string_view(text ? text : "");
    };
    const std::uint64_t key = ProgramCache::KeyOf(
        {QuadVertexShader, QuadFragmentShader, driverText(GL_VENDOR), driverText(GL_RENDERER), driverText(GL_VERSION)});

    GLint isLinked = 0;
    if (const std::optional<ProgramCache::Binary> kept = isKept ? cache.Read(key) : std::nullopt) {
        const GLuint program = glCreateProgram();
        glProgramBinary(program, kept->Format, kept->Bytes.data(), GLsizei(kept->Bytes.size()));
        glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
        // A refused binary may leave an error behind, which the captures would take for their own.
        while (glGetError() != GL_NO_ERROR) {
        }
        if (isLinked) return program;
        glDeleteProgram(program);
    }

    const GLuint program = glCreateProgram();
    char compileLog[512] = "";
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, QuadVertexShader), std::pair(GL_FRAGMENT_SHADER, QuadFragmentShader)}) {
        const GLuint shader = glCreateShader(GLenum(stage));
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        if (!*compileLog) glGetShaderInfoLog(shader, sizeof compileLog, nullptr, compileLog);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }

    if (isKept) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) throw std::runtime_error(fmt::format("The graphics driver refuses the shader: {}", compileLog));

    GLint length = 0;
    if (isKept) glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length > 0) {
        ProgramCache::Binary binary{.Bytes = std::string(size_t(length), '\0')};
        GLsizei written = 0;
        GLenum format = 0;
        glGetProgramBinary(program, length, &written, &format, binary.Bytes.data());
        binary.Bytes.resize(size_t(std::clamp(written, 0, length)));
        binary.Format = format;
        if (glGetError() == GL_NO_ERROR) cache.Write(key, binary);
    }
    return program;
}

GLuint CreateTexture(glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Covers the whole picture, opaque, drawn over whatever was there.
Quad BackdropOver(glm::ivec2 size) {
    const glm::vec2 far(size);
    Quad quad;
    quad.Corners = {glm::vec2(0), glm::vec2(far.x, 0), glm::vec2(0, far.y), far};
    quad.Colors.fill(Color32::From(Backdrop));
    return quad;
}

} // namespace

GlesRenderer::GlesRenderer(const std::filesystem::path& programFile)
    : _program(LinkProgram(ProgramCache(programFile))),
      _screenSizeUniform(glGetUniformLocation(_program, "screenSize")),
      _clipBoxUniform(glGetUniformLocation(_program, "clipBox")),
      _clipRadiusUniform(glGetUniformLocation(_program, "clipRadius")) {
    // Nothing else draws in this context, so whatever never changes is set once.
    glUseProgram(_program);
    glUniform1f(glGetUniformLocation(_program, "fieldRange"), Fonts::FieldRange * Fonts::FieldPixelsPerEm);
    glClearColor(Backdrop.R, Backdrop.G, Backdrop.B, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Until a batch binds a page, the sampler reads a texture of the pages' kind, which spares the driver a variant of
    // its shader compiled for a texture of another kind (see Atlas).
    _standIn = CreateTexture(glm::ivec2(3));

    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint location = 0; location < std::size(Attributes); ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

void GlesRenderer::Draw(const DrawList& list, glm::ivec2 size) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The driver prepares its copy the first time that it is asked for one, which would hold back the first frame that
    // the player sees: that frame is drawn straight into the window, and the next, whole, into a picture made for it.
    if (!std::exchange(_hasDrawn, true) && !_keptFramebuffer) {
        ForgetDeadPages();
        PaintPages(list);
        const Rect whole{{0, 0}, glm::vec2(size)};
        DrawAreas(list, std::span(&whole, 1), size);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Keep(list, size);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
}

Bitmap GlesRenderer::Capture(const DrawList& list, glm::ivec2 size) {
    Keep(list, size);
    Bitmap bitmap(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum error = glGetError())
        throw std::runtime_error(fmt::format("The screen cannot be captured: OpenGL error {:#x}.", error));

    // OpenGL counts rows from the bottom.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + size.x, &bitmap.At(0, size.y - 1 - y));
    return bitmap;
}

void GlesRenderer::Keep(const DrawList& list, glm::ivec2 size) {
    ForgetDeadPages();
    if (!_keptFramebuffer) {
        glGenFramebuffers(1, &_keptFramebuffer);
        glGenRenderbuffers(1, &_keptPixels);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
    const bool isResized = size != _keptSize;
    if (isResized) {
        glBindRenderbuffer(GL_RENDERBUFFER, _keptPixels);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _keptPixels);
        _keptSize = size;
    }

    const bool isRepainted = PaintPages(list);
    const std::vector<Rect> areas =
        isResized || isRepainted ? std::vector{Rect{{0, 0}, glm::vec2(size)}} : ChangedAreas(_kept, list, size);
    _kept = list;
    DrawAreas(list, areas, size);
}

void GlesRenderer::DrawAreas(const DrawList& list, std::span<const Rect> areas, glm::ivec2 size) {
    if (areas.empty()) return;

    glViewport(0, 0, size.x, size.y);
    glUniform2f(_screenSizeUniform, float(size.x), float(size.y));
    // The backdrop follows the list's quads. A clear of part of the picture would be drawn by the driver with a
    // shader of its own, which it compiles and keeps beside this one; the backdrop is drawn with this one.
    const GLsizeiptr listBytes = GLsizeiptr(list.Quads().size_bytes());
    const Quad backdrop = BackdropOver(size);
    glBufferData(GL_ARRAY_BUFFER, listBytes + GLsizeiptr(sizeof backdrop), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, listBytes, list.Quads().data());
    glBufferSubData(GL_ARRAY_BUFFER, listBytes, GLsizeiptr(sizeof backdrop), &backdrop);
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& area : areas) {
        SetClip({}, area, size);
        DrawQuads(list.Quads().size(), 1);
        DrawBatches(list, area, size);
    }
}

bool GlesRenderer::PaintPages(const DrawList& list) {
    bool hasPainted = false;
    for (const DrawBatch& batch : list.Batches()) {
        if (!batch.Page) continue;
        glBindTexture(GL_TEXTURE_2D, TextureOf(batch.Page));
        batch.Page->PaintPending([&](glm::ivec2 position, const Bitmap& raster) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, position.x, position.y, raster.Size.x, raster.Size.y, GL_RGBA,
                            GL_UNSIGNED_BYTE, raster.Pixels.data());
            hasPainted = true;
        });
    }
    return hasPainted;
}

void GlesRenderer::DrawBatches(const DrawList& list, const Rect& area, glm::ivec2 size) {
    const AtlasPage* bound = nullptr;
    for (const DrawBatch& batch : list.Batches()) {
        if (!batch.Clip.Area.Overlaps(area)) continue;
        if (batch.Page && batch.Page.get() != bound) {
            glBindTexture(GL_TEXTURE_2D, TextureOf(batch.Page));
            bound = batch.Page.get();
        }
        SetClip(batch.Clip, area, size);
        DrawQuads(batch.First, batch.Count);
    }
}

unsigned GlesRenderer::TextureOf(const std::shared_ptr<AtlasPage>& page) {
    auto known = _textures.find(page);
    if (known == _textures.end()) known = _textures.emplace(page, CreateTexture(page->Size())).first;
    return known->second;
}

// The scissor takes in only the area being drawn; the shader rounds the clip's corners.
void GlesRenderer::SetClip(const DrawClip& clip, const Rect& area, glm::ivec2 size) const {
    const Rect visible = clip.Area.Intersection(area);
    const glm::ivec2 min = glm::round(visible.Min);
    const glm::ivec2 max = glm::max(glm::ivec2(glm::round(visible.Max)), min);
    glScissor(min.x, size.y - max.y, max.x - min.x, max.y - min.y);

    const glm::vec2 halfSize = clip.Area.Size() / 2.f;
    glUniform4f(_clipBoxUniform, clip.Area.Center().x, clip.Area.Center().y, halfSize.x, halfSize.y);
    glUniform1f(_clipRadiusUniform, std::min({clip.Radius, halfSize.x, halfSize.y}));
}

void GlesRenderer::ForgetDeadPages() {
    // A bound texture that is deleted leaves the driver's own in its place, which is of another kind.
    if (std::erase_if(_textures, [](const auto& entry) {
            const bool isDead = entry.first.expired();
            if (isDead) glDeleteTextures(1, &entry.second);
            return isDead;
        }) > 0)
        glBindTexture(GL_TEXTURE_2D, _standIn);
}

} // namespace vallowyn
