/*
 * Fills one list entry from a plantable's definition. Name, icon, unlock level and products are
 * written once per Set, while the unlocked flag goes on following the player's level through a
 * subscription.
 */
#include "island_view/plantables/PlantableOptionItemViewModel.h"

#include <fmt/format.h>

#include "contracts/island/IPlantableService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

void PlantableOptionItemViewModel::Describe(Fields<PlantableOptionItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("PlantableId", &PlantableOptionItemViewModel::PlantableId)
        .Property("PlantableName", &PlantableOptionItemViewModel::PlantableName)
        .Property("PlantableIcon", &PlantableOptionItemViewModel::PlantableIcon)
        .Property("UnlockLevel", &PlantableOptionItemViewModel::UnlockLevel)
        .Property("TileTypeIcon", &PlantableOptionItemViewModel::TileTypeIcon)
        .Property("IsUnlocked", &PlantableOptionItemViewModel::IsUnlocked)
        .Property("Products", &PlantableOptionItemViewModel::Products)
        .Command("AddPlantButtonClicked", &PlantableOptionItemViewModel::AddPlantButtonClicked);
}

void PlantableOptionItemViewModel::Register(ServiceContainer& services) {
    _plantables = &services.Require<IPlantableService>();
    _player = &services.Require<IContextualPlayerService>();
    _audio = services.Resolve<IAudioProducer>();
    _localization = &services.Require<ILocalizationService>();
}

void PlantableOptionItemViewModel::Set(const Data& data) {
    _definition = data.PlantableDefinition;
    _onPlantPlanted = data.OnPlantPlanted;
    // With no definition the method stops here, and the properties keep what they had.
    if (!_definition) return;

    PlantableId.Set(_definition->Id);
    PlantableName.Set(_localization->Get(_definition->Name));
    PlantableIcon.Set(_definition->Icon);
    UnlockLevel.Set(fmt::format("{}", _definition->UnlockAt));

    std::vector<GeneratorOutput> products = _plantables->GetAllProducts(_definition->Id);
    // The level subscription hangs on this handle and not on the item itself, so a later Set can
    // replace it.
    _disposable = MakeOwned<Cancellation>(*this);
    if (const auto player = _player->GetPlayer()) {
        // The unlock level itself counts: with UnlockAt at 5, level 4 stays locked and level 5 is
        // unlocked. Without a player there is no subscription, and the flag is not written.
        player->Level.Subscribe(*_disposable, [this](int level) { IsUnlocked.Set(level >= _definition->UnlockAt); });
    }
    // A resource is shown with the level from which the kind makes it.
    for (GeneratorOutput& product : products) {
        // Changes the local vector, so it has to happen before Products.Set below hands the rows
        // over.
        if (product.Reward.Type == RewardType::Resource) product.ShowGeneratorLevel = true;
    }
    Products.Set(products);
}

} // namespace vallowyn
