#pragma once

#include <memory>
#include <string>

#include "contracts/animals/AnimalModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class IAnimalService;

// Which animal's home an item shows.
struct AnimalHomeItemState {
    std::string AnimalId;
};

// Follows the level of one animal's home, so that the island can show the home as it stands.
class AnimalHomeItemViewModel final : public ViewModelWith<AnimalHomeItemState> {
public:
    static void Describe(Fields<AnimalHomeItemViewModel>& fields);

    IntProperty HomeLevel;

private:
    void Register(ServiceContainer& services) override;
    void Refresh() override;

    std::shared_ptr<AnimalModel> _animal;
    IAnimalService* _animalService = nullptr;
    SubscriptionGroup _homeLevel{*this};
};

// The scene element of an animal's home. The scene names the animal.
class AnimalHomeItemView final : public View<AnimalHomeItemViewModel> {
public:
    static void Describe(Fields<AnimalHomeItemView>& fields);

    std::string AnimalId;

private:
    void OnEndOfInit() override;
};

} // namespace vallowyn
