/*
 * Places sprites on the screen, decides when they are in view and draws them with the style their
 * materials give. An enabled sprite is listed both in World, which updates its visibility and asks
 * for material changes before drawing, and in the compositor, which asks for Order and calls Draw.
 * Area gives the rectangle around the pivot in picture units, and ToScreen turns that into screen
 * units through a cached transform. Setters report a change to the scene only when a value really
 * differs.
 */
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/reflect/Fields.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

// Far below the order of any canvas.
constexpr int FlatOrder = -2'000'000;
// Flat sprites stay below standing ones as long as no flat sorting order exceeds a standing one by
// a million or more.
constexpr int StandingOrder = -1'000'000;

constexpr float SelectionWidth = 0.045f;

// Outlines and swaying reach a little beyond a sprite's rectangle.
constexpr float ViewMargin = 40;

// The lean in a full wind. Gusts travel across the world, so neighbours do not sway in step.
float Sway(glm::vec3 position) {
    // The two sines together lean by at most 0.047, which Style then multiplies by the material's
    // wind.
    const double phase = FrameLoop::Current().Time() * 1.7 + position.x * 0.9 + position.z * 0.6;
    return float(0.035 * std::sin(phase) + 0.012 * std::sin(phase * 2.3));
}

} // namespace

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Accessor("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Accessor("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Setter("width", &SpriteRenderer::SetWidth)
        .Setter("height", &SpriteRenderer::SetHeight)
        .Accessor("flat", &SpriteRenderer::IsFlat, &SpriteRenderer::SetFlat)
        .Accessor("order", &SpriteRenderer::SortingOrder, &SpriteRenderer::SetSortingOrder)
        .Setter("lit", &SpriteRenderer::SetLit)
        .Accessor("materials", &SpriteRenderer::SharedMaterials, &SpriteRenderer::SetMaterials);
}

glm::vec2 SpriteRenderer::Size() const {
    const glm::vec2 natural = _sprite.Art ? _sprite.Art->Size / PictureUnits : glm::vec2(1);
    if (_size.x > 0 && _size.y > 0) return _size;
    // A picture of 200 by 100 is naturally 2 by 1, so a width of 4 alone gives 4 by 2. Without a
    // picture the natural size is 1 by 1, and one side alone makes a square.
    return natural * (_size.x > 0 ? _size.x / natural.x : _size.y > 0 ? _size.y / natural.y : 1);
}

void SpriteRenderer::SetMaterials(std::vector<MaterialPtr> materials) {
    std::erase(materials, nullptr);
    Change(_materials, std::move(materials));
}

const std::vector<MaterialPtr>& SpriteRenderer::OwnMaterials() {
    // Weak references let a copy go once nobody uses it, and this drops their remains. Ownership
    // is judged by pointer, so a copy taken over from another sprite is copied again here.
    std::erase_if(_ownMaterials, [](const auto& own) { return own.expired(); });
    for (MaterialPtr& material : _materials) {
        if (std::ranges::any_of(_ownMaterials, [&](const auto& own) { return own.lock() == material; })) continue;
        material = std::make_shared<Material>(*material);
        _ownMaterials.push_back(material);
    }
    return _materials;
}

WorldBox SpriteRenderer::Bounds() const {
    const glm::mat4& toWorld = Object().LocalToWorld();
    const glm::vec3 scale = Object().WorldScale();
    const glm::vec3 across = (_isFlat ? glm::vec3(toWorld[0]) : glm::vec3(scale.x, 0, 0)) * Size().x;
    const glm::vec3 along = (_isFlat ? glm::vec3(toWorld[2]) : glm::vec3(0, scale.y, 0)) * Size().y;

    const glm::vec3 center = Object().Position() + across * (0.5f - Pivot().x) + along * (0.5f - Pivot().y);
    // Adding the absolute halves encloses a turned sprite. A flat one of 2 by 1 turned by 45
    // degrees reaches (1.41 + 0.71) / 2 = 1.06 along both x and z.
    const glm::vec3 reach = (glm::abs(across) + glm::abs(along)) / 2.f;
    return {center - reach, center + reach};
}

