#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace vallowyn {

// Keeps the distance fields of glyphs on the disk between starts: making one costs about a millisecond, and the title
// alone shows a handful before its first frame.
//
// A field is found by a key of its font file (its path, length and time of change), its glyph and its place, so that
// another font, or fields made another way, are made afresh. A file that is cut short, of another format or whose
// bytes do not match their checksum is made afresh too and replaced. A font has a field of one size for each glyph, so
// the folder holds at most one file for each glyph that the game has shown, and is never trimmed. A cache that cannot
// be written costs only the making.
class FieldCache {
public:
    explicit FieldCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // What names a font file as it is now, for KeyOf: empty when it cannot be read.
    static std::string FontIdentity(const std::filesystem::path& font);

    // The key of a glyph's field of `size` pixels whose top left is `corner`.
    static std::uint64_t KeyOf(const std::string& fontIdentity, std::uint32_t glyph, glm::ivec2 corner,
                               glm::ivec2 size);

    // The file that holds the field of that key, whether or not it exists.
    std::filesystem::path FileOf(std::uint64_t key) const;

    std::optional<Bitmap> Read(std::uint64_t key, glm::ivec2 size) const;
    void Write(std::uint64_t key, const Bitmap& field) const;

private:
    std::filesystem::path _folder;
    mutable bool _hasWarned = false; // a profile that cannot be written says so once, not for every glyph
};

} // namespace vallowyn
