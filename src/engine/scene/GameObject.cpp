/*
 * Keeps the scene's tree of objects and passes changes of activity and life on to their
 * components. A node sits in its parent's child list or, for a root, in the scene's root list, and
 * _parent has to agree with that list. Switching, reparenting and destroying change flags or links
 * first and then run FollowActiveState, which brings the components in line. What is destroyed
 * goes to the scene's Bury instead of being deleted here.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Scene.h"

namespace vallowyn {
namespace {

// The starting object is taken even when it is switched off itself; Inactive::Skip leaves out only
// switched-off objects below it, with their subtrees.
void CollectSubtree(GameObject& object, Inactive inactive, std::vector<GameObject*>& objects) {
    objects.push_back(&object);
    for (GameObject* child : object.Children())
        if (inactive == Inactive::Include || child->IsActive()) CollectSubtree(*child, inactive, objects);
}

} // namespace

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Reserve(std::size_t components, std::size_t children) {
    _components.reserve(components);
    _children.reserve(children);
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void GameObject::SetLayerWithChildren(std::string_view layer) {
    for (GameObject* object : Subtree(Inactive::Include)) object->SetLayer(layer);
}

void GameObject::SetActive(bool isActive) {
    if (_isActive == isActive || _isDying) return;
    _isActive = isActive;
    NoteRearranged();
    FollowActiveState();
}

// The flags change first and the hooks run afterwards, because a hook may switch, move or destroy anything. Each
// component then compares its state with the flags as they are by its turn.
void GameObject::FollowActiveState() {
    std::vector<Component*> affected;
    SpreadActiveState(affected);
    for (Component* component : affected) component->CreateIfDue();
    for (Component* component : affected) component->FollowEnabledState();
}

void GameObject::SpreadActiveState(std::vector<Component*>& affected) {
    const bool isActive = _isActive && !_isDying && (!_parent || _parent->_isActiveInHierarchy);
    // An unchanged state ends the walk, because everything below depends on it: a child that is
    // itself switched off keeps its subtree inactive.
    if (isActive == _isActiveInHierarchy) return;
    _isActiveInHierarchy = isActive;
    _scene.NoteVisibleChange();
    // Switching a template's copy on reaches dozens of components, which would regrow the list many times.
    constexpr std::size_t TypicalSpread = 32;
    if (affected.capacity() == 0) affected.reserve(TypicalSpread);
    for (const auto& component : _components) affected.push_back(component.get());
    for (GameObject* child : _children) child->SpreadActiveState(affected);
}

void GameObject::Destroy() {
    if (_isDying) return;

    // Everything stays reachable while the hooks run, so a component may still talk to its neighbours.
    std::vector<GameObject*> doomed = Subtree(Inactive::Include);
    // Objects that were already dying are dropped, so that a Destroy called from another Destroy's
    // hook does not end them twice.
    std::erase_if(doomed, [](GameObject* object) { return std::exchange(object->_isDying, true); });
    FollowActiveState();
    // Gathered only now, because the hooks above may still destroy single components. Once marked,
    // a component ignores Destroy, so it stays on its object through the loops below.
    std::vector<Component*> components;
    for (GameObject* object : doomed)
        for (const auto& component : object->_components)
            if (!std::exchange(component->_isDying, true)) components.push_back(component.get());
    for (Component* component : components) component->FollowEnabledState();
    for (Component* component : components) component->RunDestroyHooks();

    for (Component* component : components) component->EndScope();
    for (GameObject* object : doomed) object->EndScope();
    for (Component* component : components) component->MarkDestroyed();
    for (GameObject* object : doomed) object->MarkDestroyed();
    Unlink();
    for (GameObject* object : doomed) _scene.Bury(*object);
}

void GameObject::DestroyAtEndOfFrame() {
    DestroyAfter(0);
}

void GameObject::DestroyAfter(float seconds) {
    _scene.DestroyLater(*this, seconds);
}

void GameObject::DestroyChildren() {
    // Each Destroy takes the child out of _children, so the loop walks a copy.
    for (GameObject* child : std::vector(_children)) child->Destroy();
}

GameObject& GameObject::CreateChild(std::string name) {
    return _scene.Create(std::move(name), this);
}

void GameObject::SetParent(GameObject* parent, Keep keep) {
    if (parent == _parent || _isDying) return;
    if (parent && parent->_isDying) ThrowMissingObject();
    if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot become its own descendant");

    // World values are worked out through the parent, so they are read before the links change.
    if (keep == Keep::WorldPlacement) {
        const glm::vec3 position = Position();
        const glm::quat rotation = Rotation();
        const glm::vec3 scale = WorldScale();
        Unlink();
        LinkTo(parent);
        const glm::vec3 parentScale = parent ? parent->WorldScale() : glm::vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0, no local value could restore it, and the axis keeps its own.
        SetLocalScale(glm::mix(scale / parentScale, _localScale, glm::equal(parentScale, glm::vec3(0))));
        SetRotation(rotation);
        SetPosition(position);
    } else {
        Unlink();
        LinkTo(parent);
    }
    FollowActiveState();
}

std::vector<GameObject*>& GameObject::Siblings() const {
    return _parent ? _parent->_children : _scene._roots;
}

void GameObject::LinkTo(GameObject* parent) {
    _parent = parent;
    Siblings().push_back(this);
    NoteMoved();
    NoteRearranged();
}

void GameObject::Unlink() {
    // Siblings() goes by _parent, so the object leaves the list, and the old parent's rectangle is
    // invalidated, before _parent is cleared.
    std::erase(Siblings(), this);
    if (_parent && _parent->_rect) _parent->_rect->Invalidate();
    _parent = nullptr;
}

void GameObject::NoteRearranged() {
    if (_rect) _rect->Invalidate();
    if (_isActiveInHierarchy) _scene.NoteVisibleChange();
}

int GameObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (_isDying) return;
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts without the object itself: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 9 gives B, C, A.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    NoteRearranged();
}

bool GameObject::IsWithin(const GameObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (GameObject* child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        // A dead end does not stop the search: for "Panel/Title" with two children named Panel,
        // the second is tried when the first has no Title.
        if (GameObject* found = slash == path.npos ? child : child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (GameObject* child : _children)
        if (GameObject* found = child->_name == name ? child : child->FindDescendant(name)) return found;
    return nullptr;
}

std::vector<GameObject*> GameObject::Subtree(Inactive inactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(const_cast<GameObject&>(*this), inactive, objects);
    return objects;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (_isDying) ThrowMissingObject();
    Component& added = *_components.emplace_back(std::move(component));
    // CreateIfDue reads _object, so it is set first. On an inactive object, only OnAttached runs
    // now.
    added._object = this;
    added.OnAttached();
    added.CreateIfDue();
    added.FollowEnabledState();
    return added;
}

void GameObject::Release(Component& component) {
    const auto owner = std::ranges::find(_components, &component, &std::unique_ptr<Component>::get);
    // Component::Destroy is still running on this component, so ownership moves to the scene
    // before the emptied slot is erased; erasing alone would delete it under its caller.
    _scene.Bury(std::move(*owner));
    _components.erase(owner);
}

} // namespace vallowyn
