#include "ui/shell/CollectionAnimationItem.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void ImageWithBubble::Describe(Fields<ImageWithBubble>& fields) {
    fields.Field("background", &ImageWithBubble::_background).Field("image", &ImageWithBubble::_image);
}

void CollectionAnimationItem::Describe(Fields<CollectionAnimationItem>& fields) {
    fields.Base<ImageWithBubble>()
        .Field("plusIcon", &CollectionAnimationItem::_plusIcon)
        .Field("button", &CollectionAnimationItem::_button)
        .Field("collectionItemCanvasGroup", &CollectionAnimationItem::_canvasGroup);
}

void CollectionAnimationItem::OnInteracted(std::function<void()> action) {
    _action = std::move(action);
    _canvasGroup->BlocksRaycasts = _action != nullptr;
}

const Scope& CollectionAnimationItem::BeginMotion() {
    _motion.Clear();
    return _motion;
}

void CollectionAnimationItem::OnCreated() {
    _button->Clicked.Subscribe(*this, [this] {
        const std::function<void()> action = _action;
        OnInteracted(nullptr);
        if (action) action();
    });
}

} // namespace vallowyn
