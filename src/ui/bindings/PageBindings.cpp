/*
 * Moves between pages in two ways: by switching panels on and off, or by sliding one wide row. In
 * both, player input and the bound index meet in one method, so they share the same checks and
 * state. TabIndexBinding sends taps through PropertyUpdated, while IndexPositionBinding sends
 * swipes and new indexes through MoveBy, which limits the page, starts the slide and raises the
 * event.
 */
#include "ui/bindings/PageBindings.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Log.h"

namespace vallowyn {

void TabIndexBinding::Describe(Fields<TabIndexBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("tabButtons", &TabIndexBinding::TabButtons)
        .Field("tabRenders", &TabIndexBinding::TabRenders);
}

void TabIndexBinding::OnCreated() {
    // Each handler captures its own copy of the number, so the third button always asks for tab 2.
    for (int index = 0; const Handle<Button>& button : TabButtons)
        button->Clicked.Subscribe(*this, [this, tab = index++] { PropertyUpdated(tab); });
}

void TabIndexBinding::PropertyUpdated(int index) {
    if (TabButtons.empty() || TabRenders.empty() || index == _activeTabIndex) return;
    LogInfo(fmt::format("Change to tab: {}", index));
    _activeTabIndex = index;
    // Every panel is set, not just the two that change, so an index without a panel turns them all
    // off.
    for (std::size_t tab = 0; tab < TabRenders.size(); ++tab) SetTabOn(tab, static_cast<int>(tab) == index);
}

// A panel that is off stays active, out of sight, so its lists and bindings keep up.
void TabIndexBinding::SetTabOn(std::size_t tab, bool isOn) const {
    constexpr glm::vec2 OutOfSight(-5000, 0);
    // There may be fewer buttons than panels. The image of the active tab's button turns
    // transparent, and the others turn opaque white.
    if (Image* image = tab < TabButtons.size() ? TabButtons[tab]->TargetImage() : nullptr)
        image->SetColor(Color::White().WithAlpha(isOn ? 0 : 1));

    CanvasGroup& panel = *TabRenders[tab];
    panel.Object().Rect()->SetAnchoredPosition(isOn ? glm::vec2(0) : OutOfSight);
    panel.SetAlpha(isOn ? 1 : 0);
    panel.Interactable = isOn;
    panel.BlocksRaycasts = isOn;
}

void IndexPositionBinding::Describe(Fields<IndexPositionBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("maxIndexPath", &IndexPositionBinding::MaxIndexPath)
        .Field("updateSelectedIndexPath", &IndexPositionBinding::UpdateSelectedIndexPath)
        .Field("widthItem", &IndexPositionBinding::WidthItem)
        .Field("content", &IndexPositionBinding::Content);
}

void IndexPositionBinding::Bind(BindingSet& set) {
    // A new maximum is only stored: the page is held to it at the next move. Until one arrives,
    // the maximum is 0.
    set.Value<int>(MaxIndexPath, [this](int index) { _maximumIndex = index; });
    set.Command(UpdateSelectedIndexPath, _updateIconsEvent);
    set.Value(Path, this, &IndexPositionBinding::PropertyUpdated);
}

// The offset from where the layout puts the content, unlike its position, does not shift as pages are added.
void IndexPositionBinding::OnCreated() {
    _startingPosition = Content->AnchoredPosition();
}

void IndexPositionBinding::PropertyUpdated(int index) {
    _positionIndex = index;
    MoveBy(0);
}

void IndexPositionBinding::OnEndDrag(const PointerEvent& event) {
    constexpr float ShortestMovement = 1e-5f;
    constexpr float LeastSideways = 0.3f;
    if (!event.IsDragging) return;

    // Only the latest movement counts, not the whole drag, and it is cleared for the next one. A
    // movement of (-3, 4) has length 5 and a sideways share of -0.6, which passes 0.3 and turns to
    // the next page.
    const glm::vec2 movement = std::exchange(_dragMovement, {});
    const float length = glm::length(movement);
    const float sideways = length > ShortestMovement ? movement.x / length : 0;
    if (std::abs(sideways) >= LeastSideways) MoveBy(sideways < 0 ? 1 : -1);
}

void IndexPositionBinding::MoveBy(int pages) {
    constexpr float SlideSeconds = 0.33f;
    // The width is measured at the first move and then kept; a width of zero is measured again
    // next time.
    if (_pageWidth <= 0) _pageWidth = WidthItem->Size().x;
    // On page 2 with a maximum of 2, a swipe onwards gives 3 and is held at 2, so the row slides
    // back into place.
    _positionIndex = std::min(std::max(_positionIndex + pages, 0), _maximumIndex);

    const glm::vec2 place = _startingPosition - glm::vec2(_pageWidth * static_cast<float>(_positionIndex), 0);
    // The running slide has to end first, or two tweens would pull the content to different
    // places.
    _slide.Kill();
    _slide = Tween::AnchoredMove(*Content, place, SlideSeconds).Play(*this);
    // Raised as the slide starts, and also when the page has stayed the same.
    _updateIconsEvent.Raise(int(_positionIndex));
}

} // namespace vallowyn
