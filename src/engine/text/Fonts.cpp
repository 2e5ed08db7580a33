/*
 * Shapes text into glyphs with HarfBuzz and paints their images with FreeType. Fonts::Shape cuts a
 * text into runs of one typeface, and each Typeface adds its run's glyphs to the same list, making
 * a glyph's image the first time it is met. Such an image holds only its bounds and a Paint
 * function; the font is opened in FreeType and the pixels are made when that is called. Letters
 * become distance fields, which a FieldCache may keep on the disk, and pictograms stay coloured
 * bitmaps. Positions are in ems from the pen, with y pointing down.
 */
#include "engine/text/Fonts.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <hb.h>

#include "base/text/Utf.h"
#include "engine/text/DistanceField.h"
#include "engine/text/FieldCache.h"

namespace vallowyn {
namespace {

// The three weights come first, in the order of FontWeight.
constexpr const char* FontFiles[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};
// These two are places in FontFiles and have to move with its entries.
constexpr size_t FallbackIndex = 3;
constexpr size_t PictogramIndex = 4;

// A pictogram is a square in the middle of a slightly wider bitmap. Inline, it is a little taller than a capital.
constexpr int PictogramSide = 128;
constexpr Rect PictogramBounds{{0.04f, -0.91f}, {1.16f, 0.21f}};
constexpr float PictogramAdvance = 1.2f;

// U+FE0F asks for the character before it as a picture, U+200D joins pictograms into one, and
// U+20E3 draws a key around a digit.
constexpr char32_t PictogramSelector = 0xFE0F;
constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t Keycap = 0x20E3;

// Whether a character only modifies the one before it, and so has to stay in its typeface.
bool IsModifier(char32_t character) {
    // The first range holds combining accents, the second the tag characters that spell out
    // regional flags.
    return character == PictogramSelector || character == ZeroWidthJoiner || character == Keycap ||
           (character >= 0x300 && character < 0x370) || (character >= 0xE0020 && character <= 0xE007F);
}

// The function is part of the type, so the pointers carry no deleter of their own.
template <auto Destroy>
struct DestroyWith {
    void operator()(auto* object) const { Destroy(object); }
};
template <class T, auto Destroy>
using Owned = std::unique_ptr<T, DestroyWith<Destroy>>;

// Paints the glyphs of one font file, which it opens only when the first is wanted.
class GlyphRasteriser {
public:
    // Keeps the pointer and not a copy, so the name has to outlive the rasteriser, as the literals
    // in FontFiles do.
    explicit GlyphRasteriser(const char* file) : _file(file) {}

    // From now on the fields that it makes are kept there, and those that are kept are read back.
    void KeepFieldsIn(std::shared_ptr<const FieldCache> cache) {
        _fontIdentity = FieldCache::FontIdentity(_file);
        // Without an identity a changed font could not be told from the old one, so nothing is
        // kept for it.
        _kept = _fontIdentity.empty() ? nullptr : std::move(cache);
    }

    // `corner` is the field's top left, in its own pixels from the pen.
    Bitmap PaintField(uint32_t glyph, glm::ivec2 corner, glm::ivec2 size) {
        const std::uint64_t key = _kept ? FieldCache::KeyOf(_fontIdentity, glyph, corner, size) : 0;
        if (_kept) {
            if (std::optional<Bitmap> field = _kept->Read(key, size)) return std::move(*field);
        }
        // Twice the field's size, because HalfSizeDistanceField halves it.
        Bitmap coverage(size * 2);
        // Hinting would shift the outline away from the unhinted extents that the field's bounds
        // were measured from.
        if (const FT_GlyphSlot slot = Load(glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER)) {
            // FreeType counts bitmap_top upward from the baseline, so it is negated, and the
            // corner is doubled to match the coverage. With left 4, top 70 and corner (-2, -39)
            // the offset is (4 + 4, -70 + 78) = (8, 8).
            const glm::ivec2 offset = glm::ivec2(slot->bitmap_left, -slot->bitmap_top) - corner * 2;
            // Only alpha is set, and only alpha is read when the distances are made.
            Copy(slot->bitmap, 1, coverage, offset, [](const uint8_t* gray) { return Color32{.A = *gray}; });
        }
        // The range is given in ems, and the field wants it in its own pixels.
        Bitmap field = HalfSizeDistanceField(coverage, Fonts::FieldRange * Fonts::FieldPixelsPerEm);
        if (_kept) _kept->Write(key, field);
        return field;
    }

