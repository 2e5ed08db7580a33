#pragma once

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

namespace vallowyn {

// A point or vector within a thousandth of the one expected, for results that go through a transform.
MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

} // namespace vallowyn
