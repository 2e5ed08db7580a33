/*
 * Holds the single instance that whoever fills PhaseUpdate and whoever calls it share.
 */
#include "contracts/narrative/NarrativeStagingSteps.h"

namespace vallowyn {

NarrativeStagingSteps& NarrativeStagingSteps::Shared() {
    static NarrativeStagingSteps steps;
    return steps;
}

} // namespace vallowyn
