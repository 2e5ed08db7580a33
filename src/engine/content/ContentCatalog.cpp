/*
 * Builds an index from keys to sources while constructing, and reads a picture only when it is
 * first asked for. Within a pack the files are entered before the catalog lists, and packs follow
 * each other in order, so later entries build on or replace earlier ones. Questions about files,
 * labels and keys are answered from the index, while FindPicture and GetPicture each keep their
 * results in a map of their own.
 */
#include "engine/content/ContentCatalog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/io/Files.h"
#include "base/text/Numbers.h"
#include "engine/content/PictureFile.h"
#include "engine/content/XmlFile.h"
#include "engine/text/Fonts.h"

namespace vallowyn {
namespace {

namespace fs = std::filesystem;

constexpr float PlaceholderSide = 128;

// Links are resolved, so that one cannot lead out of the pack either.
bool IsFileInside(const fs::path& file, const fs::path& folder) {
    // This comes first because canonical throws for a path that does not exist.
    if (!fs::is_regular_file(file)) return false;
    // With the folder /p, the file /p/../q/a.svg resolves to /q/a.svg, whose relative path
    // ../q/a.svg begins with the part that betrays it.
    return *fs::canonical(file).lexically_relative(fs::canonical(folder)).begin() != "..";
}

// In the order of their paths, which compare part by part: as their texts compare with the separator below every
// character that a name can hold.
std::vector<fs::path> FilesBelow(const fs::path& folder, std::initializer_list<std::string_view> extensions) {
    std::vector<std::pair<std::string, fs::path>> found;
    // A pack need not have each of the folders.
    if (!fs::is_directory(folder)) return {};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const bool isWanted = std::ranges::count(extensions, entry.path().extension().string()) > 0;
        if (!isWanted || (entry.is_symlink() && !IsFileInside(entry, folder))) continue;
        std::string order = entry.path().native();
        // As plain text "a-b.svg" would sort before "a/b.svg", since '-' is below '/'. With the
        // separator as 0, what lies in the folder a comes first.
        std::ranges::replace(order, '/', '\0');
        found.emplace_back(std::move(order), entry.path());
    }
    std::ranges::sort(found, {}, &std::pair<std::string, fs::path>::first);
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (auto& [order, file] : found) files.push_back(std::move(file));
    return files;
}

ContentKind ReadKind(const XmlFile& file, pugi::xml_node node) {
    const std::string_view name = node.name();
    if (name == "Picture") return ContentKind::Picture;
    if (name == "Template") return ContentKind::Template;
    if (name == "Sound") return ContentKind::Sound;
    file.Fail(node, "expected <Picture>, <Template> or <Sound>");
}

Insets ReadBorders(const XmlFile& file, pugi::xml_node node) {
    std::vector<float> sides;
    // A word that is no number becomes -1, so the check for negative lengths below rejects it too.
    for (const std::string& word : XmlFile::Words(node, "borders")) sides.push_back(ParseFloat(word).value_or(-1));
    if (sides.empty()) return {};
    if (sides.size() != 4 || std::ranges::min(sides) < 0) file.Fail(node, "borders are four lengths, from the left");
    return {sides[0], sides[1], sides[2], sides[3]};
}

float ReadDetail(const XmlFile& file, pugi::xml_node node) {
    const float detail = ParseFloat(node.attribute("detail").value()).value_or(0);
    // Put as a negation so that NaN, which fails every comparison, is refused as well. A missing
    // or unreadable number arrives here as 0.
    if (!(detail > 0 && detail <= 1)) file.Fail(node, "detail is a share of the pixels shown, above 0 and up to 1");
    return detail;
}

} // namespace

// Each kind gets its map up front, so that at() finds one even when no pack holds anything of that
// kind.
ContentCatalog::ContentCatalog(std::vector<fs::path> packs, Fonts& fonts, std::shared_ptr<IPictureDecoder> decoder)
    : _packs(std::move(packs)), _fonts(fonts), _decoder(std::move(decoder)),
      _entries{{ContentKind::Picture, {}}, {ContentKind::Template, {}}, {ContentKind::Sound, {}}} {
    for (const fs::path& pack : _packs) {
        AddFiles(ContentKind::Picture, pack / "art", {".svg", ".png"});
        AddFiles(ContentKind::Template, pack / "templates", {".xml"});
        AddFiles(ContentKind::Sound, pack / "audio", {".xml"});
        for (const fs::path& list : FilesBelow(pack / "catalog", {".xml"})) AddListed(pack, list);
    }
}

bool ContentCatalog::Contains(ContentKind kind, std::string_view key) const {
    // A pictogram counts although no entry lists it, in step with LoadPicture. Keys and
    // KeysWithLabels leave such keys out.
    return _entries.at(kind).contains(key) || (kind == ContentKind::Picture && _fonts.Pictogram(key));
}

std::vector<std::string> ContentCatalog::Keys(ContentKind kind) const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : _entries.at(kind)) keys.push_back(key);
    return keys;
}

// Without any labels every key qualifies. A key that two kinds share can appear twice.
std::vector<std::string> ContentCatalog::KeysWithLabels(std::span<const std::string> labels) const {
    std::vector<std::string> keys;
    for (const auto& [kind, entries] : _entries) {
        for (const auto& [key, entry] : entries) {
            const auto isCarried = [&](const std::string& label) {
                return std::ranges::count(entry.Labels, label) > 0;
            };
            if (std::ranges::all_of(labels, isCarried)) keys.push_back(key);
        }
    }
    return keys;
}

