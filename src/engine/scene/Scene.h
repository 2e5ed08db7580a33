#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/LayoutQueue.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

// Owns every live object, runs their components, and finds them.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();

    Engine& GetEngine() const { return _engine; }

    GameObject& Create(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& Roots() const { return _roots; }

    // Takes a name, or a name followed by the path below it. Like the other searches it sees only active objects.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(Inactive inactive = Inactive::Skip) const {
        for (GameObject* object : AllObjects(inactive))
            if (T* match = object->GetComponent<T>()) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> matches;
        for (GameObject* object : AllObjects(inactive))
            for (T* match : object->GetComponents<T>()) matches.push_back(match);
        return matches;
    }
    std::vector<GameObject*> AllObjects(Inactive inactive = Inactive::Skip) const;

    // Destroys everything but the objects that are kept across scene loads.
    void Unload();
    void DestroyAll();

    // Whatever changes what is drawn says so here. While the revision stands still, nothing is drawn.
    void NoteVisibleChange() { ++_revision; }
    std::uint64_t Revision() const { return _revision; }

    LayoutQueue& Layout() { return _layout; }
    void SettleLayout() { _layout.Settle(); }

    // The steps of a frame, which the engine takes.
    void RunNewComponents();
    void Update(float deltaTime);
    void LateUpdate(float deltaTime);
    void EndFrame(float deltaTime);

private:
    friend class Component;
    friend class GameObject;

    struct PendingDestruction {
        Handle<GameObject> Object;
        float SecondsLeft;
        bool IsNew = true;
    };

    void Schedule(Component& component);
    void DestroyLater(GameObject& object, float seconds);
    void DestroyWhatIsDue(float deltaTime);
    void Bury(GameObject& object);
    void Bury(std::unique_ptr<Component> component);

    Engine& _engine;
    LayoutQueue _layout;
    std::uint64_t _revision = 1;
    std::vector<GameObject*> _roots;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _newComponents;
    std::vector<Component*> _updated;
    std::vector<PendingDestruction> _pendingDestructions;
    std::vector<std::unique_ptr<GameObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
};

} // namespace vallowyn
