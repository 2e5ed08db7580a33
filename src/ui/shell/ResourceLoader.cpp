/*
 * Looks up pictures and templates by path through the engine, and reads data records out of
 * templates.
 */
#include "ui/shell/ResourceLoader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {

void FontColorScriptable::Describe(Fields<FontColorScriptable>& fields) {
    fields.Field("fontColorDefault", &FontColorScriptable::FontColorDefault)
        .Field("fontColorPlayerXP", &FontColorScriptable::FontColorPlayerXP);
}

void FontColorAsset::Describe(Fields<FontColorAsset>& fields) {
    fields.Base<FontColorScriptable>();
}

Sprite ResourceLoader::GetSprite(std::string_view spritePath) const {
    return spritePath.empty() ? nullptr : _engine.GetContent().FindPicture(spritePath);
}

Template ResourceLoader::TryGetObject(std::string_view objectPath) const {
    return _engine.GetTemplates().Find(objectPath);
}

std::vector<std::string> ResourceLoader::KeysUnder(std::string_view folder) const {
    std::vector<std::string> keys = _engine.GetTemplates().Keys();
    std::erase_if(keys, [&](const std::string& key) {
        // The folder comes without a trailing slash: "UI" keeps "UI/FontColor" and drops
        // "UIKit/Panel", while "UI/" would drop both. The size test comes first, so the index
        // stays inside the key.
        return key.size() <= folder.size() || !key.starts_with(folder) || key[folder.size()] != '/';
    });
    std::ranges::sort(keys);
    return keys;
}

// Falls back on the built-in colours when the template or its FontColorAsset is missing. Each call
// instantiates the template anew.
FontColorScriptable ResourceLoader::GetFontColorScriptable() const {
    return TryGetObjectWithType<FontColorScriptable, FontColorAsset>(FontColorScriptablePath)
        .value_or(FontColorScriptable());
}

} // namespace vallowyn
