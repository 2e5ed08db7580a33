/*
 * Fills a keyword from its tag definition: the name is a key and goes through localization, while
 * the icon and the colour are passed on as the definition states them. Set uses the service that
 * Register stores, so Register has to run first.
 */
#include "ui/widgets/KeywordViewModel.h"

#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

void KeywordViewModel::Describe(Fields<KeywordViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("KeywordName", &KeywordViewModel::KeywordName)
        .Property("KeywordIcon", &KeywordViewModel::KeywordIcon)
        .Property("PanelColour", &KeywordViewModel::PanelColour);
}

void KeywordViewModel::Register(ServiceContainer& services) {
    _localization = &services.Require<ILocalizationService>();
}

void KeywordViewModel::Set(const Data& data) {
    KeywordName.Set(_localization->Get(data.Name));
    KeywordIcon.Set(data.Icon);
    PanelColour.Set(data.ColourHex);
}

} // namespace vallowyn