std::optional<Rect> SpriteRenderer::ScreenBounds() const {
    const std::optional<glm::mat4>& projection = GetEngine().GetScreen().WorldProjection();
    return projection ? std::optional(ToScreen(*projection).Bounds(Area())) : std::nullopt;
}

void SpriteRenderer::OnEnabled() {
    GetEngine().GetWorld()._sprites.push_back(this);
    GetEngine().GetCompositor().Add(*this);
}

void SpriteRenderer::OnDisabled() {
    std::erase(GetEngine().GetWorld()._sprites, this);
    GetEngine().GetCompositor().Remove(*this);
    // Comes last, so that listeners find the sprite already out of both lists.
    SetVisible(false);
}

std::optional<DrawOrder> SpriteRenderer::Order() const {
    // Asked afresh, since a sprite that a visibility listener has just enabled belongs in this very frame.
    if (!_sprite || !IsInView()) return std::nullopt;
    if (_isFlat) return DrawOrder{.Object = &Object(), .Order = FlatOrder + _sortingOrder};
    // IsInView is true only when there is a projection, so it can be dereferenced here and in
    // Draw.
    const float depth = (*GetEngine().GetScreen().WorldProjection() * glm::vec4(Object().Position(), 1)).z;
    return DrawOrder{.Object = &Object(), .Order = StandingOrder + _sortingOrder, .Depth = depth};
}

void SpriteRenderer::Draw(DrawList& list, Atlas& atlas) {
    const Screen& screen = GetEngine().GetScreen();
    const Affine2 toPixels = screen.ToPixels() * ToScreen(*screen.WorldProjection());
    const PictureStyle style = Style();
    const PartialFill fill{FillMethod::Clockwise, _materials.empty() ? 1 : _materials[0]->GetFloat(Material::Fill, 1)};

    // A picture gets its tint through the style instead. Giving it to the painter as well would
    // apply it twice.
    Painter painter(list, atlas, toPixels, _sprite.Box ? style.Tint : Color::White());
    if (_sprite.Box)
        painter.DrawBox(Area(), *_sprite.Box, fill);
    else
        DrawArt(painter, style, fill);
}

void SpriteRenderer::DrawArt(Painter& painter, PictureStyle style, PartialFill fill) const {
    const PicturePtr mapA = _materials.empty() ? nullptr : _materials[0]->GetPicture(Material::SaturationMapA);
    if (!mapA) return painter.DrawPicture(_sprite.Art, Area(), style, fill);

    // The blend between two maps is the second version fading in over the first.
    World& world = GetEngine().GetWorld();
    painter.DrawPicture(world.WithSaturationMap(_sprite.Art, mapA), Area(), style, fill);
    const PicturePtr mapB = _materials[0]->GetPicture(Material::SaturationMapB);
    // With a blend of 0.25 the second version covers the first at a quarter of its opacity. The
    // outline is left out because the first pass has drawn it.
    style.Tint.A *= _materials[0]->GetFloat(Material::SaturationMapBlend);
    style.Outline = 0;
    if (mapB && style.Tint.A > 0) painter.DrawPicture(world.WithSaturationMap(_sprite.Art, mapB), Area(), style, fill);
}

PictureStyle SpriteRenderer::Style() const {
    PictureStyle style;
    if (!_materials.empty()) {
        style = _materials[0]->Style(SelectionWidth);
        if (!_isFlat) style.Lean = _materials[0]->GetFloat(Material::Wind) * Sway(Object().Position());
    }
    for (size_t i = 1; i < _materials.size(); ++i) {
        const PictureStyle extra = _materials[i]->Style();
        // The thickest outline wins, and of equals the earlier one. Widths are compared in world
        // units and scaled only after the loop, where 0.045 becomes 4.5 picture units.
        if (extra.Outline <= style.Outline) continue;
        style.Outline = extra.Outline;
        style.OutlineColor = extra.OutlineColor * extra.Tint;
    }
    style.Outline *= PictureUnits;
    style.Tint = style.Tint * _color * (_isLit ? GetEngine().GetWorld().Tint() : Color::White());
    return style;
}

