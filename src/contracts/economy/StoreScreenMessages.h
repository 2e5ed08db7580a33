#pragma once

#include <functional>
#include <memory>

#include "contracts/economy/StoreDefinitions.h"

namespace vallowyn {

// The state of the store form: the section that it opens at.
struct StoreFormState {
    StoreCategoryID ScrollToCategory = StoreCategoryID::SC_Default;
};

// Asks the open store to show a section.
struct ScrollToStoreCategoryEvent {
    StoreCategoryID StoreCategoryID = StoreCategoryID::SC_Default;
};

// The store has made new offers, so the sections look at their new-item markers again.
struct NewItemGeneratedInStoreEvent {};

struct ResourceModel;

// What the resource top-up is opened with: the currency whose packs it sells.
struct ResourceTopUpState {
    std::shared_ptr<ResourceModel> Model; // the resource to top up
};

// The state of the form that trades gems for the animal coins that the player is missing, one for one.
struct CreatureCoinTopUpState {
    int CreatureCoinsNeeded = 0;
    std::function<void()> OnPurchaseCallback = {}; // after a successful exchange
};

} // namespace vallowyn
