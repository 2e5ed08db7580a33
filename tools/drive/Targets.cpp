/*
 * Finds scene objects by the targets that scripts write, and tells whether a player could see and
 * press them. FindAll walks a target step by step; FindShown keeps the matches that are visible,
 * and ExplainAbsence searches again with inactive objects included. Visibility rests on Bounds,
 * cut to the masks above an object and then to the screen. Pressing rests on a hit test at the
 * visible centre, which FindCover interprets. Nothing here steps the game, so a position or
 * pointer describes the scene only as it is at the call.
 */
#include "drive/Targets.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "base/text/Utf.h"
#include "drive/Script.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn::drive {
namespace {

constexpr std::string_view TextPrefix = "text:";

using Objects = std::vector<GameObject*>;

std::optional<std::string> OwnText(const GameObject& object) {
    const Label* label = object.GetComponent<Label>();
    if (!label || !label->IsEnabled() || label->Text().empty()) return std::nullopt;
    // Reads the typeset characters rather than Text(), so that a target matches what the player
    // reads and not the markup.
    return EncodeUtf8(label->Typeset().Characters());
}

bool TakesPointer(const GameObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& part) { return HandlesPointer(*part); });
}

// Takes a trailing "[n]" off a step.
std::optional<int> TakeIndex(std::string_view& step) {
    const size_t open = step.rfind('[');
    if (open == step.npos || !step.ends_with(']')) return std::nullopt;
    // For row[12] the bracket is at 3 and the size is 7, so two characters are read from 4 on. If
    // they are no number, the step keeps its brackets as part of the name.
    const std::optional<int> index = ParseInt(step.substr(open + 1, step.size() - open - 2));
    if (index) step = step.substr(0, open);
    return index;
}

bool Matches(const GameObject& object, std::string_view step) {
    if (!step.starts_with(TextPrefix)) return object.Name() == step;
    const std::optional<std::string> text = OwnText(object);
    return text && ContainsText(*text, step.substr(TextPrefix.size()));
}

// Indices count the active matches, on screen or not, so they stay the same while a list scrolls.
Objects FindAll(Engine& engine, std::string_view target, Inactive inactive) {
    Objects candidates = engine.GetScene().AllObjects(inactive);
    while (true) {
        // A text step runs to the end of the target, so its text may hold slashes: list/text:1/2
        // has the steps list and text:1/2.
        std::string_view step = target.substr(0, target.starts_with(TextPrefix) ? target.npos : target.find('/'));
        // Has to come before TakeIndex shortens the step: row[2]/icon loses 7 characters here,
        // index and slash included. The last step has no slash after it, hence the min.
        target.remove_prefix(std::min(step.size() + 1, target.size()));
        const std::optional<int> index = TakeIndex(step);

        Objects found;
        // When one parent lies within another, the candidates hold the inner one's objects twice.
        // Each is kept once, so that an index counts objects and not the ways to reach them.
        for (GameObject* candidate : candidates)
            if (Matches(*candidate, step) && !std::ranges::count(found, candidate)) found.push_back(candidate);
        // An index past the end gives no object rather than a failure, and so does a negative one,
        // which becomes huge as a size_t.
        if (index) found = size_t(*index) < found.size() ? Objects{found[size_t(*index)]} : Objects{};
        if (target.empty()) return found;

        candidates.clear();
        for (const GameObject* parent : found) {
            // A subtree begins with its own root, which is left out so that a/a means an a below
            // another a.
            const Objects below = parent->Subtree(inactive);
            candidates.insert(candidates.end(), below.begin() + 1, below.end());
        }
    }
}

std::optional<Rect> UnmaskedBounds(const GameObject& element) {
    std::optional<Rect> bounds = IsShown(element) ? ScreenBounds(element) : std::nullopt;
    // Each enabled mask above cuts the rectangle down, and one without bounds leaves it as it is.
    // An element that is cut away entirely keeps an empty rectangle here, which VisibleBounds then
    // drops.
    for (const GameObject* above = element.Parent(); bounds && above; above = above->Parent()) {
        const Mask* mask = above->GetComponent<Mask>();
        if (mask && mask->IsEnabled()) bounds = bounds->Intersection(ScreenBounds(*above).value_or(*bounds));
    }
    return bounds;
}

// An object without a rectangle is where it can be hit, or else where the first thing in it is drawn.
std::optional<Rect> Bounds(const GameObject& object) {
    if (object.Rect()) return UnmaskedBounds(object);

    const auto& projection = object.GetScene().GetEngine().GetScreen().WorldProjection();
    // The first enabled collider decides. It yields only a small rectangle around its projected
    // centre, so the bounds of such an object tell where to press it, not how large it is. Without
    // a projection no collider can be placed, and the sprites below are tried.
    for (const Collider* collider : object.GetComponentsInChildren<Collider>()) {
        if (!projection || !collider->IsEnabled()) continue;
        const glm::vec4 center(collider->Object().TransformPoint(collider->Center), 1);
        return Rect::Around(*projection * center, {1, 1});
    }
    for (const GameObject* below : object.Subtree()) {
        const auto* sprite = below->GetComponent<SpriteRenderer>();
        if (sprite && sprite->IsVisible()) return sprite->ScreenBounds();
        if (const auto bounds = below->Rect() ? UnmaskedBounds(*below) : std::nullopt) return bounds;
    }
    return std::nullopt;
}

