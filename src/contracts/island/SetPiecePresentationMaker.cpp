/*
 * Holds the one shared maker, created empty at the first call and assigned through the reference.
 */
#include "contracts/island/SetPiecePresentationMaker.h"

namespace vallowyn {

std::function<CommandPtr(const TaskDefinition& task)>& SetPiecePresentationMaker::Shared() {
    static std::function<CommandPtr(const TaskDefinition& task)> maker;
    return maker;
}

} // namespace vallowyn
