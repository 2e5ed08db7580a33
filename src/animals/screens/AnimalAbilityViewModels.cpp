/*
 * Turns an ability at two levels into the texts and flags of one row, and fills the small items of
 * the level-up strip. AnimalAbilityViewModel::Set stores the data, publishes the record and then,
 * for an improved row that wants it, fires the animation trigger after a delay. The record carries
 * a callback to HandleTextChange, through which the view asks for the new value in the middle of
 * the animation. That step reads the stored data, so it depends on the latest Set.
 */
#include "animals/screens/AnimalAbilityViewModels.h"

#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/text/Format.h"

namespace vallowyn {
namespace {

// True only when ability, definition and format are all there, so callers may dereference both
// after it.
bool HasFormat(const std::optional<AnimalAbility>& ability) {
    return ability && ability->Definition && !ability->Definition->EffectValueFormat.empty();
}

// A format that shows a percentage is given the share as a number of hundredths. The value is rounded to a
// ten-thousandth first, so that a gain such as 0.15 - 0.1 reads 5 and not 5.0000005.
std::string Formatted(const std::string& format, float value) {
    const bool isPercentage = format.find('%') != std::string::npos;
    // Widened to double before the multiplication, so that scaling adds no float error of its own.
    // A share of 0.1234567 becomes 12.34567 and is rounded to 12.3457 below.
    const double shown = isPercentage ? static_cast<double>(value) * 100 : static_cast<double>(value);
    return Format(format, std::round(shown * 10000) / 10000);
}

} // namespace

void AnimalAbilityViewModel::Describe(Fields<AnimalAbilityViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("BindingProperty", &AnimalAbilityViewModel::BindingProperty)
        .Property("CurrentEfficiency", &AnimalAbilityViewModel::CurrentEfficiency)
        .Trigger("PlayImproveAnimation", &AnimalAbilityViewModel::PlayImproveAnimation);
}

// An ability that is absent or has no format reads as a plain "0".
std::string AnimalAbilityViewModel::GetEfficiencyValueString(const std::optional<AnimalAbility>& ability) {
    if (!HasFormat(ability)) return "0";
    return Formatted(ability->Definition->EffectValueFormat, ability->Effectiveness);
}

// Gives the gain, written in the current ability's format: with a percentage format, 0.2 now and
// 0.3 next give 10. Without a usable current ability there is nothing to subtract from, so the
// whole next value is shown.
std::string AnimalAbilityViewModel::GetNextEfficiencyValueString(const std::optional<AnimalAbility>& current,
                                                                 const std::optional<AnimalAbility>& next) {
    if (!HasFormat(current)) return GetEfficiencyValueString(next);
    const float increase = (next ? next->Effectiveness : 0) - current->Effectiveness;
    return Formatted(current->Definition->EffectValueFormat, increase);
}

// The order matters: HandleTextChange reads _data, and TriggerAnimation reads the IsImproved flag
// that SetBindingProperty has just published.
void AnimalAbilityViewModel::Set(const Data& data) {
    _data = data;
    SetBindingProperty(data);
    TriggerAnimation(data);
}

void AnimalAbilityViewModel::SetBindingProperty(const Data& data) {
    // A custom record counts only when it names an effect. With an empty name the record is built
    // from the two abilities.
    const bool isBuilt = data.CustomAnimalAbilityBindingProperty.EffectName.empty();
    AnimalAbilityBindingProperty record = data.CustomAnimalAbilityBindingProperty;
    if (isBuilt) {
        // Name and icon come from the next ability, so that one that is new at the compared level,
        // with no current side, still has both.
        const auto& definition = data.Next && data.Next->Definition ? data.Next->Definition : nullptr;
        record = {.EffectIcon = definition ? definition->EffectIcon : "",
                  .EffectName = definition ? definition->EffectName : "",
                  .CurrentEfficiency = GetEfficiencyValueString(data.Current),
                  .NextEfficiency = data.DisplayEfficiencyOffset ? GetNextEfficiencyValueString(data.Current, data.Next)
                                                                 : GetEfficiencyValueString(data.Next),
                  .IsImproved = false,
                  .ShowNext = data.ShowNext,
                  .HasAnimation = data.ShowImproveAnimation,
                  .IsAnimalCollected = data.AnimalAvailability == AnimalAvailability::Collected,
                  .AnimationCallback = Guard([this] { HandleTextChange(); })};
    }
    // This applies to custom records as well. Going from 0.1 to 0.15 is an improvement if ShowNext
    // is set, while 0.1 to 0.1 is not. An ability with only a next side is improved whatever
    // ShowNext says, and with no next side the flag stays as the record had it.
    if (data.Current && data.Next) {
        record.IsImproved = data.ShowNext && data.Current->Effectiveness < data.Next->Effectiveness;
    } else if (data.Next) {
        record.IsImproved = true; // new at the compared level
    }
    // Read from the record before the next line moves it away. For a built record this is the same
    // text as its CurrentEfficiency.
    CurrentEfficiency.Set(isBuilt ? GetEfficiencyValueString(data.Current) : record.CurrentEfficiency);
    BindingProperty.Set(std::move(record), true);
}

// The decision uses the published flag rather than the input, so it covers custom records too. The
// trigger fires 0.75 s after Set, when the row already shows its record.
void AnimalAbilityViewModel::TriggerAnimation(const Data& data) {
    if (!BindingProperty.Value().IsImproved || !data.ShowImproveAnimation) return;
    After(*this, ImproveAnimationDelaySeconds, [this] { PlayImproveAnimation.Set(); });
}

// Shows the full next value even if the row displayed the gain: with 0.1 now and 0.15 next in a
// percentage format, the next label reads 5 and the current one ends at 15. The new text reaches
// the view through the CurrentEfficiency property, without a new record.
void AnimalAbilityViewModel::HandleTextChange() {
    CurrentEfficiency.Set(_data ? GetEfficiencyValueString(_data->Next) : std::string());
}

void AnimalAbilityItemViewModel::Describe(Fields<AnimalAbilityItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Icon", &AnimalAbilityItemViewModel::Icon)
        .Property("Efficiency", &AnimalAbilityItemViewModel::Efficiency)
        .Property("HasTooltip", &AnimalAbilityItemViewModel::HasTooltip)
        .Property("CanLevelUp", &AnimalAbilityItemViewModel::CanLevelUp)
        .Property("IsImproved", &AnimalAbilityItemViewModel::IsImproved)
        .Property("TooltipTitle", &AnimalAbilityItemViewModel::TooltipTitle)
        .Property("TooltipDescription", &AnimalAbilityItemViewModel::TooltipDescription)
        .Property("TooltipType", &AnimalAbilityItemViewModel::TooltipType)
        .Property("TooltipTypeData", &AnimalAbilityItemViewModel::TooltipTypeData);
}

void AnimalAbilityItemViewModel::Set(const Data& data) {
    Icon.Set(data.Icon);
    Efficiency.Set(data.Efficiency);
    CanLevelUp.Set(data.CanLevelUp);
    IsImproved.Set(data.IsImproved);
    TooltipTitle.Set(data.TooltipTitle);
    TooltipDescription.Set(data.TooltipDescription);
    TooltipType.Set(data.TooltipType);
    TooltipTypeData.Set(data.TooltipTypeData);
    // The title alone decides; a description without one shows no tooltip. Set last, so the
    // tooltip's contents are in place when this flag changes.
    HasTooltip.Set(!data.TooltipTitle.empty());
}

} // namespace vallowyn
