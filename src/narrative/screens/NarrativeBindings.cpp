#include "narrative/screens/NarrativeBindings.h"

#include <algorithm>

#include "core/services/ServiceContainer.h"
#include "engine/canvas/RectTransform.h"
#include "ui/shell/ResourceLoader.h"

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
    if (width > 0) page.SetWidth(Length::Of(width));
    const GameObject* parent = Object().Parent();
    const float spare = parent && parent->Rect() ? std::max(0.0f, parent->Rect()->Size().x - rect.Size().x) : 0;
    rect.SetAnchoredPosition({spare * 0.5f * shift, rect.AnchoredPosition().y});
}

void AvatarPortraitBinding::Describe(Fields<AvatarPortraitBinding>& fields) {
    fields.Base<TargetBinding>().Field("listeningAlpha", &AvatarPortraitBinding::ListeningAlpha);
}

void AvatarPortraitBinding::Show(Image& image, const AvatarModel& avatar) {
    if (avatar.AvatarIconPath.empty()) return;
    if (auto* loader = Resolve<ResourceLoader>()) image.SetSprite(loader->GetSprite(avatar.AvatarIconPath));
    image.SetAlpha(avatar.IsActiveSpeaker ? 1.0f : ListeningAlpha);
}

} // namespace vallowyn
