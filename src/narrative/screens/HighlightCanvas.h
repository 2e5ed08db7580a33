#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/input/PointerHandlers.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// What a tap on the overlay does besides closing it: press the highlighted element for the player, say.
struct HighlightCanvasState {
    std::function<void()> ClickCallback; // empty when a tap only closes the overlay
};

// The overlay with which a tutorial step points at one thing on the screen. A tap on it runs its callback, reports
// "TappedHighlight", which the step's exit usually waits for, and closes it.
class HighlightCanvasViewModel final : public UiViewModelWith<HighlightCanvasState> {
public:
    using State = HighlightCanvasState;

    static void Describe(Fields<HighlightCanvasViewModel>& fields);

private:
    void IsClosing() override;
};

// The overlay's view, a child of what it highlights and stretched over it. Over an element of the interface it repeats
// that element's picture, unless the picture is one of those excluded; over an object of the island it becomes a
// small canvas in the world.
class HighlightCanvasView final : public View<HighlightCanvasViewModel> {
public:
    static constexpr int WorldSpaceDefaultWidth = 200;
    static constexpr int WorldSpaceDefaultHeight = 200;

    static void Describe(Fields<HighlightCanvasView>& fields);

private:
    void OnVisibilityChanged(bool isVisible) override;
    void FitToParent();

    Handle<Canvas> _canvas;
    Handle<Image> _targetImage;
    std::vector<std::string> _exclusionList;
};

// Takes the drags and scrolls that begin on the overlay, so that a list beneath it does not scroll.
class HighlightCanvasScrollBlock final : public Component, public IDragHandler, public IScrollHandler {
public:
    static void Describe(Fields<HighlightCanvasScrollBlock>&) {}
};

} // namespace vallowyn
