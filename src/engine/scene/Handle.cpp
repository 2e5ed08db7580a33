/*
 * Numbers scene entities, empties their handles when they end, and throws the errors for objects
 * and components that are missing.
 */
#include "engine/scene/Handle.h"

#include <stdexcept>

#include "base/reflect/ValueRef.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

SceneEntity::SceneEntity() {
    // Counting starts at 1, so 0 is no entity's id.
    static std::uint64_t lastId = 0;
    _instanceId = ++lastId;
}

SceneEntity::~SceneEntity() {
    MarkDestroyed();
}

void ThrowMissingObject() {
    throw std::runtime_error("The scene object was never set or has been destroyed");
}

void ThrowMissingComponent(const GameObject& object, const std::type_info& type) {
    throw ValueError(object.Name() + " has no " + TypeInfo{.Id = &type}.Name() + ".");
}

} // namespace vallowyn
