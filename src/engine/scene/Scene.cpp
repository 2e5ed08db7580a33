/*
 * Keeps the objects of a scene and drives their components through each frame. New components wait
 * in one list until RunNewComponents gives them their first run and passes them to the list that
 * Update and LateUpdate walk. Buried objects and components move to lists of the dead, which
 * EndFrame empties, so pointers taken during a frame hold until its end. EndFrame therefore comes
 * after both updates.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Guarded.h"

namespace vallowyn {

Scene::Scene(Engine& engine) : _engine(engine) {}

Scene::~Scene() {
    // Runs while the lists are still there, since dying objects are buried in them.
    DestroyAll();
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
    // Checked before anything is stored, so a refused call leaves the scene as it was.
    if (parent && parent->_isDying) ThrowMissingObject();
    GameObject& object = *_objects.emplace_back(new GameObject(*this, std::move(name)));
    // The slot is the object's index in _objects, by which Bury finds it without a search.
    object._slot = _objects.size() - 1;
    if (parent) {
        object._layer = parent->_layer;
        object._isActiveInHierarchy = parent->_isActiveInHierarchy;
    }
    object.LinkTo(parent);
    return object;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    for (GameObject* object : AllObjects()) {
        // Without a slash the whole text is the name. "Ship/Deck/Lamp" looks for "Deck/Lamp" below
        // each active "Ship" in turn, until one of them yields an active object.
        if (object->Name() != nameOrPath.substr(0, slash)) continue;
        GameObject* found = slash == nameOrPath.npos ? object : object->FindChild(nameOrPath.substr(slash + 1));
        if (found && found->IsActiveInHierarchy()) return found;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    const std::vector<GameObject*> tagged = FindAllWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> objects = AllObjects();
    std::erase_if(objects, [&](const GameObject* object) { return object->Tag() != tag; });
    return objects;
}

std::vector<GameObject*> Scene::AllObjects(Inactive inactive) const {
    std::vector<GameObject*> objects;
    for (const GameObject* root : _roots) {
        if (inactive == Inactive::Skip && !root->IsActive()) continue;
        const std::vector<GameObject*> subtree = root->Subtree(inactive);
        objects.insert(objects.end(), subtree.begin(), subtree.end());
    }
    return objects;
}

void Scene::Unload() {
    const auto isCarried = [](const GameObject& object) {
        for (const GameObject* above = object.Parent(); above; above = above->Parent())
            if (above->_survivesSceneLoads) return true;
        return false;
    };
    // Moves the topmost survivors to the root, out of reach of the parents destroyed below. A
    // survivor under another survivor keeps its parent and is carried along.
    for (GameObject* object : AllObjects(Inactive::Include))
        if (object->_survivesSceneLoads && !isCarried(*object)) object->SetParent(nullptr);
    for (GameObject* root : std::vector(_roots))
        if (!root->_survivesSceneLoads) root->Destroy();
}

// A dying component may leave a new object behind, so this goes on until none is left. A root that is already being
// destroyed further up the stack finishes by itself.
void Scene::DestroyAll() {
    for (;;) {
        // The search starts afresh each time, because a destruction may change the list of roots.
        const auto root = std::ranges::find(_roots, false, &GameObject::_isDying);
        if (root == _roots.end()) return;
        (*root)->Destroy();
    }
}

void Scene::Schedule(Component& component) {
    // The flag means that the component is already in one of the two lists, so it never gets two
    // updates a frame.
    if (std::exchange(component._isScheduled, true)) return;
    _newComponents.push_back(&component);
}

// These lists are walked by index, since a hook may add to them. Nothing is freed before the end of the frame.
void Scene::RunNewComponents() {
    for (std::size_t index = 0; index < _newComponents.size(); ++index) {
        Component& component = *_newComponents[index];
        // The first run happens once, even if the component is scheduled again later. One that
        // stopped before its first run is dropped with its flag cleared, so that it can be
        // scheduled anew.
        if (component._isRunning && !std::exchange(component._hasRun, true)) component.Call(&Component::OnFirstRun);
        if (component._hasRun)
            _updated.push_back(&component);
        else
            component._isScheduled = false;
    }
    _newComponents.clear();
}

void Scene::Update(float deltaTime) {
    RunNewComponents();
    for (std::size_t index = 0; index < _updated.size(); ++index) {
        Component& component = *_updated[index];
        // Asked just before the call, so a component that an earlier hook stopped is skipped.
        if (component._isRunning && component._wantsUpdate) Guarded([&] { component.OnUpdate(deltaTime); });
    }
}

void Scene::LateUpdate(float deltaTime) {
    // Components made during Update get their first run here, and can have a late update in the
    // same frame before their first OnUpdate.
    RunNewComponents();
    for (std::size_t index = 0; index < _updated.size(); ++index) {
        Component& component = *_updated[index];
        if (component._isRunning && component._wantsLateUpdate) Guarded([&] { component.OnLateUpdate(deltaTime); });
    }
}

void Scene::EndFrame(float deltaTime) {
    DestroyWhatIsDue(deltaTime);

    // Destructors may destroy more, so the dead leave the lists and the scene before they are freed.
    const auto deadObjects = std::exchange(_deadObjects, {});
    // Both locals are freed on return, after the lists below are cleaned. Whatever a destructor
    // buries lands in the emptied members and waits for the next EndFrame.
    const auto deadComponents = std::exchange(_deadComponents, {});
    std::erase_if(_newComponents, [](const Component* component) { return component->IsDestroyed(); });
    std::erase_if(_updated, [](Component* component) {
        // A component that is stopped or wants neither update leaves the list, and the cleared
        // flag lets Schedule take it again.
        component->_isScheduled = component->_isRunning && (component->_wantsUpdate || component->_wantsLateUpdate);
        return !component->_isScheduled;
    });
}

void Scene::DestroyLater(GameObject& object, float seconds) {
    _pendingDestructions.push_back({object, seconds});
}

// The time of the frame that asked had passed before it asked, so it does not count.
void Scene::DestroyWhatIsDue(float deltaTime) {
    // Repeated subtraction can leave a tiny remainder, which would otherwise delay the end by a
    // frame.
    constexpr float RoundingSlack = 1e-5f;
    for (std::size_t index = 0; index < _pendingDestructions.size(); ++index) {
        PendingDestruction& pending = _pendingDestructions[index];
        // With 0.5 seconds asked and frames of 0.25, the asking frame leaves 0.5, the next 0.25,
        // and the one after reaches 0 and destroys. A delay of 0 ends with the asking frame.
        if (!std::exchange(pending.IsNew, false)) pending.SecondsLeft -= deltaTime;
        // Destroy comes last because its hooks may add entries and move the vector, which would
        // leave the reference dangling.
        if (pending.Object && pending.SecondsLeft <= RoundingSlack) pending.Object->Destroy();
    }
    std::erase_if(_pendingDestructions, [](const PendingDestruction& pending) { return !pending.Object; });
}

void Scene::Bury(GameObject& object) {
    const std::size_t slot = object._slot;
    // Swapping with the last object avoids shifting the others: when slot 1 of 5 is buried, the
    // object from slot 4 takes slot 1. The order of _objects thus means nothing, and the buried
    // object's own slot is stale afterwards.
    std::swap(_objects[slot], _objects.back());
    _objects[slot]->_slot = slot;
    _deadObjects.push_back(std::move(_objects.back()));
    _objects.pop_back();
}

void Scene::Bury(std::unique_ptr<Component> component) {
    _deadComponents.push_back(std::move(component));
}

} // namespace vallowyn
