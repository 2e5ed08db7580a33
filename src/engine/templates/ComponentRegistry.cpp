/*
 * Keeps what templates can name: component types by tag and by class, and short-hands by attribute
 * name. The types live in _byTag, and _byClass points into it, which works because a std::map does
 * not move its entries when others are added.
 */
#include "engine/templates/ComponentRegistry.h"

#include <stdexcept>

namespace vallowyn {

Component& ComponentType::AddTo(GameObject& object) const {
    Component& component = object.AddComponent(Make());
    // The preset runs after the component has joined its object, so it can reach what lies beyond
    // it, such as the engine.
    if (Preset) Preset(component);
    return component;
}

Component& ComponentType::GetOrAddTo(GameObject& object) const {
    Component* existing = FindOn(object);
    // A component that was already there keeps its state, as the preset runs just for a new one.
    return existing ? *existing : AddTo(object);
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
    // The type is copied, not moved, so its tag is still there for the message below.
    const auto [entry, isNew] = _byTag.try_emplace(type.Tag, type);
    if (!isNew) throw std::logic_error("The tag " + type.Tag + " is registered twice");
    // A class registered under a second tag stays linked to its first, since emplace does not
    // overwrite.
    _byClass.emplace(*type.Type->Id, &entry->second);
    return entry->second;
}

void ComponentRegistry::AddShorthand(std::string name, Shorthand apply) {
    if (!_shorthands.try_emplace(name, std::move(apply)).second)
        throw std::logic_error("The attribute " + name + " is registered twice");
}

const ComponentType* ComponentRegistry::Find(std::string_view tag) const {
    const auto found = _byTag.find(tag);
    return found == _byTag.end() ? nullptr : &found->second;
}

const ComponentType* ComponentRegistry::FindFor(const Component& component) const {
    // This looks up the exact class of the object behind the reference; a derived class is not
    // found through its base.
    const auto found = _byClass.find(typeid(component));
    return found == _byClass.end() ? nullptr : found->second;
}

const ComponentRegistry::Shorthand* ComponentRegistry::FindShorthand(std::string_view name) const {
    const auto found = _shorthands.find(name);
    return found == _shorthands.end() ? nullptr : &found->second;
}

bool ComponentRegistry::MakesObject(std::string_view tag) const {
    const ComponentType* type = Find(tag);
    // The tag Object makes an object without a component type of its own; any other unknown tag
    // makes none.
    return type ? type->MakesObject : tag == "Object";
}

Member FindMember(Component& component, std::string_view name) {
    return ValueRef::Of(component).Find(name);
}

} // namespace vallowyn