    Bitmap PaintPictogram(uint32_t glyph) {
        Bitmap pixels((glm::ivec2(PictogramSide)));
        const FT_GlyphSlot slot = Load(glyph, FT_LOAD_COLOR);
        // A glyph that does not load or has no coloured bitmap leaves the picture blank.
        if (slot && slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            // Centred, and negative when the glyph is larger: a width of 136 gives (128 - 136) / 2
            // = -4, so Copy leaves out 4 columns at each side.
            const glm::ivec2 offset = (pixels.Size - glm::ivec2(slot->bitmap.width, slot->bitmap.rows)) / 2;
            Copy(slot->bitmap, 4, pixels, offset,
                 [](const uint8_t* bgra) { return Color32{bgra[2], bgra[1], bgra[0], bgra[3]}; });
        }
        return pixels;
    }

private:
    static void Copy(const FT_Bitmap& source, int bytesPerPixel, Bitmap& target, glm::ivec2 offset,
                     Color32 (*read)(const uint8_t*)) {
        // Cuts the source to what lands inside the target. With an offset of -4 and widths of 136
        // and 128, x runs from 4 up to but not including 132. An offset beyond the target gives an
        // empty range.
        const glm::ivec2 first = glm::max(-offset, 0);
        const glm::ivec2 end = glm::min(glm::ivec2(source.width, source.rows), target.Size - offset);
        // Rows are stepped by the pitch, which may be more than the bytes of their pixels.
        for (int y = first.y; y < end.y; ++y)
            for (int x = first.x; x < end.x; ++x)
                target.At(x + offset.x, y + offset.y) = read(source.buffer + y * source.pitch + x * bytesPerPixel);
    }

    // The slot belongs to the face and the next Load overwrites it, so its bitmap has to be copied
    // out first.
    FT_GlyphSlot Load(uint32_t glyph, FT_Int32 flags) {
        if (!_face) Open();
        return FT_Load_Glyph(_face, glyph, flags) == 0 ? _face->glyph : nullptr;
    }

    void Open() {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        // Owned before the face is opened, so that the throw below does not leak it.
        _library.reset(library);
        if (FT_New_Face(library, _file, 0, &_face) != 0)
            throw std::runtime_error(fmt::format("The font {} cannot be read.", _file));
        // Outlines are set to twice the field's resolution, to match the doubled coverage. A font
        // of bitmaps has only fixed sizes, of which the first is taken.
        if (FT_IS_SCALABLE(_face))
            FT_Set_Pixel_Sizes(_face, 0, Fonts::FieldPixelsPerEm * 2);
        else
            FT_Select_Size(_face, 0);
    }

    const char* _file;
    std::shared_ptr<const FieldCache> _kept;
    std::string _fontIdentity;
    Owned<FT_LibraryRec_, FT_Done_FreeType> _library;
    // Freed together with the library, so it must not be freed by itself.
    FT_Face _face = nullptr; // the library's
};

} // namespace

// One font file: it shapes text and knows its glyphs' outlines, without painting any.
class Fonts::Typeface {
public:
    Typeface(const char* file, bool holdsPictograms)
        : _rasteriser(std::make_shared<GlyphRasteriser>(file)), _holdsPictograms(holdsPictograms) {
        const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file_or_fail(file));
        if (!blob) throw std::runtime_error(fmt::format("The font {} is missing: run tools/setup.sh.", file));
        const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
        // HarfBuzz counts references: the font holds the face and the face the blob, so the local
        // owners may let go at the end of the constructor.
        _font.reset(hb_font_create(face.get()));
        _unitsPerEm = float(hb_face_get_upem(face.get()));
    }

