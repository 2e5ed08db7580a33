#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "base/reflect/Fields.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

class Theme;

// The value of one attribute, to be read as whatever its receiver needs.
class AttributeValue {
public:
    virtual ~AttributeValue() = default;

    virtual const std::string& Text() const = 0;
    virtual const Theme& GetTheme() const = 0;

    // Reads all that a field can be: numbers, vectors, colours, sprites, templates, handles. Throws ValueError.
    template <class T>
    T As() const {
        T value{};
        ReadInto(ValueRef::Of(value));
        return value;
    }

protected:
    virtual void ReadInto(ValueRef target) const = 0;
};

// A class of components, as templates know it.
struct ComponentType {
    using Setter = std::function<void(Component&, const AttributeValue&)>;

    std::string Tag;
    const TypeInfo* Type = nullptr;
    std::unique_ptr<Component> (*Make)() = nullptr;
    Component* (*FindOn)(const GameObject&) = nullptr;
    bool MakesObject = false;
    std::function<void(Component&)> Preset;
    std::map<std::string, Setter, std::less<>> Attributes;

    Component& AddTo(GameObject& object) const;
    // The object's component of this class or of one derived from it, which is added if there is none.
    Component& GetOrAddTo(GameObject& object) const;
};

// Says more about a component class that has been registered.
template <class T>
class ComponentOptions {
public:
    explicit ComponentOptions(ComponentType& type) : _type(type) {}

    // Its tag makes a new object with this component, instead of adding to the object around it.
    ComponentOptions& MakesObject() {
        _type.MakesObject = true;
        return *this;
    }

    // An attribute beyond those of its field table, or in place of one.
    ComponentOptions& Attribute(std::string name, std::function<void(T&, const AttributeValue&)> set) {
        _type.Attributes[std::move(name)] = [set](Component& component, const AttributeValue& value) {
            set(static_cast<T&>(component), value);
        };
        return *this;
    }

    // Runs before any attribute is set.
    ComponentOptions& Preset(void (*preset)(T&)) {
        _type.Preset = [preset](Component& component) { preset(static_cast<T&>(component)); };
        return *this;
    }

private:
    ComponentType& _type;
};

// The tags and the short-hand attributes of the template language. Each floor adds its own at start-up.
//
// A check makes components and sets their fields without running them, so constructors, setters and short-hands must
// not need any service: that belongs in OnCreated.
class ComponentRegistry {
public:
    using Shorthand = std::function<void(GameObject&, const AttributeValue&)>;

    // The attributes of the tag are the fields and setters of T::Describe, if there is one.
    template <class T>
    ComponentOptions<T> Add(std::string tag) {
        return ComponentOptions<T>(Add({
            .Tag = std::move(tag),
            .Type = &TypeOf<T>(),
            .Make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
            .FindOn = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); },
        }));
    }

    // Lets a higher floor refine a class that a lower one has added.
    template <class T>
    ComponentOptions<T> Extend() {
        return ComponentOptions<T>(*_byClass.at(typeid(T)));
    }

    // An attribute that any object may have. It runs once the object has the components of its tags, and before their
    // fields are set, so it may look at them and add more.
    void AddShorthand(std::string name, Shorthand apply);

    const ComponentType* Find(std::string_view tag) const;
    const ComponentType* FindFor(const Component& component) const;
    const Shorthand* FindShorthand(std::string_view name) const;
    bool MakesObject(std::string_view tag) const;

private:
    ComponentType& Add(ComponentType type);

    std::map<std::string, ComponentType, std::less<>> _byTag;
    std::unordered_map<std::type_index, ComponentType*> _byClass;
    std::map<std::string, Shorthand, std::less<>> _shorthands;
};

// A member of a component's field table, such as a command that an event or an animation calls.
Member FindMember(Component& component, std::string_view name);

} // namespace vallowyn
