#pragma once

#include <string>

namespace vallowyn {

class GameObject;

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
};

} // namespace vallowyn
