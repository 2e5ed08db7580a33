/*
 * Ends an owner's scope, then hands the object to the frame loop to free.
 */
#include "base/async/Owned.h"

#include "base/async/FrameLoop.h"

namespace vallowyn {

void Retire::operator()(Scope* owner) const {
    owner->EndScope();
    FrameLoop::Current().FreeAtEndOfFrame(std::shared_ptr<Scope>(owner));
}

} // namespace vallowyn
