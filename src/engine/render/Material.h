#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/Painter.h"

namespace vallowyn {

// A named bag of properties that changes how pictures and texts are drawn. Copy one to get a private instance.
//
// Any property can be stored. The shader's name only tells materials apart: every one is drawn by the same rules.
class Material {
public:
    // The properties that drawing reads.
    static constexpr std::string_view MainColor = "_Color";           // multiplies the picture
    static constexpr std::string_view Tint = "_Tint";                 // and so does this
    static constexpr std::string_view Saturation = "_Saturation";     // 0 is grey, 1 full colour
    static constexpr std::string_view Thickness = "_Thickness";       // the outline's width
    static constexpr std::string_view OutlineColor = "_OutlineColor"; // white when absent
    static constexpr std::string_view Selected = "_SelectedValue";    // from 0 to 1, adds a selection outline
    static constexpr std::string_view Wind = "_Wind";                 // 0 is still, 1 sways
    static constexpr std::string_view Fill = "_Fill";                 // the share of a sprite shown, clockwise
    static constexpr std::string_view SaturationMapA = "_SatMapA";    // a picture: white keeps colour, black is grey
    static constexpr std::string_view SaturationMapB = "_SatMapB";
    static constexpr std::string_view SaturationMapBlend = "_SatMapLerp";

    Material() = default;
    explicit Material(std::string name, std::string shaderName = {})
        : _name(std::move(name)), _shaderName(std::move(shaderName)) {}

    const std::string& Name() const { return _name; }
    const std::string& ShaderName() const { return _shaderName; }

    bool HasProperty(std::string_view property) const;

    // An absent property, or one of another type, reads as the fallback.
    float GetFloat(std::string_view property, float fallback = 0) const;
    Color GetColor(std::string_view property, Color fallback = {}) const;
    PicturePtr GetPicture(std::string_view property) const;

    void SetFloat(std::string_view property, float value) { Set(property, value); }
    void SetColor(std::string_view property, Color value) { Set(property, value); }
    void SetPicture(std::string_view property, PicturePtr value) { Set(property, std::move(value)); }

    // Moves on whenever a property changes, so that cached quads know when they are stale.
    uint64_t Revision() const { return _revision; }

    // The tint, saturation and outline that the properties ask for. `selectionWidth` is the outline of a full
    // selection.
    PictureStyle Style(float selectionWidth = 0) const;

private:
    using Value = std::variant<float, Color, PicturePtr>;

    const Value* Find(std::string_view property) const;
    void Set(std::string_view property, Value value);

    std::string _name;
    std::string _shaderName;
    std::vector<std::pair<std::string, Value>> _properties;
    uint64_t _revision = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace vallowyn
