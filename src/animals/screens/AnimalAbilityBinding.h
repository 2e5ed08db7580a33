#pragma once

#include <functional>
#include <optional>
#include <string>

#include "animals/screens/AnimalAbilityViewModels.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/motion/Tween.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// Draws one ability row and plays its improvement: the next value fades in, the row takes the improved colour, and
// the current value turns into the next one with a small punch.
class AnimalAbilityBinding final : public PropertyBinding<AnimalAbilityBindingProperty> {
public:
    static constexpr float FadeSeconds = 0.5F;
    static constexpr float PunchSeconds = 0.35F;

    static void Describe(Fields<AnimalAbilityBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string CurrentEfficiencyPath;
    std::string PlayImproveAnimationPath;
    Handle<Image> EffectIcon;
    Handle<Image> ImproveIcon;
    Handle<Image> ContainerImage;
    Handle<Label> EffectName;
    Handle<Label> CurrentEfficiency;
    Handle<Label> NextEfficiency;
    Color NotCollectedEffectIconColor = Color::White();
    Color NotCollectedEfficiencyFontColor = Color::White();
    Color ImprovedEffectNameColor = Color::White();
    Color ImprovedContainerImageColor = Color::White();

private:
    void OnDisabled() override { _animationSequence.Kill(); }
    void PropertyUpdated(const AnimalAbilityBindingProperty& record) override;
    void OnCurrentEfficiencyUpdated(const std::string& value);
    void OnPlayImproveAnimation();
    void ShowIcon(const std::string& key, bool isCollected);
    // A list hands its rows from one record to the next, so each record starts from the template's own look.
    void RestoreTemplateLook();

    struct Look {
        Color EffectName = Color::White();
        Color CurrentEfficiency = Color::White();
        Color ContainerImage = Color::White();
    };

    AnimalAbilityBindingProperty _data;
    std::optional<Look> _templateLook;
    Tween _animationSequence;
    std::function<void()> _callback;
};

} // namespace vallowyn
