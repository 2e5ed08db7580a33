#pragma once

#include "core/staticdata/CoreDefinitions.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ILocalizationService;

// One keyword of a selected island tile: its name in the player's language, its icon and the colour of its panel.
class KeywordViewModel final : public ViewModelBase {
public:
    using Data = TagDefinition;

    static void Describe(Fields<KeywordViewModel>& fields);

    void Set(const Data& data);

    StringProperty KeywordName;
    StringProperty KeywordIcon;
    StringProperty PanelColour;

private:
    void Register(ServiceContainer& services) override;

    ILocalizationService* _localization = nullptr;
};

} // namespace vallowyn
