#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/content/PictureDecoder.h"

namespace vallowyn {

// Keeps the pixels of large drawings on the disk between starts, since painting a full-screen SVG costs a hundred
// times what reading its pixels back does. It sits in front of the decoder that paints them.
//
// A drawing is found by a hash of its text and its width, so changed art or another size is painted afresh. A file
// that is cut short, of another format or whose pixels do not match their checksum is painted afresh too and
// replaced. Only its newest files are kept, up to a limit of bytes. A cache that cannot be written costs only the
// paintings.
class DrawingCache final : public IPictureDecoder {
public:
    // Drawings smaller than this are painted about as fast as they are read.
    static constexpr std::int64_t SmallestPixels = 256 * 256;

    DrawingCache(std::shared_ptr<IPictureDecoder> painter, std::filesystem::path folder,
                 std::uintmax_t largestBytes = 64 << 20);

    std::optional<Bitmap> DecodeBitmap(std::string_view bytes) override { return _painter->DecodeBitmap(bytes); }
    std::optional<Bitmap> DrawSvg(std::string_view text, int width) override;

    // The file that holds the drawing of this text at this width, whether or not it exists.
    std::filesystem::path FileOf(std::string_view text, int width) const;

private:
    std::optional<Bitmap> Read(const std::filesystem::path& file, std::uint64_t key) const;
    void Write(const std::filesystem::path& file, std::uint64_t key, const Bitmap& bitmap) const;
    void Trim() const;

    std::shared_ptr<IPictureDecoder> _painter;
    std::filesystem::path _folder;
    std::uintmax_t _largestBytes;
    mutable bool _hasWarned = false; // a profile that cannot be written says so once, not for every drawing
};

} // namespace vallowyn
