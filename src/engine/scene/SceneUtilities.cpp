/*
 * Offers components that adjust their own object once, and functions that name, relayer or clear
 * objects. Two of the components act on creation and one at its first run, and none keeps any
 * state. Both naming functions build on the same walk up through the parents.
 */
#include "engine/scene/SceneUtilities.h"

#include <vector>

#include "base/Log.h"
#include "base/math/Random.h"
#include "base/reflect/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {
namespace {

// From the root down to the object.
std::vector<const GameObject*> Lineage(const GameObject& object) {
    std::vector<const GameObject*> lineage;
    // Inserting at the front turns the upward walk into an order that starts at the root.
    for (const GameObject* at = &object; at; at = at->Parent()) lineage.insert(lineage.begin(), at);
    return lineage;
}

} // namespace

void DoNotDestroy::Describe(Fields<DoNotDestroy>& fields) {
    fields.Base<Component>();
}

void DoNotDestroy::OnCreated() {
    Object().KeepAcrossSceneLoads();
}

void SetMaxSortingOrder::Describe(Fields<SetMaxSortingOrder>& fields) {
    fields.Base<Component>();
}

void SetMaxSortingOrder::OnFirstRun() {
    // The first run comes later than creation, so a canvas added in between is found too. Without
    // a canvas nothing happens.
    if (auto* canvas = Object().GetComponent<Canvas>()) canvas->SetSortingOrder(IgnoreSortOrderAfterValue);
}

void SetActiveRandomOnAwake::Describe(Fields<SetActiveRandomOnAwake>& fields) {
    fields.Base<Component>();
}

void SetActiveRandomOnAwake::OnCreated() {
    // A copy keeps the indices valid, even if switching a child changes the object's list.
    const std::vector<GameObject*> children = Object().Children();
    if (children.empty()) return;
    const int chosen = Random::Shared().Below(static_cast<int>(children.size()));
    for (int index = 0; index < static_cast<int>(children.size()); ++index)
        children[static_cast<std::size_t>(index)]->SetActive(index == chosen);
}

namespace SceneObjectHelper {

std::string GetSceneObjectPath(const GameObject& object) {
    std::string path;
    for (const GameObject* at : Lineage(object)) path += "/" + at->Name();
    return path;
}

void DestroyChildren(GameObject& object) {
    // Walks a copy, since destroying a child may change the list being read.
    for (GameObject* child : std::vector(object.Children())) child->Destroy();
}

void SetLayerRecursively(GameObject* object, std::string_view newLayer) {
    if (object) object->SetLayerWithChildren(newLayer);
}

} // namespace SceneObjectHelper

namespace GenericSceneUtils {

void DestroyAllChildren(GameObject* object) {
    if (!object) return;
    const std::vector<GameObject*> children = object->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
}

std::string GetFullName(const GameObject& object) {
    std::string name;
    const std::vector<const GameObject*> lineage = Lineage(object);
    // Compares addresses and not names, so a child named like its root still gets its separator.
    for (const GameObject* at : lineage) name += (at == lineage.front() ? "" : "<b>::</b>") + at->Name();
    return name;
}

void LinkObjectInEditor(const GameObject& object, bool useHighlight) {
    const std::string name = useHighlight ? "<color=lightblue><b>" + object.Name() + "</b></color>" : object.Name();
    LogInfo("Click to select: " + name);
}

} // namespace GenericSceneUtils

} // namespace vallowyn
