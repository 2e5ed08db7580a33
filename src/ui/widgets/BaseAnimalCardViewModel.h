#pragma once

#include <memory>

#include "ui/widgets/BaseCardViewModel.h"

namespace vallowyn {

class IAnimalService;
struct AnimalModel;

struct BaseAnimalCardViewModelData : BaseCardViewModelData {
    double AcquiredAmount = 0; // how many cards of the animal were received
};

// Cards of an animal that the player has just received, among the other reward cards: the animal's card picture on
// its rarity, and how many.
class BaseAnimalCardViewModel final : public BaseCardViewModel<BaseAnimalCardViewModelData> {
public:
    static void Describe(Fields<BaseAnimalCardViewModel>& fields);

    StringProperty AcquiredAmount;
    IntProperty AnimalRarityIndex;

private:
    void Register(ServiceContainer& services) override;
    void SetLayout() override;
    void SetRarity();

    IAnimalService* _animalService = nullptr;
    std::shared_ptr<AnimalModel> _model;
};

} // namespace vallowyn
