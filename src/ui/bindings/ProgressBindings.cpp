/*
 * Shows numbers and flags as fill amounts, material values, positions and rows of marks. Most
 * bindings write straight to an image or a sprite renderer at each update, and skip the work when
 * it is missing. The two row bindings share IndicatorRowBinding, which creates and replaces the
 * child objects and leaves the look of each mark to ShowMark. RegisterProgressTags makes the
 * bindings available by name.
 */
#include "ui/bindings/ProgressBindings.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "ui/mvvm/ViewTags.h"

namespace vallowyn {
namespace {

void SetMaterialNumber(SpriteRenderer* sprite, const std::string& property, float value) {
    // A missing sprite, an empty property name or a sprite without materials is passed over
    // silently. The last test also matters because front() needs a list that is not empty. The
    // number goes into the first of the sprite's own materials.
    if (sprite && !property.empty() && !sprite->SharedMaterials().empty())
        sprite->OwnMaterials().front()->SetFloat(property, value);
}

} // namespace

void ImagePercentageBinding::Describe(Fields<ImagePercentageBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("imageItem", &ImagePercentageBinding::_imageItem);
}

void ImagePercentageBinding::OnCreated() {
    // An image set by the template wins; otherwise the one on the binding's own object is used, if
    // there is one.
    if (!_imageItem) _imageItem = Object().GetComponent<Image>();
}

void ImagePercentageBinding::PropertyUpdated(float fraction) {
    if (_imageItem) _imageItem->SetFillAmount(fraction);
}

void ProgressBarPercentageBinding::Describe(Fields<ProgressBarPercentageBinding>& fields) {
    fields.Base<ImagePercentageBinding>().Field("fullProgressBarSprite",
                                                &ProgressBarPercentageBinding::_fullProgressBarSprite);
}

void ProgressBarPercentageBinding::OnCreated() {
    // The base call comes first because it may be what finds the image whose sprite is kept on the
    // next line.
    ImagePercentageBinding::OnCreated();
    if (_imageItem) _defaultProgressBarSprite = _imageItem->GetSprite();
}

// The default sprite is set at every update below 1, so a bar that drops from full loses its full
// sprite: 0.9 shows the default, 1 the full one, and 0.4 the default again.
void ProgressBarPercentageBinding::PropertyUpdated(float fraction) {
    ImagePercentageBinding::PropertyUpdated(fraction);
    if (!_imageItem) return;
    // A full bar without a sprite of its own keeps whatever it shows.
    if (fraction < 1)
        _imageItem->SetSprite(_defaultProgressBarSprite);
    else if (_fullProgressBarSprite)
        _imageItem->SetSprite(_fullProgressBarSprite);
}

void CircularBarShaderBinding::Describe(Fields<CircularBarShaderBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("materialPropertyName", &CircularBarShaderBinding::_materialPropertyName);
}

void CircularBarShaderBinding::PropertyUpdated(float value) {
    // The renderer is looked up at each update, so one that is added or removed later is taken
    // into account.
    SetMaterialNumber(Object().GetComponent<SpriteRenderer>(), _materialPropertyName, value);
}

void ShaderBoolPropertyBinding::Describe(Fields<ShaderBoolPropertyBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("target", &ShaderBoolPropertyBinding::_target)
        .Field("valueName", &ShaderBoolPropertyBinding::_valueName)
        .Field("inverted", &ShaderBoolPropertyBinding::_inverted);
}

void ShaderBoolPropertyBinding::PropertyUpdated(bool value) {
    // The flag reaches the material as a number: 1 when it differs from _inverted, otherwise 0.
    SetMaterialNumber(_target.Get(), _valueName, value != _inverted ? 1 : 0);
}

void RendererPositionBinding::Describe(Fields<RendererPositionBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("target", &RendererPositionBinding::_target)
        .Field("targetAxis", &RendererPositionBinding::_targetAxis)
        .Field("startingPoint", &RendererPositionBinding::_startingPoint)
        .Field("endingPoint", &RendererPositionBinding::_endingPoint)
        .Field("startingSprite", &RendererPositionBinding::_startingSprite)
        .Field("completedSprite", &RendererPositionBinding::_completedSprite)
        .Field("offset", &RendererPositionBinding::_offset);
}

void RendererPositionBinding::PropertyUpdated(float progress) {
    if (!_target) return;
    // The axis serves as an index into the position below, where a value outside the vector would
    // reach past its end.
    if (_targetAxis < MovementAxis::X || _targetAxis > MovementAxis::Z) throw std::invalid_argument("axis");

    glm::vec3 position = _offset;
    // The offset supplies the other two axes, and its part on this axis is replaced. From 2 to 10,
    // a progress of 0.25 gives 4. Progress is not limited, so 1.5 gives 14, beyond the end point.
    position[static_cast<int>(_targetAxis)] = _startingPoint + (_endingPoint - _startingPoint) * progress;
    _target->Object().SetLocalPosition(position);
    if (progress < 1)
        _target->SetSprite(_startingSprite);
    else if (_completedSprite)
        _target->SetSprite(_completedSprite);
}

void IndicatorRowBinding::Describe(Fields<IndicatorRowBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("size", &IndicatorRowBinding::_size);
}

void IndicatorRowBinding::PropertyUpdated(const std::pair<int, int>& value) {
    const auto [position, count] = value;
    const auto isGone = [](const Handle<Image>& mark) { return !mark; };
    // The row is rebuilt only when the count changes or a mark has been destroyed. Otherwise the
    // existing marks are just shown anew, which is enough when only the position moves.
    if (count != std::ssize(_marks) || std::ranges::any_of(_marks, isGone)) Rebuild(count);
    for (int index = 0; index < count; ++index) ShowMark(*_marks[index], index, position);
}

void IndicatorRowBinding::Rebuild(int count) {
    // _parts holds the spacers as well as the marks, so clearing it removes the whole row. The
    // list is emptied before anything is destroyed, and parts that are already gone are skipped.
    for (const Handle<GameObject>& part : std::exchange(_parts, {}))
        if (part) part->Destroy();
    _marks.clear();

    for (int number = 1; number <= count; ++number) {
        _marks.emplace_back(AddPart(fmt::format("{}{}", _markName, number)).AddComponent<Image>());
        // Spacers go between marks but not after the last: a count of 3 gives three marks and two
        // spacers, five parts in all. Spacers stay out of _marks, so its size can be compared with
        // the count.
        if (_hasSpacers && number < count) AddPart("Buffer");
    }
}

GameObject& IndicatorRowBinding::AddPart(std::string name) {
    // The part is recorded in _parts as it is made, which is how the next Rebuild finds it.
    GameObject& part = *_parts.emplace_back(Object().CreateChild(std::move(name)));
    part.AddComponent<RectTransform>().SetSize(glm::vec2(_size));
    return part;
}

void HorizontalPageIndicatorBinding::Describe(Fields<HorizontalPageIndicatorBinding>& fields) {
    fields.Base<IndicatorRowBinding>()
        .Field("selectedPageIndicatorSprite", &HorizontalPageIndicatorBinding::_selected)
        .Field("unselectedPageIndicatorSprite", &HorizontalPageIndicatorBinding::_unselected);
}

void HorizontalPageIndicatorBinding::ShowMark(Image& mark, int index, int currentPage) const {
    // Pages count from 0, so page 0 selects the first mark. A page outside the row leaves every
    // mark unselected.
    mark.SetSprite(index == currentPage ? _selected : _unselected);
}

void ProgressBarMilestoneSpriteIndicatorsBinding::Describe(
    Fields<ProgressBarMilestoneSpriteIndicatorsBinding>& fields) {
    fields.Base<IndicatorRowBinding>().Field("milestoneIndicatorSprite",
                                             &ProgressBarMilestoneSpriteIndicatorsBinding::_sprite);
}

void ProgressBarMilestoneSpriteIndicatorsBinding::ShowMark(Image& mark, int index, int hiddenCount) const {
    mark.SetSprite(_sprite);
    // The first number of the pair is a count here, not a page: with (2, 5) the marks 0 and 1 are
    // hidden, and 2 to 4 are shown. Only the image is disabled; its object stays in the row.
    mark.SetEnabled(index >= hiddenCount);
}

// The names are plain strings, so renaming a class does not rename its tag. IndicatorRowBinding
// has no entry, as it only serves as a base.
void RegisterProgressTags(ComponentRegistry& registry) {
    registry.Add<ImagePercentageBinding>("ImagePercentageBinding");
    registry.Add<ProgressBarPercentageBinding>("ProgressBarPercentageBinding");
    registry.Add<CircularBarShaderBinding>("CircularBarShaderBinding");
    registry.Add<ShaderBoolPropertyBinding>("ShaderBoolPropertyBinding");
    registry.Add<RendererPositionBinding>("RendererPositionBinding");
    registry.Add<HorizontalPageIndicatorBinding>("HorizontalPageIndicatorBinding");
    registry.Add<ProgressBarMilestoneSpriteIndicatorsBinding>("ProgressBarMilestoneSpriteIndicatorsBinding");
    AddBindingShorthand<ImagePercentageBinding>(registry, "bindFill");
}

} // namespace vallowyn
