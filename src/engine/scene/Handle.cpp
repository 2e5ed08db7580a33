#include "engine/scene/Handle.h"

#include <stdexcept>

namespace vallowyn {

SceneEntity::SceneEntity() {
    static std::uint64_t lastId = 0;
    _instanceId = ++lastId;
}

SceneEntity::~SceneEntity() {
    MarkDestroyed();
}

void ThrowMissingObject() {
    throw std::runtime_error("The scene object was never set or has been destroyed");
}

} // namespace vallowyn