void SpriteRenderer::NoteChange() {
    if (IsActiveAndEnabled()) GetScene().NoteVisibleChange();
}

// In picture units around the pivot, with y pointing down as the painter wants it.
Rect SpriteRenderer::Area() const {
    const glm::vec2 size = Size() * PictureUnits;
    // A sprite of 1 by 2 world units with its pivot at (0.5, 0) starts at (-50, -200), so its foot
    // lies on the origin.
    return Rect::FromSize(size * glm::vec2(-Pivot().x, Pivot().y - 1), size);
}

Affine2 SpriteRenderer::ToScreen(const glm::mat4& projection) const {
    // Settled first, so that the version read is that of the place used.
    const glm::mat4& toWorld = Object().LocalToWorld();
    const std::uint32_t version = Object().TransformVersion();
    ScreenPlace& known = _screenPlace;
    // Everything that PlaceOnScreen reads must be covered by this test, or the sprite would stay
    // at an old place.
    if (known.TransformVersion == version && known.IsFlat == _isFlat && known.Projection == projection)
        return known.ToScreen;
    known = {projection, version, _isFlat, PlaceOnScreen(projection, toWorld)};
    return known.ToScreen;
}

Affine2 SpriteRenderer::PlaceOnScreen(const glm::mat4& projection, const glm::mat4& toWorld) const {
    const glm::vec2 origin = projection * toWorld[3];
    // Turns picture units into world units and flips y, which points down in Area and up in the
    // world.
    const Affine2 fromArea = Affine2::Scaling(glm::vec2(1, -1) / PictureUnits);
    if (_isFlat) return Affine2{projection * toWorld[0], projection * toWorld[2], origin} * fromArea;

    // Of the object's rotation, a sprite that faces the camera keeps only the sideways tilt.
    const float zoom = glm::length(glm::vec3(projection[0].x, projection[1].x, projection[2].x));
    const glm::vec2 scale = glm::vec2(Object().WorldScale()) * zoom;
    const glm::vec3 up = Object().Rotation() * glm::vec3(0, 1, 0);
    // Leaning toward or away from the camera is folded into the vertical part, so it does not
    // shorten the sprite: an up of (0, 0.71, 0.71) becomes (0, 1). The copied sign keeps a sprite
    // that is upside down that way.
    const glm::vec2 tilt(up.x, std::copysign(std::hypot(up.y, up.z), up.y));
    return Affine2{glm::vec2(tilt.y, -tilt.x) * scale.x, tilt * scale.y, origin} * fromArea;
}

bool SpriteRenderer::IsInView() const {
    const std::optional<Rect> bounds = IsActiveAndEnabled() ? ScreenBounds() : std::nullopt;
    return bounds && bounds->Grown(ViewMargin).Overlaps(GetEngine().GetScreen().Area());
}

void SpriteRenderer::SetVisible(bool isVisible) {
    if (std::exchange(_isVisible, isVisible) != isVisible) VisibilityChanged.Raise(isVisible);
}

bool SpriteRenderer::TakeMaterialChange() {
    std::uint64_t revisions = 0;
    for (const MaterialPtr& material : _materials) revisions += material->Revision();
    const bool isSwaying = !_materials.empty() && !_isFlat && _materials[0]->GetFloat(Material::Wind) != 0;
    // Reading the change also uses it up, so a second call reports only swaying. Wind moves the
    // sprite with time while its material stays the same, hence the separate test.
    return std::exchange(_seenMaterialRevisions, revisions) != revisions || isSwaying;
}

} // namespace vallowyn
