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

// Where the tag or declaration that starts at `at` ends, past its '>'. A tag's values may hold '>' in quotes, and a
// declaration, such as the document type, more declarations in brackets.
size_t TagEnd(std::string_view text, size_t at) {
    const bool isDeclaration = text.substr(at).starts_with("<!");
    char quote = 0;
    int brackets = 0;
    for (size_t end = at + 1; end < text.size(); ++end) {
        const char c = text[end];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (isDeclaration && (c == '[' || c == ']')) {
            brackets += c == '[' ? 1 : -1;
        } else if (c == '>' && brackets == 0) {
            return end + 1;
        }
    }
    return std::string_view::npos;
}

// What comes before a drawing's root element and the root's own opening tag, or nothing when the text has no
// element. The size is in that tag, so the drawing's body, most of its bytes, need not be read.
std::string_view RootTag(std::string_view text) {
    size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        const bool isElement = !rest.starts_with("<?") && !rest.starts_with("<!");
        size_t end = std::string_view::npos;
        if (rest.starts_with("<?") || rest.starts_with("<!--")) {
            const std::string_view close = rest.starts_with("<?") ? "?>" : "-->";
            end = text.find(close, at + 2);
            if (end != std::string_view::npos) end += close.size();
        } else {
            end = TagEnd(text, at);
        }
        if (end == std::string_view::npos) return {};
        if (isElement) return text.substr(0, end);
        at = text.find('<', end);
    }
    return {};
}

std::optional<glm::vec2> SvgSize(std::string_view text) {
    // The root's tag is read closed on itself; a text whose tag alone does not read is read whole, as it always was.
    std::string head(RootTag(text));
    if (head.ends_with('>') && !head.ends_with("/>")) head.insert(head.size() - 1, "/");
    pugi::xml_document document;
    if (head.empty() || !document.load_buffer(head.data(), head.size()))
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
