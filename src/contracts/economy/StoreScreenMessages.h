#pragma once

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

} // namespace vallowyn
