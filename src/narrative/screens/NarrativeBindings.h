#pragma once

#include <string>
#include <utility>

#include "contracts/progression/AvatarModel.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "ui/bindings/TargetBinding.h"
#include "ui/mvvm/ViewBinding.h"

// The bindings of the story's texts and dialogs.

namespace vallowyn {

// Runs its command when the typewriter of a text has shown the whole text, or when another component invokes it.
class TextAnimatorCompletedActionBinding final : public ViewBinding {
public:
    static void Describe(Fields<TextAnimatorCompletedActionBinding>& fields);

    void Bind(BindingSet& set) override { set.Command(Path, _actionEvent); }
    void Invoke() const { _actionEvent.Raise(); }

    Handle<Typewriter> TargetTextAnimator;

private:
    void OnCreated() override;

    Event<> _actionEvent;
};

// Shows the whole text of a typewriter at once when its trigger fires. Without a typewriter it does nothing.
class SkipTextAnimatorOnTriggerBinding final : public TriggerBinding {
public:
    static void Describe(Fields<SkipTextAnimatorOnTriggerBinding>& fields);

    Handle<Typewriter> TargetTextAnimator;

private:
    void OnTrigger() override;
};

// Places a dialog's bubble across the screen: its value is a shift, as a share of the room the parent has to spare
// on either side, and the width of the page, which `widthTarget` names (its own object without).
class DialogBubbleLayoutBinding final : public PropertyBinding<std::pair<float, float>> {
public:
    static void Describe(Fields<DialogBubbleLayoutBinding>& fields);

    Handle<RectTransform> WidthTarget;

private:
    void PropertyUpdated(const std::pair<float, float>& layout) override;
};

// Shows a speaker's portrait on an image; one who is not speaking is shown faded.
class AvatarPortraitBinding final : public TargetBinding<Image, AvatarModel> {
public:
    static void Describe(Fields<AvatarPortraitBinding>& fields);

    float ListeningAlpha = 0.55f;

private:
    void Show(Image& image, const AvatarModel& avatar) override;

    std::string _key; // of the portrait last asked for, so that a late arrival of an earlier one is dropped
};

} // namespace vallowyn
