#include "engine/content/PictureFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/Log.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn {
namespace {

// A few bytes of a download can claim any size.
constexpr float LongestSide = 8192;

// Enlarging a bitmap with a good filter looks better than leaving it to the graphics card, up to a point.
constexpr float BitmapMaxDensity = 2;

uint32_t BigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | uint8_t(byte);
    return value;
}

std::optional<glm::vec2> PngSize(std::string_view bytes) {
    if (bytes.size() < 24 || !bytes.starts_with("\x89PNG\r\n\x1A\n")) return std::nullopt;
    return glm::vec2(BigEndian(bytes.substr(16, 4)), BigEndian(bytes.substr(20, 4)));
}

std::optional<glm::vec2> JpegSize(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;

    // Segments follow each other as a marker and a length; a baseline or progressive frame header holds the size.
    for (size_t at = 2; at + 9 <= bytes.size(); at += 2 + BigEndian(bytes.substr(at + 2, 2))) {
        const uint32_t marker = BigEndian(bytes.substr(at, 2));
        if (marker >= 0xFFC0 && marker <= 0xFFC2)
            return glm::vec2(BigEndian(bytes.substr(at + 7, 2)), BigEndian(bytes.substr(at + 5, 2)));
    }
    return std::nullopt;
}

std::optional<glm::vec2> SvgSize(std::string_view text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node svg = document.child("svg");

    auto width = ParseFloat(ReplaceAll(svg.attribute("width").value(), "px", ""));
    auto height = ParseFloat(ReplaceAll(svg.attribute("height").value(), "px", ""));
    if (!width || !height) {
        std::vector<std::string> box = Split(ReplaceAll(svg.attribute("viewBox").value(), ",", " "), ' ');
        std::erase(box, "");
        if (box.size() != 4) return std::nullopt;
        width = ParseFloat(box[2]);
        height = ParseFloat(box[3]);
    }
    return width && height ? std::optional(glm::vec2(*width, *height)) : std::nullopt;
}

// A drawing keeps its proportions, so it is drawn to cover the size. Cutting off the pixel or two that rounding adds is
// much quicker than resizing.
std::optional<Bitmap> DrawSvg(IPictureDecoder& decoder, std::string_view text, float aspect, glm::ivec2 size) {
    std::optional<Bitmap> drawn = decoder.DrawSvg(text, std::max(size.x, int(std::ceil(float(size.y) * aspect))));
    if (!drawn) return drawn;
    const glm::ivec2 excess = drawn->Size - size;
    if (std::min(excess.x, excess.y) < 0 || std::max(excess.x, excess.y) > 3) return drawn;

    Bitmap cut(size);
    for (int y = 0; y < size.y; ++y) std::copy_n(&drawn->At(0, y), size.x, &cut.At(0, y));
    return cut;
}

} // namespace

std::optional<Picture> ReadPictureFile(std::string name, std::string bytes, std::shared_ptr<IPictureDecoder> decoder) {
    std::optional<glm::vec2> size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    const bool isDrawing = !size;
    if (isDrawing) size = SvgSize(bytes);
    if (!size || std::min(size->x, size->y) < 1 || std::max(size->x, size->y) > LongestSide) return std::nullopt;

    Picture picture{.Name = name, .Size = *size};
    if (!isDrawing) picture.MaxDensity = BitmapMaxDensity;
    picture.Paint = [name = std::move(name), bytes = std::move(bytes), decoder = std::move(decoder), isDrawing,
                     aspect = size->x / size->y](glm::ivec2 wanted) {
        if (!decoder) return PaintPlaceholder(wanted);
        std::optional<Bitmap> bitmap =
            isDrawing ? DrawSvg(*decoder, bytes, aspect, wanted) : decoder->DecodeBitmap(bytes);
        if (bitmap) return std::move(*bitmap).Resized(wanted);
        LogWarning(fmt::format("The picture \"{}\" is broken.", name));
        return PaintPlaceholder(wanted);
    };
    return picture;
}

Bitmap PaintPlaceholder(glm::ivec2 size) {
    constexpr int SquaresAcross = 4;
    Bitmap bitmap(size, {255, 248, 231, 255});
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if ((x * SquaresAcross / size.x + y * SquaresAcross / size.y) % 2) bitmap.At(x, y) = {238, 59, 176, 255};
    return bitmap;
}

} // namespace vallowyn