// The children come first, because an object with nothing to show is still printed as the heading
// of what lies below it, and left out when that is empty too. A button Ok at depth 1 gives a line
// such as "  Ok @120,40", with its caption's line indented by two more.
std::string Outline(const GameObject& object, size_t depth) {
    std::string children;
    for (const GameObject* child : object.Children())
        if (child->IsActive()) children += Outline(*child, depth + 1);

    const std::optional<std::string> text = OwnText(object);
    const std::optional<glm::vec2> center = text || TakesPointer(object) ? VisibleCenter(object) : std::nullopt;
    if (!center && children.empty()) return {};

    std::string line = std::string(2 * depth, ' ') + object.Name();
    if (center && text) line += fmt::format(" \"{}\"", ReplaceAll(*text, "\n", "\\n"));
    if (center && TakesPointer(object)) line += fmt::format(" @{:.0f},{:.0f}", center->x, center->y);
    return line + "\n" + children;
}

} // namespace

Objects FindShown(Engine& engine, std::string_view target) {
    Objects found = FindAll(engine, target, Inactive::Skip);
    // Runs after the index has been applied, so row[3] finds nothing while that row is scrolled
    // away, instead of another row that happens to be visible.
    std::erase_if(found, [](const GameObject* object) { return !VisibleCenter(*object); });
    return found;
}

GameObject& FindNamed(Engine& engine, std::string_view name) {
    for (GameObject* object : engine.GetScene().AllObjects(Inactive::Include))
        if (object->Name() == name) return *object;
    throw Failure(fmt::format("there is no object {}", name));
}

std::string ExplainAbsence(Engine& engine, std::string_view target) {
    // Does not test visibility itself, so its answer makes sense only after FindShown has come
    // back empty.
    const Objects hidden = FindAll(engine, target, Inactive::Include);
    if (hidden.empty()) return fmt::format("there is no \"{}\"", target);
    return fmt::format("{} is hidden or off the screen", hidden.front()->Path());
}

std::optional<Rect> VisibleBounds(const GameObject& object) {
    const std::optional<Rect> bounds = object.IsActiveInHierarchy() ? Bounds(object) : std::nullopt;
    if (!bounds) return std::nullopt;
    const Rect visible = bounds->Intersection(object.GetScene().GetEngine().GetScreen().Area());
    return visible.IsEmpty() ? std::nullopt : std::optional(visible);
}

std::optional<glm::vec2> VisibleCenter(const GameObject& object) {
    const std::optional<Rect> visible = VisibleBounds(object);
    return visible ? std::optional(visible->Center()) : std::nullopt;
}

// Nothing returned means that the press arrives, either at the object or at the control it belongs
// to.
std::optional<std::string> FindCover(const GameObject& object, glm::vec2 position) {
    const GameObject* hit = object.GetScene().GetEngine().GetInput().HitAt(position).Object;
    if (!hit) return fmt::format("{} cannot be pressed", object.Path());
    if (hit->IsWithin(object)) return std::nullopt;

    // A caption or an icon is pressed through the control that it is part of.
    const GameObject* control = hit;
    while (control && !TakesPointer(*control)) control = control->Parent();
    // Covers a press on a button's caption that lands on the button's background or icon: both
    // lead up to the same control.
    if (control && object.IsWithin(*control) && !TakesPointer(object)) {
        // The nearest control above the object has to be the one that was hit. For a caption in a
        // button in a pressable row, a hit on the row itself still counts as covered. The climb
        // needs no null check, since the object lies within a control that takes the pointer.
        const GameObject* own = &object;
        while (!TakesPointer(*own)) own = own->Parent();
        if (own == control) return std::nullopt;
    }
    return fmt::format("{} is covered by {}", object.Path(), hit->Path());
}

Objects FindPressable(Engine& engine, std::size_t atMost) {
    Objects found;
    for (GameObject* object : engine.GetScene().AllObjects(Inactive::Skip)) {
        if (found.size() >= atMost) break;
        if (!TakesPointer(*object)) continue;
        // The hit test in FindCover comes last, after the cheaper checks have ruled out what they
        // can.
        const std::optional<glm::vec2> center = VisibleCenter(*object);
        if (center && !FindCover(*object, *center)) found.push_back(object);
    }
    return found;
}

std::vector<std::string> FindCovered(Engine& engine) {
    std::vector<std::string> covered;
    for (GameObject* object : engine.GetScene().AllObjects(Inactive::Skip)) {
        if (!TakesPointer(*object)) continue;
        const std::optional<glm::vec2> center = VisibleCenter(*object);
        // A control that cannot be seen at all is not reported as covered.
        if (!center) continue;
        if (std::optional<std::string> cover = FindCover(*object, *center)) covered.push_back(*std::move(cover));
    }
    return covered;
}

std::vector<std::string> ShownTexts(const GameObject& object) {
    std::vector<std::string> texts;
    for (const GameObject* below : object.Subtree())
        if (const auto text = OwnText(*below); text && VisibleCenter(*below)) texts.push_back(*text);
    return texts;
}

std::string DescribeScreen(Engine& engine) {
    std::string outline;
    for (const GameObject* root : engine.GetScene().Roots()) outline += Outline(*root, 1);
    return outline;
}

} // namespace vallowyn::drive
