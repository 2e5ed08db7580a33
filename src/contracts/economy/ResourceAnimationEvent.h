#pragma once

#include "base/reflect/Enum.h"
#include "core/tags/Tags.h"

namespace vallowyn {

VALLOWYN_ENUM(ResourceAnimationState, Start, Stop);

// Asks the animations of a resource to play, or lets them stop. Each caller's requests are counted once.
struct ResourceAnimationEvent {
    const void* Caller = nullptr;
    const ITaggable* Resource = nullptr;
    ResourceAnimationState State = ResourceAnimationState::Start;
};

} // namespace vallowyn
