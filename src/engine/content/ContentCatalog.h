#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/PictureDecoder.h"
#include "engine/render/Picture.h"

namespace vallowyn {

class Fonts;

enum class ContentKind { Picture, Template, Sound };

// Resolves keys and labels to what the content pack holds.
//
// A file's key is its path without the extension: below art/ for pictures (.svg, .png), templates/ for templates and
// audio/ for sounds (.xml). The files of catalog/ add further keys, and labels:
//
//     <Catalog labels="Core Level0">
//       <Picture key="MergeObjects/Tulip" pictogram="🌷"/>
//       <Picture key="UI/Frame" file="art/Frame.svg" borders="24 24 24 32" labels="SharedAssets"/>
//       <Template key="Oak" file="templates/Island/Oak.xml"/>
//       <Picture key="Island/Mist" detail="0.25"/>
//     </Catalog>
//
// An entry without a file or a pictogram adds to the key's own file: `detail` paints soft art at that share of the
// pixels it is shown at (see Picture::Detail). A pictogram is also its own key. Keys are only ever looked up, never
// opened, so none reaches outside the pack.
class ContentCatalog {
public:
    // Reads the packs in order; a later one overrides the keys of an earlier one. A broken catalog file throws, with
    // its name and line. Without a decoder, pictures have their sizes but paint as placeholders.
    ContentCatalog(std::vector<std::filesystem::path> packs, Fonts& fonts,
                   std::shared_ptr<IPictureDecoder> decoder = nullptr);

    const std::vector<std::filesystem::path>& Packs() const { return _packs; }

    bool Contains(ContentKind kind, std::string_view key) const;

    // Every key of a kind, sorted.
    std::vector<std::string> Keys(ContentKind kind) const;

    // The keys, of any kind, that carry all the labels.
    std::vector<std::string> KeysWithLabels(std::span<const std::string> labels) const;

    // The file behind a key, when there is one.
    std::optional<std::filesystem::path> FindFile(ContentKind kind, std::string_view key) const;

    // The picture of a key, always the same one, or null.
    PicturePtr FindPicture(std::string_view key);

    // The same, except that a missing picture is logged, once, and stood in for by a placeholder.
    PicturePtr GetPicture(std::string_view key);

    // A picture from outside the pack, such as a download, or null when the bytes are no PNG, JPEG or SVG.
    PicturePtr ReadPicture(std::string name, std::string bytes) const;

private:
    struct Entry {
        std::filesystem::path File;
        std::string Pictogram;
        Insets Borders;
        float Detail = 1;
        std::vector<std::string> Labels;
    };
    template <class T>
    using ByKey = std::map<std::string, T, std::less<>>;

    void AddFiles(ContentKind kind, const std::filesystem::path& folder,
                  std::initializer_list<std::string_view> extensions);
    void AddListed(const std::filesystem::path& pack, const std::filesystem::path& list);
    PicturePtr LoadPicture(std::string_view key) const;

    std::vector<std::filesystem::path> _packs;
    Fonts& _fonts;
    std::shared_ptr<IPictureDecoder> _decoder;
    std::map<ContentKind, ByKey<Entry>> _entries;
    ByKey<PicturePtr> _pictures;
    ByKey<PicturePtr> _placeholders;
};

} // namespace vallowyn
