#pragma once

#include <string>
#include <utility>

#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

// Adds the tags of paths and lists, and the attributes `view`, `items` and `masterPath`.
void RegisterViewTags(ComponentRegistry& registry);

// Makes `name="Path"` short for a binding of that class with that path.
template <class Binding>
void AddBindingShorthand(ComponentRegistry& registry, std::string name) {
    registry.AddShorthand(std::move(name), [](GameObject& object, const AttributeValue& value) {
        object.GetOrAddComponent<Binding>().Path = value.Text();
    });
}

} // namespace vallowyn
