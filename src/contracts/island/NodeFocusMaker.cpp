/*
 * Holds the one shared maker, empty until a caller assigns through the reference.
 */
#include "contracts/island/NodeFocusMaker.h"

namespace vallowyn {

NodeFocusMaker::Make& NodeFocusMaker::Shared() {
    static Make maker;
    return maker;
}

} // namespace vallowyn
