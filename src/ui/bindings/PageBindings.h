#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/controls/Button.h"
#include "engine/motion/Tween.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// Shows one of several panels, by the index or by a tap on its button. The view model is not told of taps.
//
// It starts on the first tab, and leaves that as the template has it.
class TabIndexBinding final : public PropertyBinding<int> {
public:
    static void Describe(Fields<TabIndexBinding>& fields);

    std::vector<Handle<Button>> TabButtons;
    std::vector<Handle<CanvasGroup>> TabRenders;

private:
    void OnCreated() override;
    void PropertyUpdated(int index) override;
    void SetTabOn(std::size_t tab, bool isOn) const;

    int _activeTabIndex = 0;
};

// Slides a row of pages to the one at the index, turns the page on a swipe, and tells a command where it has landed.
class IndexPositionBinding final : public PropertyBinding<int>, public IDragHandler {
public:
    static void Describe(Fields<IndexPositionBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string MaxIndexPath;
    std::string UpdateSelectedIndexPath;
    // As wide as one page.
    Handle<RectTransform> WidthItem;
    Handle<RectTransform> Content;

    void OnDrag(const PointerEvent& event) override { _dragMovement = event.Delta; }
    // An upward or downward drag is left to a scroll view around the pages.
    bool WantsDrag(glm::vec2 movement) const override { return std::abs(movement.x) >= std::abs(movement.y); }
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreated() override;
    void PropertyUpdated(int index) override;
    void MoveBy(int pages);

    Event<int> _updateIconsEvent;
    Tween _slide;
    glm::vec2 _startingPosition{0};
    glm::vec2 _dragMovement{0};
    float _pageWidth = 0;
    int _positionIndex = 0;
    int _maximumIndex = 0;
};

} // namespace vallowyn
