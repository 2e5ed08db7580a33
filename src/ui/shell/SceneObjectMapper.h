#pragma once

#include <string>
#include <unordered_map>

#include "contracts/ui/ISceneObjectMapper.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

// Keeps a handle for each key, so a key outlives its object without dangling.
class SceneObjectMapper final : public ISceneObjectMapper {
public:
    using ISceneObjectMapper::Get;

    void Register(const std::string& key, GameObject& value) override { _objects[key] = value; }
    bool Unregister(const std::string& key) override { return _objects.erase(key) > 0; }
    bool Contains(const std::string& key) const override { return _objects.contains(key); }
    void Clear() override { _objects.clear(); }
    GameObject& Get(const std::string& key) const override;

private:
    std::unordered_map<std::string, Handle<GameObject>> _objects;
};

} // namespace vallowyn
