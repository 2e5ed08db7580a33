/*
 * Answers a tap on the highlight overlay and fits the overlay to what it lies on. Closing runs the
 * callback and then reports the tag. Becoming visible looks at the parent: one with a rectangle
 * lends its sprite, and one without turns the canvas into a world-space one.
 */
#include "narrative/screens/HighlightCanvas.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "engine/canvas/RectTransform.h"

namespace vallowyn {

void HighlightCanvasViewModel::Describe(Fields<HighlightCanvasViewModel>& fields) {
    fields.Base<UiViewModel>();
}

void HighlightCanvasViewModel::IsClosing() {
    // The callback runs before the report, so whoever reacts to the tag finds its work already
    // begun.
    if (const auto& callback = CurrentState().ClickCallback) callback();
    MessageBroker::Default().Publish(TagsReported(TagEvent::TappedHighlight));
}

void HighlightCanvasView::Describe(Fields<HighlightCanvasView>& fields) {
    fields.Base<ViewBase>()
        .Field("canvas", &HighlightCanvasView::_canvas)
        .Field("targetImage", &HighlightCanvasView::_targetImage)
        .Field("exclusionList", &HighlightCanvasView::_exclusionList);
}

// This runs as the overlay is made, before whoever made it stretches it over its parent.
void HighlightCanvasView::OnVisibilityChanged(bool isVisible) {
    if (isVisible) FitToParent();
}

void HighlightCanvasView::FitToParent() {
    // Falls back on the canvas of this same object when the field was left unset.
    if (!_canvas) _canvas = Object().GetComponent<Canvas>();
    GameObject* parent = Object().Parent();
    if (!parent) return;

    if (parent->Rect()) {
        const Image* image = parent->GetComponent<Image>();
        if (!image || !image->GetSprite() || !_targetImage) return;
        // An excluded sprite, like a missing one, leaves the target image with the picture it had.
        if (std::ranges::find(_exclusionList, image->GetSprite().Name) != _exclusionList.end()) return;
        _targetImage->SetSprite(image->GetSprite());
        return;
    }

    if (_canvas) _canvas->SetWorldSpace(true);
    if (RectTransform* rect = Object().Rect()) rect->SetSize({WorldSpaceDefaultWidth, WorldSpaceDefaultHeight});
    const glm::vec3 position = Object().LocalPosition();
    // Only the depth is cleared; x and y stay as they were placed.
    Object().SetLocalPosition({position.x, position.y, 0});
    Object().SetLocalScale({1, 1, 1});
    // glm takes w first, so this is the identity rotation.
    Object().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Object().SetLayer(DefaultLayer);
}

} // namespace vallowyn
