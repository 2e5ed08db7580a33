#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace vallowyn::drive {

// The objects on screen that a target names, in the order of the hierarchy.
//
// A target is a list of steps joined by "/", each found at any depth below the one before: an object's name, or
// "text:" and part of a label's text, which is then the last step. "[n]" after a step picks its n-th match, from 0.
std::vector<GameObject*> FindShown(Engine& engine, std::string_view target);

// The first object of that name in the scene, shown or not. Naming one that is not there fails the script.
GameObject& FindNamed(Engine& engine, std::string_view name);

// Why nothing that the target names is on screen.
std::string ExplainAbsence(Engine& engine, std::string_view target);

// What can be seen of an object, on the screen; nothing when it is hidden, masked or off the screen.
std::optional<Rect> VisibleBounds(const GameObject& object);

// The middle of what can be seen of an object; nothing when it is hidden, masked or off the screen.
std::optional<glm::vec2> VisibleCenter(const GameObject& object);

// What keeps a press at a screen position from reaching the object, if anything.
std::optional<std::string> FindCover(const GameObject& object, glm::vec2 position);

// Everything on screen that a press at its middle would reach, in the order of the hierarchy; only the first few, when
// the question is whether there is any, since each takes a hit test of the whole screen.
std::vector<GameObject*> FindPressable(Engine& engine, std::size_t atMost = SIZE_MAX);

// Why each control on screen that a press at its middle would not reach is out of reach.
std::vector<std::string> FindCovered(Engine& engine);

// The texts shown by an object and those below it, without their markup.
std::vector<std::string> ShownTexts(const GameObject& object);

// An outline of everything on screen that shows a text or can be pressed.
std::string DescribeScreen(Engine& engine);

} // namespace vallowyn::drive
