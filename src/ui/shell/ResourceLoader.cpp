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
    return TryGetObjectWithType<FontColorScriptable, FontColorAsset>(FontColorScriptablePath)
        .value_or(FontColorScriptable());
}

} // namespace vallowyn
