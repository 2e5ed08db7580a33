/*
 * Makes the components of the world available as template tags and gives sprites attributes of
 * their own. Each attribute is a function that runs on the component with the value from the
 * template, and goes through the same setters as other code.
 */
#include "engine/world/WorldTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Theme.h"
#include "engine/templates/ValueForms.h"
#include "engine/world/Camera.h"
#include "engine/world/Lighting.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

using Value = const AttributeValue&;

// The attributes that would otherwise make the object a user-interface element get a meaning of their own here.
void AddSprite(ComponentRegistry& registry) {
    ComponentOptions<SpriteRenderer> options = registry.Add<SpriteRenderer>("Sprite");
    options.MakesObject();
    options.Attribute("pivot", [](SpriteRenderer& sprite, Value value) { sprite.SetPivot(ReadPoint(value.Text())); });
    options.Attribute("size", [](SpriteRenderer& sprite, Value value) {
        // A side of 0 counts as not set, so Size() derives it from the other.
        sprite.SetWidth(ReadVec2(value.Text()).x);
        sprite.SetHeight(ReadVec2(value.Text()).y);
    });
    options.Attribute("alpha", [](SpriteRenderer& sprite, Value value) {
        // Only the alpha is replaced here, but setting a whole colour afterwards replaces this
        // alpha too.
        sprite.SetColor(sprite.GetColor().WithAlpha(value.As<float>()));
    });
    options.Attribute("material",
                      [](SpriteRenderer& sprite, Value value) { sprite.SetMaterials({value.As<MaterialPtr>()}); });

    for (const std::string& name : Theme::BoxAttributes()) {
        // The name is captured by value because the function runs long after this loop has ended.
        options.Attribute(name, [name](SpriteRenderer& sprite, Value value) {
            // Starting from the present box lets several attributes build up one style, each
            // keeping what the others have set.
            BoxStyle box = sprite.GetSprite().Box.value_or(BoxStyle{.Fill = Color::Clear()});
            value.GetTheme().Apply(box, name, value.Text());
            sprite.SetSprite({"", box});
        });
    }
}

} // namespace

void RegisterWorldTags(ComponentRegistry& registry) {
    AddSprite(registry);
    registry.Add<Camera>("Camera").MakesObject();
    registry.Add<VirtualCamera>("VirtualCamera").MakesObject();
    registry.Add<StateDrivenCamera>("StateDrivenCamera").MakesObject();
    registry.Add<Light>("Light").MakesObject();
    registry.Add<PostProcessVolume>("PostProcessVolume").MakesObject();
}

} // namespace vallowyn
