/*
 * Elements turn their authored or bound values into tooltip requests here. GenericTooltipBinding
 * copies view model values into the ShowTooltip on the same object, ShowTooltipLocalized fills its
 * texts at creation, and Show later packs what the fields hold into one message. Nothing here
 * holds a bubble or knows whether one is open; that state lives with the system that hears the
 * messages.
 */
#include "ui/shell/TooltipRequests.h"

#include "base/reactive/MessageBroker.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void ShowTooltip::Describe(Fields<ShowTooltip>& fields) {
    fields.Field("offset", &ShowTooltip::Offset)
        .Field("type", &ShowTooltip::Type)
        .Field("source", &ShowTooltip::Source)
        .Field("titleKey", &ShowTooltip::TitleKey)
        .Field("descriptionKey", &ShowTooltip::DescriptionKey)
        .Field("tooltipTypeDataKey", &ShowTooltip::TooltipTypeDataKey)
        .Field("tooltipButtonTextKey", &ShowTooltip::TooltipButtonTextKey)
        .Field("tooltipButtonId", &ShowTooltip::TooltipButtonId)
        .Command("Show", &ShowTooltip::Show)
        .Command("Hide", &ShowTooltip::Hide);
}

// The fields are read at the moment of the call, so a value bound afterwards shows in the next
// request, not in a bubble that is already open.
void ShowTooltip::Show() const {
    MessageBroker::Default().Publish(ShowTooltipRequest{.Target = _target,
                                                        .Source = Source,
                                                        .Type = Type,
                                                        .Title = TitleKey,
                                                        .Description = DescriptionKey,
                                                        .TooltipTypeData = TooltipTypeDataKey,
                                                        .Offset = Offset,
                                                        .TooltipButtonText = TooltipButtonTextKey,
                                                        .ButtonId = TooltipButtonId});
}

void ShowTooltip::Hide() const {
    // The message names no sender, so this closes the open bubble even when another element asked
    // for it.
    MessageBroker::Default().Publish(CloseTooltipsRequest{});
}

void ShowTooltipLocalized::Describe(Fields<ShowTooltipLocalized>& fields) {
    fields.Base<ShowTooltip>()
        .Field("titleLocalizationKey", &ShowTooltipLocalized::TitleLocalizationKey)
        .Field("descriptionLocalizationKey", &ShowTooltipLocalized::DescriptionLocalizationKey);
}

void ShowTooltipLocalized::OnCreated() {
    // The base has to run, as it records the target; a request without one is placed by its offset
    // alone.
    ShowTooltip::OnCreated();
    // Translated text replaces whatever titleKey and descriptionKey held. Without the service both
    // keep those values.
    if (const auto* texts = ServiceLocator::Get<ILocalizationService>()) {
        TitleKey = texts->Get(TitleLocalizationKey);
        DescriptionKey = texts->Get(DescriptionLocalizationKey);
    }
}

void GenericTooltipBinding::Describe(Fields<GenericTooltipBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("descriptionPath", &GenericTooltipBinding::DescriptionPath)
        .Field("tooltipTypePath", &GenericTooltipBinding::TooltipTypePath)
        .Field("tooltipTypeDataPath", &GenericTooltipBinding::TooltipTypeDataPath)
        .Field("tooltipButtonTextDataPath", &GenericTooltipBinding::TooltipButtonTextDataPath)
        .Field("tooltipButtonIdDataPath", &GenericTooltipBinding::TooltipButtonIdDataPath);
}

void GenericTooltipBinding::OnCreated() {
    _showToolTip = Object().GetComponent<ShowTooltip>();
}

// Only a value that arrives while the ShowTooltip is there is written.
void GenericTooltipBinding::Bind(BindingSet& set) {
    constexpr BindingOptions AsWritten{.IgnoresMasterPaths = true};
    // Makes a setter for one string field, chosen by a pointer to member. The handle is tested at
    // each call, not when the binding is made.
    const auto into = [this](std::string ShowTooltip::* field) {
        return [this, field](const std::string& text) {
            if (_showToolTip) (*_showToolTip).*field = text;
        };
    };
    set.Value<std::string>(Path, into(&ShowTooltip::TitleKey));
    set.Value<std::string>(DescriptionPath, into(&ShowTooltip::DescriptionKey), AsWritten);
    // The type is an enum, so it cannot go through the string setter and tests the handle itself.
    set.Value<TooltipType>(
        TooltipTypePath,
        [this](TooltipType type) {
            if (_showToolTip) _showToolTip->Type = type;
        },
        AsWritten);
    set.Value<std::string>(TooltipTypeDataPath, into(&ShowTooltip::TooltipTypeDataKey), AsWritten);
    set.Value<std::string>(TooltipButtonTextDataPath, into(&ShowTooltip::TooltipButtonTextKey), AsWritten);
    set.Value<std::string>(TooltipButtonIdDataPath, into(&ShowTooltip::TooltipButtonId), AsWritten);
}

} // namespace vallowyn
