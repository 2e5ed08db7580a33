/*
 * Decodes PNG, JPEG and SVG data held in memory into bitmaps, and writes bitmaps out as PNG files.
 * Each decoder wraps the bytes in a stream, lets SDL_image make a surface, and passes that through
 * one shared conversion to RGBA with premultiplied colour. A picture that cannot be decoded comes
 * out as an empty optional, whereas a failed write throws.
 */
#include "desktop/Pictures.h"

#include <stdexcept>

#include <SDL_image.h>
#include <fmt/format.h>

#include "desktop/SdlOwned.h"

namespace vallowyn {
namespace {

using Surface = SdlOwned<SDL_Surface, SDL_FreeSurface>;
using Stream = SdlOwned<SDL_RWops, SDL_RWclose>;

// Reads the caller's bytes in place, so they must outlive the stream. No bytes give a null stream.
Stream Open(std::string_view bytes) {
    return Stream(SDL_RWFromConstMem(bytes.data(), int(bytes.size())));
}

std::optional<Bitmap> ToBitmap(const Surface& decoded) {
    const Surface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) return std::nullopt;

    Bitmap bitmap({rgba->w, rgba->h});
    Color32* target = bitmap.Pixels.data();
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, as SDL may pad them.
        const uint8_t* source = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, source += 4) {
            // Colour 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            const int alpha = source[3];
            *target++ = {uint8_t(source[0] * alpha / 255), uint8_t(source[1] * alpha / 255),
                         uint8_t(source[2] * alpha / 255), source[3]};
        }
    }
    return bitmap;
}

} // namespace

std::optional<Bitmap> SdlPictureDecoder::DecodeBitmap(std::string_view bytes) {
    // Only the two formats that the game uses are tried, as the bytes may come from the network.
    const Stream stream = Open(bytes);
    if (!stream) return std::nullopt;
    // The check puts the stream back where it was, so the loader starts at the first byte.
    if (IMG_isPNG(stream.get())) return ToBitmap(Surface(IMG_LoadPNG_RW(stream.get())));
    if (IMG_isJPG(stream.get())) return ToBitmap(Surface(IMG_LoadJPG_RW(stream.get())));
    return std::nullopt;
}

std::optional<Bitmap> SdlPictureDecoder::DrawSvg(std::string_view text, int width) {
    const Stream stream = Open(text);
    // Height 0 lets the height follow from the width in the drawing's own proportions.
    return stream ? ToBitmap(Surface(IMG_LoadSizedSVG_RW(stream.get(), width, 0))) : std::nullopt;
}

void SavePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    // A bare file name has no parent, and creating an empty path would fail.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());

    // SDL only reads the pixels, although it asks for them as writable.
    void* pixels = const_cast<Color32*>(bitmap.Pixels.data());
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.Size.x, bitmap.Size.y, 32,
                                                             bitmap.Size.x * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error(fmt::format("{} cannot be written: {}", file.string(), SDL_GetError()));
}

} // namespace vallowyn
