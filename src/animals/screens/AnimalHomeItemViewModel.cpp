#include "animals/screens/AnimalHomeItemViewModel.h"

#include "contracts/animals/IAnimalService.h"

namespace vallowyn {

void AnimalHomeItemViewModel::Describe(Fields<AnimalHomeItemViewModel>& fields) {
    fields.Base<ViewModelBase>().Property("HomeLevel", &AnimalHomeItemViewModel::HomeLevel);
}

// Absent where the island is shown without the game, as in the pictures of its art: the home then stays bare.
void AnimalHomeItemViewModel::Register(ServiceContainer& services) {
    _animalService = services.Resolve<IAnimalService>();
}

void AnimalHomeItemViewModel::Refresh() {
    const std::string& animalId = CurrentState().AnimalId;
    if (animalId.empty() || !_animalService) return;
    const auto animal = _animalService->GetAnimal(animalId);
    if (animal.HasError()) return;
    _animal = animal.Response;
    _homeLevel.Clear();
    _animal->AnimalHomeLevel.Subscribe(_homeLevel, [this](int level) { HomeLevel.Set(level); });
}

void AnimalHomeItemView::Describe(Fields<AnimalHomeItemView>& fields) {
    fields.Base<ViewBase>().Field("animalId", &AnimalHomeItemView::AnimalId);
}

void AnimalHomeItemView::OnEndOfInit() {
    SetRawState(AnimalHomeItemState{.AnimalId = AnimalId});
    NotifyAboutChanges();
}

} // namespace vallowyn
