#pragma once

#include <functional>
#include <memory>

#include "contracts/animals/AnimalModel.h"

namespace vallowyn {

// What the card details form of an animal is opened with.
struct AnimalCardDetailsState {
    std::shared_ptr<vallowyn::AnimalModel> AnimalModel; // none closes the form at once
    std::function<void()> OpenCallback = {};
    std::function<void()> CloseCallback = {};
    std::function<void()> OnAnimalLevelUpCallback = {};
    bool InStoreView = false; // the store button then goes back instead of opening the store
};

// What the level-up form of an animal is opened with: the animal that has just levelled up.
struct AnimalCardLevelUpState {
    std::shared_ptr<vallowyn::AnimalModel> AnimalModel;
};

} // namespace vallowyn
