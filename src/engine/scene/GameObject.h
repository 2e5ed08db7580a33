#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace vallowyn {

class RectTransform;

inline constexpr std::string_view DefaultLayer = "Default";
inline constexpr std::string_view UiLayer = "UI";

// What a cast of a component to one class gave, for each class of component that it has been asked of. A cast walks
// the classes' hierarchy and compares their names on the way, and the searches for components make many; but for one
// most-derived class the answer is always the same, so each is worked out once. (No component class inherits
// virtually, where the answer could depend on more than the class.)
class ComponentCasts {
public:
    static constexpr std::ptrdiff_t NoMatch = PTRDIFF_MIN;

    // The offset from the component to the class asked for, or NoMatch; null when that class has not been asked.
    const std::ptrdiff_t* Find(const std::type_info& type) const {
        const auto found = _offsets.find(&type);
        return found == _offsets.end() ? nullptr : &found->second;
    }
    void Note(const std::type_info& type, std::ptrdiff_t offset) { _offsets.emplace(&type, offset); }

private:
    std::unordered_map<const std::type_info*, std::ptrdiff_t> _offsets;
};

// The component as a T, or null: what dynamic_cast gives, remembered by the component's class.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        static thread_local ComponentCasts casts;
        const char* const at = reinterpret_cast<const char*>(component);
        const std::type_info& type = typeid(*component);
        if (const std::ptrdiff_t* offset = casts.Find(type))
            return *offset == ComponentCasts::NoMatch ? nullptr : reinterpret_cast<T*>(const_cast<char*>(at + *offset));
        T* match = dynamic_cast<T*>(component);
        casts.Note(type, match ? reinterpret_cast<const char*>(match) - at : ComponentCasts::NoMatch);
        return match;
    }
}

// Whether a search looks at objects that are switched off.
enum class Inactive { Skip, Include };

// What an object holds on to when it gets another parent.
enum class Keep { LocalPlacement, WorldPlacement };

// A named node of the scene: a 3D transform, children and components. The scene owns it; keep a Handle to it.
class GameObject final : public SceneEntity {
public:
    ~GameObject() override;

    Scene& GetScene() const { return _scene; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The names from the root down to this object, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // A new object starts on its parent's layer.
    const std::string& Layer() const { return _layer; }
    void SetLayer(std::string_view layer) { _layer = layer; }
    void SetLayerWithChildren(std::string_view layer);

    bool IsActive() const { return _isActive; }
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool isActive);

    // Ends the object, its children and their components now. Their memory is freed at the end of the frame.
    void Destroy();
    void DestroyAtEndOfFrame();
    void DestroyAfter(float seconds);
    void DestroyChildren();

    // The object is taken out of its parent, if it has one, when another scene is loaded, and lives on.
    void KeepAcrossSceneLoads() { _survivesSceneLoads = true; }

    GameObject* Parent() const { return _parent; }
    // Walk a copy if the walk may add, move or destroy children.
    const std::vector<GameObject*>& Children() const { return _children; }
    GameObject& CreateChild(std::string name);
    void SetParent(GameObject* parent, Keep keep = Keep::LocalPlacement);
    int SiblingIndex() const;
    // An index past the end makes this the last child.
    void SetSiblingIndex(int index);
    // True for the object itself, too.
    bool IsWithin(const GameObject& ancestor) const;
    // Follows child names joined by "/", through inactive objects too.
    GameObject* FindChild(std::string_view path) const;
    // The first object of that name at any depth below this one, active or not.
    GameObject* FindDescendant(std::string_view name) const;

    // On an object that is active, the component is created and enabled before this returns.
    template <class T, class... Arguments>
    T& AddComponent(Arguments&&... arguments) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    // Makes room for what a template knows the object will hold, so that building it does not regrow the lists.
    void Reserve(std::size_t components, std::size_t children);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The searches take a component class or any interface. They start at this object and go depth first.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = ComponentAs<T>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* existing = GetComponent<T>();
        return existing ? *existing : AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        for (const auto& component : _components)
            if (auto* match = ComponentAs<T>(component.get())) matches.push_back(match);
        return matches;
    }
    template <class T>
    T* GetComponentInParents() const {
        for (const GameObject* object = this; object; object = object->_parent)
            if (T* match = object->GetComponent<T>()) return match;
        return nullptr;
    }
    // The object's own components come first, and most searches end there without walking the subtree.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* object : Subtree(inactive))
            if (T* match = object->GetComponent<T>()) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> matches;
        for (GameObject* object : Subtree(inactive))
            for (const auto& component : object->_components)
                if (auto* match = ComponentAs<T>(component.get())) matches.push_back(match);
        return matches;
    }
    // This object and then everything below it, depth first.
    std::vector<GameObject*> Subtree(Inactive inactive = Inactive::Skip) const;

    // The object's rectangle, if it is a user-interface element.
    RectTransform* Rect() const { return _rect; }

    // Y points up. On a screen canvas, a world position is a screen position. Angles are in degrees and turn about
    // z, then x, then y. Reading the place of a rectangle settles any layout that is due, so it is never stale.
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalEulerAngles() const { return _localEulerAngles; }
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The product of the scales from the root down.
    glm::vec3 WorldScale() const;

    const glm::mat4& LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    // Differs from its last value whenever LocalToWorld may, which lets a drawer keep what it has worked out.
    std::uint32_t TransformVersion() const { return _transformVersion; }

private:
    friend class Component;
    friend class RectTransform;
    friend class Scene;

    GameObject(Scene& scene, std::string name);

    std::vector<GameObject*>& Siblings() const;
    void LinkTo(GameObject* parent);
    void Unlink();
    void Release(Component& component);
    void FollowActiveState();
    void SpreadActiveState(std::vector<Component*>& affected);
    void NoteRearranged();
    void PlaceAt(glm::vec3 localPosition);
    void NoteMoved();
    void ForgetWorldTransforms();
    const glm::mat4& SettledLocalToWorld() const;

    Scene& _scene;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    RectTransform* _rect = nullptr;
    std::uint32_t _transformVersion = 1;
    mutable bool _isWorldStale = true;
    bool _isActive = true;
    bool _isActiveInHierarchy = true;
    bool _isDying = false;
    bool _survivesSceneLoads = false;

    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localEulerAngles{0};
    glm::vec3 _localScale{1};
    mutable glm::mat4 _localToWorld{1};

    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag;
    std::string _layer{DefaultLayer};
    std::size_t _slot = 0;
};

// A handle to a component takes the first one at or below the object, so that a widget can be named as a whole.
template <class T>
void Handle<T>::PointAt(GameObject* object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        *this = object;
    } else {
        *this = object ? object->GetComponentInChildren<T>(Inactive::Include) : nullptr;
        if (object && !Get()) ThrowMissingComponent(*object, typeid(T));
    }
}

glm::quat RotationFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromRotation(glm::quat rotation);

} // namespace vallowyn
