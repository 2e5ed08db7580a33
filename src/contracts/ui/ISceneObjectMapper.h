#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/GameObject.h"

namespace vallowyn {

// Finds scene objects by a key that the game knows, such as an animal's id. It owns none of them.
class ISceneObjectMapper {
public:
    virtual ~ISceneObjectMapper() = default;

    // Replaces whatever the key stood for.
    virtual void Register(const std::string& key, GameObject& value) = 0;

    // Answers whether the key was there.
    virtual bool Unregister(const std::string& key) = 0;
    virtual bool Contains(const std::string& key) const = 0;
    virtual void Clear() = 0;

    // Throws when the key is empty or unknown, or its object is gone.
    virtual GameObject& Get(const std::string& key) const = 0;

    // A component of the key's object. Throws as the other does, and also when the object has no T.
    template <class T>
    T& Get(const std::string& key) const {
        if (T* component = Get(key).GetComponent<T>()) return *component;
        ThrowNotOfType(key, typeid(T));
    }

protected:
    [[noreturn]] static void ThrowNotOfType(const std::string& key, const std::type_info& wanted);
};

} // namespace vallowyn
