#include "ui/shell/ResourceLoader.h"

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

FontColorScriptable ResourceLoader::GetFontColorScriptable() const {
    const Template asset = TryGetObject(FontColorScriptablePath);
    if (!asset) return {};

    GameObject& holder = asset.Instantiate();
    const FontColorScriptable colors = holder.GetOrAddComponent<FontColorAsset>();
    holder.Destroy();
    return colors;
}

} // namespace vallowyn
