#pragma once

#include <functional>
#include <string>

#include "base/reflect/Enum.h"
#include "engine/canvas/RectTransform.h"
#include "ui/mvvm/ViewBinding.h"

// How an element of any screen asks for a tooltip. The tooltip system hears these on the message broker.

namespace vallowyn {

// Each kind has a settings asset, "TooltipSettings/" + its name + "TooltipSettings".
VALLOWYN_ENUM(TooltipType, Generic, TileType, MergeObjectKnown, MergeObjectUnknown, MergeObjectSourceGacha,
              MergeObjectSourceAnimal, MergeObjectSourcePlantable, MergeObjectSourceSpawner, SpawnerRewardItem,
              RealTreeBadge);

// Which bubble: a plain one, or one with a button.
VALLOWYN_ENUM(TooltipTemplateSource, Generic, WithButton);

// Opens a bubble over an element, and closes whichever was open. The texts are localisation keys.
struct ShowTooltipRequest {
    Handle<RectTransform> Target;
    TooltipTemplateSource Source = TooltipTemplateSource::Generic;
    TooltipType Type = TooltipType::Generic;
    std::string Title;
    std::string Description;
    std::string TooltipTypeData; // such as the id of what it tells of
    glm::vec2 Offset{0};         // in canvas units
    std::string TooltipButtonText;
    std::string ButtonId;
};

struct CloseTooltipsRequest {};

// What the button of a bubble does whose request names this id. A later one for the same id replaces it.
struct TooltipButtonActionMap {
    std::function<void()> TooltipButtonAction;
    std::string TooltipButtonId;
};

// Forgets every button action.
struct ClearTooltipButtonMap {};

// Makes the element that it is on ask for a tooltip. Wire its commands to the element's events:
//
//     <Well with="Button" onClick="Show"><ShowTooltip titleKey="LOC_TULIP" descriptionKey="LOC_TULIP_INFO"/></Well>
class ShowTooltip : public Component {
public:
    static void Describe(Fields<ShowTooltip>& fields);

    void Show() const;
    void Hide() const;

    glm::vec2 Offset{0};
    TooltipType Type = TooltipType::Generic;
    TooltipTemplateSource Source = TooltipTemplateSource::Generic;
    std::string TitleKey;
    std::string DescriptionKey;
    std::string TooltipTypeDataKey;
    std::string TooltipButtonTextKey;
    std::string TooltipButtonId;

protected:
    void OnCreated() override { _target = Object().Rect(); }

private:
    Handle<RectTransform> _target;
};

// The same with texts that are translated once, when it is made, for a bubble that shows them as they are.
class ShowTooltipLocalized final : public ShowTooltip {
public:
    static void Describe(Fields<ShowTooltipLocalized>& fields);

    std::string TitleLocalizationKey;
    std::string DescriptionLocalizationKey;

private:
    void OnCreated() override;
};

// Fills the ShowTooltip of its object from the view model. Its own path gives the title and takes the master paths
// above it; the other paths are taken as they are written, and the last four may be left empty.
class GenericTooltipBinding final : public ViewBinding {
public:
    static void Describe(Fields<GenericTooltipBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string DescriptionPath;
    std::string TooltipTypePath;
    std::string TooltipTypeDataPath;
    std::string TooltipButtonTextDataPath;
    std::string TooltipButtonIdDataPath;

private:
    void OnCreated() override;

    Handle<ShowTooltip> _showToolTip;
};

} // namespace vallowyn
