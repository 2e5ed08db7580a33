#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace vallowyn {

// The first object of that name in the scene, active or not. Naming one that is not there fails the test.
inline GameObject& NamedObject(const Scene& scene, std::string_view name) {
    for (GameObject* object : scene.AllObjects(Inactive::Include))
        if (object->Name() == name) return *object;
    throw std::runtime_error("No object is named " + std::string(name));
}

} // namespace vallowyn
