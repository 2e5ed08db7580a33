#pragma once

#include <functional>
#include <optional>
#include <string>

#include "contracts/animals/AnimalAbility.h"
#include "contracts/animals/AnimalEnums.h"
#include "ui/mvvm/View.h"
#include "ui/shell/TooltipRequests.h"

namespace vallowyn {

// What one ability row shows.
struct AnimalAbilityBindingProperty {
    std::string EffectIcon;
    std::string EffectName; // a text key
    std::string CurrentEfficiency;
    std::string NextEfficiency;
    bool IsImproved = false;
    bool ShowNext = false;
    bool HasAnimation = false;
    bool IsAnimalCollected = false;
    std::function<void()> AnimationCallback; // run by the improve animation when the value changes over
};

// One row of an animal's abilities on its card and on its level-up: the effect, its value now, and, when it grows,
// the value to come, which the level-up turns into the new one with a short animation.
class AnimalAbilityViewModel final : public UiViewModel {
public:
    struct Data {
        std::optional<AnimalAbility> Current; // none when the ability is new at the compared level
        std::optional<AnimalAbility> Next;
        bool ShowNext = false;
        bool ShowImproveAnimation = false;
        bool DisplayEfficiencyOffset = false; // the next value shows the increase
        AnimalAvailability AnimalAvailability = AnimalAvailability::Unavailable;
        // Shown as it is, in place of the abilities, when it names an effect.
        AnimalAbilityBindingProperty CustomAnimalAbilityBindingProperty;
    };

    static constexpr double ImproveAnimationDelaySeconds = 0.75;

    static void Describe(Fields<AnimalAbilityViewModel>& fields);

    void Set(const Data& data);
    void HandleTextChange();

    static std::string GetEfficiencyValueString(const std::optional<AnimalAbility>& ability);
    static std::string GetNextEfficiencyValueString(const std::optional<AnimalAbility>& current,
                                                    const std::optional<AnimalAbility>& next);

    ViewProperty<AnimalAbilityBindingProperty> BindingProperty;
    StringProperty CurrentEfficiency;
    Trigger PlayImproveAnimation;

private:
    void SetBindingProperty(const Data& data);
    void TriggerAnimation(const Data& data);

    std::optional<Data> _data;
};

// A small item of the strip of what an animal's next level brings: an icon, a value and a tooltip.
class AnimalAbilityItemViewModel final : public ViewModelBase {
public:
    struct Data {
        std::string Icon;
        std::string Efficiency;
        bool CanLevelUp = false;
        bool IsImproved = false; // the next level brings it or makes it stronger
        std::string TooltipTitle;
        std::string TooltipDescription;
        vallowyn::TooltipType TooltipType = vallowyn::TooltipType::Generic;
        std::string TooltipTypeData;
    };

    static void Describe(Fields<AnimalAbilityItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty Icon;
    StringProperty Efficiency;
    BoolProperty HasTooltip;
    BoolProperty CanLevelUp;
    BoolProperty IsImproved;
    StringProperty TooltipTitle;
    StringProperty TooltipDescription;
    ViewProperty<vallowyn::TooltipType> TooltipType;
    StringProperty TooltipTypeData;
};

} // namespace vallowyn
