#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace vallowyn {

class GameObject;

// Keeps its object, and everything below it, when the next scene loads.
class DoNotDestroy final : public Component {
public:
    static void Describe(Fields<DoNotDestroy>& fields);

private:
    void OnCreated() override;
};

// Draws its object's canvas above the rest, in an order of its own.
class SetMaxSortingOrder final : public Component {
public:
    static constexpr int IgnoreSortOrderAfterValue = 110;

    static void Describe(Fields<SetMaxSortingOrder>& fields);

private:
    void OnFirstRun() override;
};

// Shows one of its object's direct children, chosen at random, and hides the others.
class SetActiveRandomOnAwake final : public Component {
public:
    static void Describe(Fields<SetActiveRandomOnAwake>& fields);

private:
    void OnCreated() override;
};

// Small operations on objects of a scene. A missing object does nothing.
namespace SceneObjectHelper {

// "/Root/Leaf" for a child "Leaf" of a root "Root".
std::string GetSceneObjectPath(const GameObject& object);
void DestroyChildren(GameObject& object);
void SetLayerRecursively(GameObject* object, std::string_view newLayer);

} // namespace SceneObjectHelper

namespace GenericSceneUtils {

// From the last child to the first.
void DestroyAllChildren(GameObject* object);
// The names from the root down, joined with a bold separator: "Root<b>::</b>Leaf".
std::string GetFullName(const GameObject& object);
// Logs a line that names the object, for a warning about it to point at.
void LinkObjectInEditor(const GameObject& object, bool useHighlight);

} // namespace GenericSceneUtils

} // namespace vallowyn