std::optional<fs::path> ContentCatalog::FindFile(ContentKind kind, std::string_view key) const {
    const ByKey<Entry>& entries = _entries.at(kind);
    const auto entry = entries.find(key);
    // An entry drawn from a pictogram exists but has no file.
    if (entry == entries.end() || entry->second.File.empty()) return std::nullopt;
    return entry->second.File;
}

PicturePtr ContentCatalog::FindPicture(std::string_view key) {
    auto known = _pictures.find(key);
    // A null result is stored too, so a key that has no picture is not tried again.
    if (known == _pictures.end()) known = _pictures.emplace(key, LoadPicture(key)).first;
    return known->second;
}

PicturePtr ContentCatalog::GetPicture(std::string_view key) {
    if (PicturePtr picture = FindPicture(key)) return picture;

    // Kept apart from _pictures, so that FindPicture still answers null for this key after a
    // placeholder was handed out.
    PicturePtr& placeholder = _placeholders[std::string(key)];
    if (!placeholder) {
        LogWarning(fmt::format("There is no picture \"{}\".", key));
        placeholder = std::make_shared<Picture>(
            Picture{.Name = std::string(key), .Size = glm::vec2(PlaceholderSide), .Paint = PaintPlaceholder});
    }
    return placeholder;
}

// Nothing is cached here: each call reads the bytes anew, and the result is not found under its
// name later.
PicturePtr ContentCatalog::ReadPicture(std::string name, std::string bytes) const {
    std::optional<Picture> picture = ReadPictureFile(std::move(name), std::move(bytes), _decoder);
    return picture ? std::make_shared<Picture>(std::move(*picture)) : nullptr;
}

void ContentCatalog::AddFiles(ContentKind kind, const fs::path& folder,
                              std::initializer_list<std::string_view> extensions) {
    // art/UI/Frame.svg gets the key "UI/Frame". The whole entry is replaced, so a later pack's
    // file also drops the borders, detail and labels given before. Of Tulip.png and Tulip.svg in
    // one folder, the second in path order wins.
    for (const fs::path& file : FilesBelow(folder, extensions))
        _entries[kind][file.lexically_relative(folder).replace_extension().generic_string()] = {.File = file};
}

void ContentCatalog::AddListed(const fs::path& pack, const fs::path& list) {
    const XmlFile file(list, "Catalog");
    file.AllowOnly(file.Root(), {"labels"});
    for (const pugi::xml_node node : file.Root()) {
        const ContentKind kind = ReadKind(file, node);
        file.AllowOnly(node, {"key", "file", "pictogram", "borders", "detail", "labels"});
        const std::string key = node.attribute("key").value();
        if (key.empty()) file.Fail(node, "the key is missing");

        // An entry that names no source only adds to the file that already has its key.
        Entry& entry = _entries[kind][key];
        if (const pugi::xml_attribute path = node.attribute("file")) {
            // Naming a source starts the entry afresh, without anything that an earlier file or
            // list gave the key.
            entry = {.File = pack / path.value()};
            // Checked after joining, because an absolute path replaces the pack altogether and
            // ".." can climb out of it.
            if (!IsFileInside(entry.File, pack)) file.Fail(node, fmt::format("the pack has no {}", path.value()));
        } else if (kind == ContentKind::Picture && node.attribute("pictogram")) {
            entry = {.Pictogram = node.attribute("pictogram").value()};
            if (!_fonts.Pictogram(entry.Pictogram))
                file.Fail(node, fmt::format("\"{}\" is not a pictogram", entry.Pictogram));
        } else if (entry.File.empty() && entry.Pictogram.empty()) {
            file.Fail(node, fmt::format("\"{}\" needs a file or a pictogram", key));
        }

        // Only attributes that are present overwrite, so an entry that just adds detail leaves the
        // borders as they were.
        if (node.attribute("borders")) entry.Borders = ReadBorders(file, node);
        if (node.attribute("detail")) entry.Detail = ReadDetail(file, node);
        // The list's labels come first, then the entry's own: "Core Level0" and "SharedAssets"
        // make three. They are appended to those already there, and a repeated label does no harm
        // because KeysWithLabels only asks whether it occurs.
        for (const pugi::xml_node labelled : {file.Root(), node})
            std::ranges::move(XmlFile::Words(labelled, "labels"), std::back_inserter(entry.Labels));
    }
}

PicturePtr ContentCatalog::LoadPicture(std::string_view key) const {
    const ByKey<Entry>& entries = _entries.at(ContentKind::Picture);
    const auto listed = entries.find(key);
    // A key that is not listed is tried as a pictogram itself.
    const Entry entry = listed != entries.end() ? listed->second : Entry{.Pictogram = std::string(key)};

    std::optional<Picture> picture;
    if (!entry.File.empty())
        picture = ReadPictureFile(std::string(key), ReadFile(entry.File).value_or(""), _decoder);
    else if (const PicturePtr pictogram = _fonts.Pictogram(entry.Pictogram))
        picture = *pictogram;
    if (!picture) return nullptr;

    // A pictogram was copied above, so these changes do not reach the picture that the fonts
    // handed out.
    picture->Name = key;
    picture->Borders = entry.Borders;
    picture->Detail = entry.Detail;
    return std::make_shared<Picture>(std::move(*picture));
}

} // namespace vallowyn