    void KeepFieldsIn(const std::shared_ptr<const FieldCache>& cache) {
        // Pictograms are not distance fields, so there is nothing to keep.
        if (!_holdsPictograms) _rasteriser->KeepFieldsIn(cache);
    }

    bool Has(char32_t character) const {
        hb_codepoint_t glyph = 0;
        return hb_font_get_nominal_glyph(_font.get(), character, &glyph);
    }

    void Shape(std::u32string_view text, size_t firstCharacter, std::vector<ShapedGlyph>& glyphs) {
        hb_buffer_t* buffer = _buffer.get();
        hb_buffer_clear_contents(buffer);
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
        // Numbered from the run's place in the whole text, so that a glyph's cluster points into
        // the text given to Fonts::Shape and not into the run.
        for (size_t i = 0; i < text.size(); ++i) hb_buffer_add(buffer, text[i], unsigned(firstCharacter + i));
        hb_buffer_guess_segment_properties(buffer);

        // Without ligatures, a typewriter and a caret can stop between any two letters.
        const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        // Pictograms pass no features and so keep their ligatures, by which a sequence of
        // characters can become one picture.
        hb_shape(_font.get(), buffer, &noLigatures, _holdsPictograms ? 0 : 1);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        for (unsigned i = 0; i < count; ++i) {
            const hb_glyph_position_t& position = positions[i];
            if (_holdsPictograms && position.x_advance == 0) continue;
            // Every pictogram is painted into the same square, so the font's own widths are set
            // aside.
            const float advance = _holdsPictograms ? PictogramAdvance : float(position.x_advance) / _unitsPerEm;
            const glm::vec2 offset = glm::vec2(position.x_offset, -position.y_offset) / _unitsPerEm;
            // The address stays good while the map grows, since an unordered_map does not move its
            // elements when it rehashes, and none is erased here.
            glyphs.push_back({&ImageOf(infos[i].codepoint), infos[i].cluster, advance, offset});
        }
    }

private:
    const GlyphImage& ImageOf(uint32_t glyph) {
        const auto [entry, isNew] = _images.try_emplace(glyph);
        if (isNew) entry->second = _holdsPictograms ? MakePictogram(glyph) : MakeField(glyph);
        return entry->second;
    }

    GlyphImage MakePictogram(uint32_t glyph) const {
        Picture picture{.Size = glm::vec2(PictogramSide), .MaxDensity = 4};
        picture.Paint = [rasteriser = _rasteriser, glyph](glm::ivec2 size) {
            // Painted at its own size and then scaled to what is asked for.
            return rasteriser->PaintPictogram(glyph).Resized(size);
        };
        return {std::make_shared<Picture>(std::move(picture)), PictogramBounds, true};
    }

    GlyphImage MakeField(uint32_t glyph) const {
        hb_glyph_extents_t extents{};
        // A glyph without an outline, such as a space, gets an empty image but still has its
        // advance.
        if (!hb_font_get_glyph_extents(_font.get(), glyph, &extents) || extents.width == 0) return {};

        // HarfBuzz points y up and gives a negative height, so both are negated for y pointing
        // down.
        const Rect outline = Rect::FromSize(glm::vec2(extents.x_bearing, -extents.y_bearing) / _unitsPerEm,
                                            glm::vec2(extents.width, -extents.height) / _unitsPerEm);
        // The field runs through half its range on each side of the outline; without this margin
        // the outer slope would be cut off.
        const Rect padded = outline.Grown(FieldRange / 2);
        constexpr float Pixels = FieldPixelsPerEm;
        // Rounded outward to whole pixels, so that the corner passed to PaintField is exact and
        // nothing of the margin is lost.
        const Rect field{glm::floor(padded.Min * Pixels), glm::ceil(padded.Max * Pixels)};

        Picture picture{.Size = field.Size(), .MaxDensity = 1};
        // Captures the shared rasteriser and not the typeface, so the picture can be painted after
        // the typeface is gone.
        picture.Paint = [rasteriser = _rasteriser, glyph, field](glm::ivec2 size) {
            return rasteriser->PaintField(glyph, field.Min, field.Size()).Resized(size);
        };
        // The bounds come from the rounded field and not from the outline, so each pixel is drawn
        // where it was sampled.
        return {std::make_shared<Picture>(std::move(picture)), {field.Min / Pixels, field.Max / Pixels}};
    }

