/*
 * Fills a received animal's card with its amount, picture and rarity. Set in the base class stores
 * the record and calls SetLayout, which looks the animal up through the service taken in Register,
 * so Register has to run before the first Set.
 */
#include "ui/widgets/BaseAnimalCardViewModel.h"

#include "base/text/Numbers.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/RewardDefinitions.h"

namespace vallowyn {

void BaseAnimalCardViewModel::Describe(Fields<BaseAnimalCardViewModel>& fields) {
    fields.Base<BaseCardViewModel<BaseAnimalCardViewModelData>>()
        .Property("AcquiredAmount", &BaseAnimalCardViewModel::AcquiredAmount)
        .Property("AnimalRarityIndex", &BaseAnimalCardViewModel::AnimalRarityIndex);
}

void BaseAnimalCardViewModel::Register(ServiceContainer& services) {
    _animalService = &services.Require<IAnimalService>();
}

void BaseAnimalCardViewModel::SetLayout() {
    BaseCardViewModel::SetLayout();
    _model = _animalService->GetAnimal(_data.Id).Response;
    AcquiredAmount.Set("+" + ShortestText(_data.AcquiredAmount));
    // An id that names no animal still shows how many, with no picture.
    if (!_model) return;
    SetCardIcon(_model->Definition->CardIcon);
    SetRarity();
}

void BaseAnimalCardViewModel::SetRarity() {
    // An animal with no rarity gets index 0, just like one whose rarity has Index 0.
    AnimalRarityIndex.Set(_model->Rarity ? _model->Rarity->Index : 0);
}

} // namespace vallowyn
