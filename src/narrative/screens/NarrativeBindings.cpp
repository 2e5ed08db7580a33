/*
 * Connects the parts of a dialog's view: the text animator, the bubble and the portrait. One
 * binding runs its command when the animator has shown its text, and another skips the animation
 * on a trigger. The remaining two place the bubble from a pair of numbers and show an avatar whose
 * picture may arrive later.
 */
#include "narrative/screens/NarrativeBindings.h"

#include <algorithm>

#include "core/services/ServiceContainer.h"
#include "engine/canvas/RectTransform.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {

void TextAnimatorCompletedActionBinding::Describe(Fields<TextAnimatorCompletedActionBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("targetTextAnimator", &TextAnimatorCompletedActionBinding::TargetTextAnimator)
        .Command("Invoke", &TextAnimatorCompletedActionBinding::Invoke);
}

void TextAnimatorCompletedActionBinding::OnCreated() {
    if (TargetTextAnimator) TargetTextAnimator->TextShown.Subscribe(*this, [this] { Invoke(); });
}

void SkipTextAnimatorOnTriggerBinding::Describe(Fields<SkipTextAnimatorOnTriggerBinding>& fields) {
    fields.Base<ViewBinding>().Field("targetTextAnimator", &SkipTextAnimatorOnTriggerBinding::TargetTextAnimator);
}

void SkipTextAnimatorOnTriggerBinding::OnTrigger() {
    if (TargetTextAnimator) TargetTextAnimator->Skip();
}

void DialogBubbleLayoutBinding::Describe(Fields<DialogBubbleLayoutBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("widthTarget", &DialogBubbleLayoutBinding::WidthTarget);
}

void DialogBubbleLayoutBinding::PropertyUpdated(const std::pair<float, float>& layout) {
    RectTransform& rect = Own<RectTransform>();
    const auto [shift, width] = layout;
    RectTransform& page = WidthTarget ? *WidthTarget : rect;
    // A width of zero or less keeps the width that the layout gave.
    if (width > 0) page.SetWidth(Length::Of(width));
    const GameObject* parent = Object().Parent();
    // Read after the width is set, since that can change the room left. With a parent of 800 and a
    // bubble of 500 the spare is 300, so a shift of 1 moves it by 150 and -1 by -150. A bubble
    // wider than its parent has no spare and sits at 0.
    const float spare = parent && parent->Rect() ? std::max(0.0f, parent->Rect()->Size().x - rect.Size().x) : 0;
    rect.SetAnchoredPosition({spare * 0.5f * shift, rect.AnchoredPosition().y});
}

void AvatarPortraitBinding::Describe(Fields<AvatarPortraitBinding>& fields) {
    fields.Base<TargetBinding>().Field("listeningAlpha", &AvatarPortraitBinding::ListeningAlpha);
}

// The portrait comes through the content resolver, which the dialog asks to let it go when the conversation closes.
void AvatarPortraitBinding::Show(Image& image, const AvatarModel& avatar) {
    _key = avatar.AvatarIconPath;
    image.SetAlpha(avatar.IsActiveSpeaker ? 1.0f : ListeningAlpha);
    // The key is already replaced by the empty one, so a picture still on its way for the previous
    // avatar is dropped.
    if (_key.empty()) return;
    const auto arrive = [this, key = _key](const PicturePtr& picture) {
        // Pictures may arrive out of order. If avatar B is shown while A's picture is loading, A's
        // key no longer matches and B's picture is not overwritten.
        if (key == _key && Target) Target->SetSprite(picture);
    };
    Require<IAddressableContentResolver>().GetAssetReferenceByKey<PicturePtr>(_key, Guard(arrive));
}

} // namespace vallowyn