    std::shared_ptr<GlyphRasteriser> _rasteriser; // shared with the pictures, which may outlive the fonts
    bool _holdsPictograms;
    Owned<hb_font_t, hb_font_destroy> _font;
    // Used again for each run, which is why Shape clears it first.
    Owned<hb_buffer_t, hb_buffer_destroy> _buffer{hb_buffer_create()};
    float _unitsPerEm = 1;
    std::unordered_map<uint32_t, GlyphImage> _images;
};

Fonts::Fonts() {
    // The size is read before the new typeface is added, so it is that typeface's own index.
    for (const char* file : FontFiles)
        _typefaces.push_back(std::make_unique<Typeface>(file, _typefaces.size() == PictogramIndex));
}

// Defined here because destroying the typefaces needs the complete Typeface.
Fonts::~Fonts() = default;

void Fonts::KeepFieldsIn(const std::filesystem::path& folder) {
    // One cache for all typefaces, so a folder that cannot be written is warned of once between
    // them.
    const auto cache = std::make_shared<const FieldCache>(folder);
    for (const std::unique_ptr<Typeface>& typeface : _typefaces) typeface->KeepFieldsIn(cache);
}

void Fonts::Shape(std::u32string_view text, FontWeight weight, std::vector<ShapedGlyph>& glyphs) {
    Typeface& preferred = *_typefaces[size_t(weight)];
    Typeface* current = nullptr;
    size_t start = 0;
    // The extra round past the end has no typeface, which differs from the current one and so
    // shapes the last run. For an empty text both are null and nothing is added.
    for (size_t i = 0; i <= text.size(); ++i) {
        Typeface* next = i < text.size() ? &Choose(text, i, preferred, current) : nullptr;
        if (next == current) continue;
        if (current) current->Shape(text.substr(start, i - start), start, glyphs);
        current = next;
        start = i;
    }
}

PicturePtr Fonts::Pictogram(std::string_view text) {
    Typeface& pictograms = *_typefaces[PictogramIndex];
    const std::u32string characters = DecodeUtf8(text);

    // The font has the bare digits too, as parts of the keycaps.
    if (characters.empty() || characters.back() < 0x80 || !pictograms.Has(characters.front())) return nullptr;

    std::vector<ShapedGlyph> glyphs;
    pictograms.Shape(characters, 0, glyphs);
    // Text that shapes into several glyphs is not one pictogram and gives null.
    return glyphs.size() == 1 ? glyphs.front().Glyph->Image : nullptr;
}

Fonts::Typeface& Fonts::Choose(std::u32string_view text, size_t index, Typeface& preferred, Typeface* previous) {
    Typeface& pictograms = *_typefaces[PictogramIndex];
    Typeface& fallback = *_typefaces[FallbackIndex];
    const char32_t character = text[index];

    // An accent or joiner shaped in another run could not combine with its character. At the start
    // of a text there is none before it, and it is chosen like any other.
    if (previous && IsModifier(character)) return *previous;
    // Keeps words in the fallback typeface in one run instead of cutting it at each space.
    if (previous == &fallback && character == U' ') return fallback;

    // A heart, U+2764, followed by U+FE0F goes to the pictograms even when the preferred typeface
    // has a heart.
    const bool asksForPictogram = index + 1 < text.size() && text[index + 1] == PictogramSelector;
    if (!asksForPictogram && preferred.Has(character)) return preferred;
    if (pictograms.Has(character)) return pictograms;
    // A character that no typeface has stays with the preferred one, which shows its glyph for
    // missing characters.
    return fallback.Has(character) ? fallback : preferred;
}

} // namespace vallowyn
