/*
 * Holds the shared set of makers, created on first use.
 */
#include "contracts/animals/AnimalStagingMakers.h"

namespace vallowyn {

AnimalStagingMakers& AnimalStagingMakers::Shared() {
    static AnimalStagingMakers makers;
    return makers;
}

} // namespace vallowyn
