/*
 * Runs one flying icon: its picture, its single-use tap action and the scope of its current
 * motion. A new motion, like disabling the object, clears the one before.
 */
#include "ui/shell/CollectionAnimationItem.h"

#include "base/reflect/Fields.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"
#include "ui/content/AddressableContentResolver.h"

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

void CollectionAnimationItem::ShowArt(const std::string& key) {
    // Stored before the request, since the answer is checked against it. If A is asked for and
    // then B, a late picture for A finds B here and is dropped.
    _artKey = key;
    auto* content = Resolve<IAddressableContentResolver>();
    if (!content) return SetArt(GetEngine().GetContent().GetPicture(key));
    content->GetAssetReferenceByKey<PicturePtr>(key, Guard([this, key](const PicturePtr& picture) {
                                                    if (key == _artKey) SetArt(picture);
                                                }));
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
        // Copied and cleared before it runs, so a second tap cannot repeat it, and an action that
        // sets a successor does not have it wiped.
        const std::function<void()> action = _action;
        OnInteracted(nullptr);
        if (action) action();
    });
}

} // namespace vallowyn
