/*
 * Draws one ability row from a record and plays its improvement when the trigger fires. A new
 * record goes through PropertyUpdated, which first undoes what the previous record or animation
 * did to the colours and then writes texts, icons and colours. Two further inputs come by path: a
 * trigger that starts the animation, and a text that replaces the current value between records.
 * Halfway through, the animation runs the callback that came with the record, and the owner can
 * answer it by sending the new text along the second path. Everything that draws a row checks its
 * handles, so a template may leave parts out.
 */
#include "animals/screens/AnimalAbilityBinding.h"

#include "core/lookup/ILocalizationService.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {

void AnimalAbilityBinding::Describe(Fields<AnimalAbilityBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("currentEfficiencyPath", &AnimalAbilityBinding::CurrentEfficiencyPath)
        .Field("playImproveAnimationPath", &AnimalAbilityBinding::PlayImproveAnimationPath)
        .Field("effectIcon", &AnimalAbilityBinding::EffectIcon)
        .Field("improveIcon", &AnimalAbilityBinding::ImproveIcon)
        .Field("containerImage", &AnimalAbilityBinding::ContainerImage)
        .Field("effectName", &AnimalAbilityBinding::EffectName)
        .Field("currentEfficiency", &AnimalAbilityBinding::CurrentEfficiency)
        .Field("nextEfficiency", &AnimalAbilityBinding::NextEfficiency)
        .Field("notCollectedEffectIconColor", &AnimalAbilityBinding::NotCollectedEffectIconColor)
        .Field("notCollectedEfficiencyFontColor", &AnimalAbilityBinding::NotCollectedEfficiencyFontColor)
        .Field("improvedEffectNameColor", &AnimalAbilityBinding::ImprovedEffectNameColor)
        .Field("improvedContainerImageColor", &AnimalAbilityBinding::ImprovedContainerImageColor);
}

// Both paths are read here, so they have to be filled in before this runs.
void AnimalAbilityBinding::Bind(BindingSet& set) {
    PropertyBinding::Bind(set);
    set.Trigger(PlayImproveAnimationPath, [this] { OnPlayImproveAnimation(); });
    set.Value(CurrentEfficiencyPath, this, &AnimalAbilityBinding::OnCurrentEfficiencyUpdated);
}

// Restoring comes first, because it stops a running animation that would otherwise go on tinting
// the labels of the new record, and because the colours set below are meant to lie on top of the
// template's look.
void AnimalAbilityBinding::PropertyUpdated(const AnimalAbilityBindingProperty& record) {
    RestoreTemplateLook();
    // Kept for OnCurrentEfficiencyUpdated, which must know later whether the animal is collected.
    _data = record;
    const auto& texts = Require<ILocalizationService>();
    const bool isCollected = record.IsAnimalCollected;
    // An improvement needs a collected animal: an improved record of an uncollected one shows
    // neither the next value nor the improve icon.
    const bool showsImprovement = isCollected && record.IsImproved;

    if (EffectName) EffectName->SetText(texts.Get(record.EffectName));
    if (CurrentEfficiency)
        CurrentEfficiency->SetText(isCollected ? record.CurrentEfficiency : texts.Get("LOC_NOT_AVAILABLE"));
    if (NextEfficiency) {
        NextEfficiency->SetText(record.NextEfficiency);
        // Switched off as objects, so that a row without a next value keeps its own value at the end.
        NextEfficiency->Object().SetActive(showsImprovement);
    }
    if (!record.EffectIcon.empty()) ShowIcon(record.EffectIcon, isCollected);
    _callback = record.AnimationCallback;
    if (ImproveIcon) ImproveIcon->Object().SetActive(showsImprovement);

    // Three outcomes: an uncollected row gets its own value colour, an improved one without
    // animation gets the final look, and the rest stay in the template's colours. An improved row
    // with animation belongs to the last group, since the animation has to start from there.
    if (!isCollected) {
        if (CurrentEfficiency) CurrentEfficiency->SetColor(NotCollectedEfficiencyFontColor);
    } else if (record.IsImproved && !record.HasAnimation) {
        // Without the animation the row shows at once how it will look once improved.
        if (EffectName) EffectName->SetColor(ImprovedEffectNameColor);
        if (CurrentEfficiency) CurrentEfficiency->SetAlpha(1);
        if (ContainerImage) ContainerImage->SetColor(ImprovedContainerImageColor);
    }
}

// The first call only records the colours, so it has to run before anything here has changed them.
// Later calls write them back. A missing graphic is recorded as white.
void AnimalAbilityBinding::RestoreTemplateLook() {
    // Stopped before colours are read or written, so that no tween overwrites the restored ones.
    _animationSequence.Kill();
    if (!_templateLook) {
        _templateLook = Look{.EffectName = EffectName ? EffectName->GetColor() : Color::White(),
                             .CurrentEfficiency = CurrentEfficiency ? CurrentEfficiency->GetColor() : Color::White(),
                             .ContainerImage = ContainerImage ? ContainerImage->GetColor() : Color::White()};
        // Nothing to write back yet, as the row still wears the look just recorded.
        return;
    }
    if (EffectName) EffectName->SetColor(_templateLook->EffectName);
    if (CurrentEfficiency) CurrentEfficiency->SetColor(_templateLook->CurrentEfficiency);
    if (ContainerImage) ContainerImage->SetColor(_templateLook->ContainerImage);
}

// The tint is worked out now and copied into the callback, so that it matches the record that
// asked for the picture. Sprite and colour change together once the picture is there, and a null
// picture leaves the icon as it was.
void AnimalAbilityBinding::ShowIcon(const std::string& key, bool isCollected) {
    const Color tint = isCollected ? Color::White() : NotCollectedEffectIconColor;
    Require<IAddressableContentResolver>().GetAssetReferenceByKey<PicturePtr>(
        key, Guard([this, tint](const PicturePtr& picture) {
            if (!picture || !EffectIcon) return;
            EffectIcon->SetSprite(picture);
            EffectIcon->SetColor(tint);
        }));
}

// The view model sends this value for uncollected animals too. Dropping it there keeps the "not
// available" text that PropertyUpdated wrote. Before the first record _data counts as uncollected,
// so early values are dropped as well, and the record brings its own text.
void AnimalAbilityBinding::OnCurrentEfficiencyUpdated(const std::string& value) {
    if (_data.IsAnimalCollected && CurrentEfficiency) CurrentEfficiency->SetText(value);
}

// The fade and both tints run together for 0.5 s, then the callback changes the value, then the
// punch takes 0.35 s, 0.85 s in all. The value thus changes only after the next one is fully
// visible.
void AnimalAbilityBinding::OnPlayImproveAnimation() {
    _animationSequence.Kill();
    // The plan dereferences all three labels. If one is missing, no animation starts and the
    // callback is not run either.
    if (!CurrentEfficiency || !NextEfficiency || !EffectName) return;
    TweenPlan sequence = Tween::Sequence();
    sequence.Append(Tween::Fade(*NextEfficiency, 1, FadeSeconds))
        .Join(Tween::Tint(*CurrentEfficiency, ImprovedEffectNameColor, FadeSeconds))
        .Join(Tween::Tint(*EffectName, ImprovedEffectNameColor, FadeSeconds))
        .AppendCallback([this] {
            if (_callback) _callback();
        })
        .Append(Tween::PunchScale(CurrentEfficiency->Object(), glm::vec3(1.1F), PunchSeconds, 4, 1));
    // Kept so that a new record, a repeated trigger or disabling the row can stop it.
    _animationSequence = sequence.Play(*this);
}

} // namespace vallowyn
