#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/Label.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Material.h"

namespace vallowyn {

class ContentCatalog;
struct TemplateElement;

// The named colours, skins, text styles and materials that give every screen one look.
class Theme {
public:
    Theme() = default;
    // Throws TemplateError.
    Theme(const TemplateElement& source, ContentCatalog& content);

    // A name of the theme or an HTML colour, with an opacity in percent after a slash if wanted: "ink/40".
    // These three throw ValueError for what they do not know.
    Color GetColor(std::string_view text) const;
    TextStyle GetTextStyle(std::string_view name) const;
    // Shared by all that name it: copy it before changing it.
    MaterialPtr GetMaterial(std::string_view name) const;

    // Empty when there is no such skin.
    Sprite FindSkin(std::string_view name) const;
    // What a label looks like until it is told otherwise.
    TextStyle DefaultTextStyle() const;
    // The smallest size of text, in canvas units, that a style or a label may ask for, even to shrink to: the size that
    // still reads comfortably in a window of the usual size. Smaller is a mistake in the template.
    float SmallestFontSize() const { return _smallestFontSize; }

    // The attributes of a skin and of a text style, which templates also write on objects and on labels.
    static std::vector<std::string> BoxAttributes();
    static std::vector<std::string> TextAttributes();
    void Apply(BoxStyle& box, std::string_view attribute, std::string_view text) const;
    void Apply(TextStyle& style, std::string_view attribute, std::string_view text) const;

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    template <class Style>
    void DefineStyle(const TemplateElement& element, ByName<Style>& styles) const;
    void DefineMaterial(const TemplateElement& element, ContentCatalog& content);

    Color ReadColor(std::string_view text) const;

    ByName<Color> _colors;
    // What each text has read as, once the theme is whole: every copy of a template reads its colours anew.
    mutable ByName<Color> _readColors;
    mutable ByName<BoxStyle> _readFills;
    mutable ByName<BoxStyle> _readRadii;
    bool _isWhole = false;
    float _smallestFontSize = 0;
    ByName<BoxStyle> _skins;
    ByName<TextStyle> _textStyles;
    ByName<MaterialPtr> _materials;
};

} // namespace vallowyn
