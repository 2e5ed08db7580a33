#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ComponentRegistry;

// Fills an image by a fraction: the one it is given, or else its own.
class ImagePercentageBinding : public PropertyBinding<float> {
public:
    static void Describe(Fields<ImagePercentageBinding>& fields);

protected:
    void OnCreated() override;
    void PropertyUpdated(float fraction) override;

    Handle<Image> _imageItem;
};

// The same, with another sprite while the bar is full.
class ProgressBarPercentageBinding final : public ImagePercentageBinding {
public:
    static void Describe(Fields<ProgressBarPercentageBinding>& fields);

private:
    void OnCreated() override;
    void PropertyUpdated(float fraction) override;

    Sprite _fullProgressBarSprite;
    Sprite _defaultProgressBarSprite;
};

// Writes a number into a property of its own sprite's private material.
class CircularBarShaderBinding final : public PropertyBinding<float> {
public:
    static void Describe(Fields<CircularBarShaderBinding>& fields);

private:
    void PropertyUpdated(float value) override;

    std::string _materialPropertyName;
};

// Writes a flag, as 1 or 0, into a property of its target's private material.
class ShaderBoolPropertyBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<ShaderBoolPropertyBinding>& fields);

private:
    void PropertyUpdated(bool value) override;

    Handle<SpriteRenderer> _target;
    std::string _valueName;
    bool _inverted = false;
};

// Moves a sprite along an axis as progress is made, and changes it on arrival.
class RendererPositionBinding final : public PropertyBinding<float> {
public:
    VALLOWYN_NESTED_ENUM(MovementAxis, X, Y, Z);

    static void Describe(Fields<RendererPositionBinding>& fields);

private:
    void OnCreated() override { PropertyUpdated(0); }
    void PropertyUpdated(float progress) override;

    Handle<SpriteRenderer> _target;
    MovementAxis _targetAxis = MovementAxis::X;
    float _startingPoint = 0;
    float _endingPoint = 0;
    Sprite _startingSprite;
    Sprite _completedSprite;
    glm::vec3 _offset{0};
};

// The base of rows of small marks. Its value is a position and a count, and it builds the row anew for another count.
class IndicatorRowBinding : public PropertyBinding<std::pair<int, int>> {
public:
    static void Describe(Fields<IndicatorRowBinding>& fields);

protected:
    IndicatorRowBinding(const char* markName, bool hasSpacers) : _markName(markName), _hasSpacers(hasSpacers) {}

    virtual void ShowMark(Image& mark, int index, int position) const = 0;

private:
    void PropertyUpdated(const std::pair<int, int>& value) final;
    void Rebuild(int count);
    GameObject& AddPart(std::string name);

    const char* _markName;
    bool _hasSpacers;
    float _size = 0;
    std::vector<Handle<GameObject>> _parts;
    std::vector<Handle<Image>> _marks;
};

// A dot for each page, with the current one set apart.
class HorizontalPageIndicatorBinding final : public IndicatorRowBinding {
public:
    HorizontalPageIndicatorBinding() : IndicatorRowBinding("Page", false) {}
    static void Describe(Fields<HorizontalPageIndicatorBinding>& fields);

private:
    void ShowMark(Image& mark, int index, int currentPage) const override;

    Sprite _selected;
    Sprite _unselected;
};

// A mark for each milestone of a bar. Those that are passed are hidden, and keep their room.
class ProgressBarMilestoneSpriteIndicatorsBinding final : public IndicatorRowBinding {
public:
    ProgressBarMilestoneSpriteIndicatorsBinding() : IndicatorRowBinding("Milestone", true) {}
    static void Describe(Fields<ProgressBarMilestoneSpriteIndicatorsBinding>& fields);

private:
    void ShowMark(Image& mark, int index, int hiddenCount) const override;

    Sprite _sprite;
};

// Adds their tags, and the attribute `bindFill`.
void RegisterProgressTags(ComponentRegistry& registry);

} // namespace vallowyn
