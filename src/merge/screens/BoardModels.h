// The records that the board screen hands to its bindings: the dragged image, and a batch of object flights.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "base/collections/OrderedMap.h"
#include "contracts/merge/GridActionResult.h"

namespace vallowyn {

// The image that follows the finger while an object is dragged. FromCoordinates is (-1, -1) when nothing is.
struct FollowCursorModel {
    GridCoordinates FromCoordinates{-1, -1};
    std::string ImagePath;
    bool IsFollowing = false;
    bool IsClone = false;

    static FollowCursorModel Empty() { return {}; }
    bool operator==(const FollowCursorModel&) const = default;
};

// One batch of flights, played one after another. The actions run once, when the last one has landed.
struct GridAnimationEvent {
    int AnimationCount = 0;
    OrderedMap<int, MergeObjectTransposition> TranspositionsByIndex;
    OrderedMap<int, std::pair<glm::vec2, glm::vec2>> PositionsByIndex;
    OrderedMap<int, std::function<void()>> OnCompleteByIndex;
};

} // namespace vallowyn
