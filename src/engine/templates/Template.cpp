/*
 * Copies come from a TemplateBuilder, or from the queue of ready-made copies that BuildAhead fills
 * and Instantiate draws on first. Either way the copy arrives with its root inactive, and the last
 * step of Instantiate gives it its own active state. Prepare instead builds and destroys one copy
 * of each template it can reach, following what PrepareAlone returns.
 */
#include "engine/templates/Template.h"

#include <algorithm>
#include <vector>

#include "engine/templates/TemplateBuilder.h"

namespace vallowyn {
namespace {

void PrepareTemplateOnce(const Template& source, std::vector<Template>& prepared,
                         const std::function<void(const GameObject&)>& look) {
    if (std::ranges::find(prepared, source) != prepared.end()) return;
    // Noted before the recursion, so templates that name each other in a circle end the walk:
    // after A and B, A is found again and skipped.
    prepared.push_back(source);
    for (const Template& next : source.PrepareAlone(look)) PrepareTemplateOnce(next, prepared, look);
}

std::string_view LayerBelow(const GameObject* parent) {
    return parent ? std::string_view(parent->Layer()) : DefaultLayer;
}

} // namespace

std::string Template::Name() const {
    if (!_root) return "";
    const TemplateAttribute* name = _root->Find("name");
    return name ? name->Text : _root->Tag;
}

GameObject& Template::Instantiate(GameObject* parent, const std::function<void(GameObject&)>& prepare) const {
    if (!_root) throw TemplateError("An empty template cannot be instantiated.");
    const auto finish = [&](GameObject& root, bool startsActive) -> GameObject& {
        // The name is set before prepare runs, which may therefore replace it, as a scene load
        // does; activation waits until both are done.
        root.SetName(Name() + "(Clone)");
        if (prepare) prepare(root);
        root.SetActive(startsActive);
        return root;
    };
    if (auto ahead = _ready ? _ready->TakeAhead(*_root, LayerBelow(parent)) : std::nullopt) {
        ahead->Copy->SetParent(parent);
        return finish(*ahead->Copy, ahead->StartsActive);
    }
    TemplateBuilder builder(*this, TemplateBuilder::Purpose::Play);
    GameObject& root = builder.Build(parent);
    return finish(root, builder.StartsActive());
}

void Template::Prepare(const std::function<void(const GameObject&)>& look) const {
    if (!_root) return;
    std::vector<Template> prepared;
    PrepareTemplateOnce(*this, prepared, look);
}

std::vector<Template> Template::PrepareAlone(const std::function<void(const GameObject&)>& look) const {
    if (!_root) return {};
    TemplateBuilder builder(*this, TemplateBuilder::Purpose::Play);
    GameObject& copy = builder.Build(nullptr);
    if (look) look(copy);
    copy.Destroy();
    std::vector<Template> next = builder.InlineTemplates();
    next.insert(next.end(), builder.NamedTemplates().begin(), builder.NamedTemplates().end());
    return next;
}

void Template::BuildAhead(GameObject& holder) const {
    if (!_root) throw TemplateError("An empty template cannot be instantiated.");
    // Without shared ready data there is no queue to hold the copy, so none is built.
    if (!_ready) return;
    TemplateBuilder builder(*this, TemplateBuilder::Purpose::Play);
    GameObject& copy = builder.Build(&holder);
    // Reached only when Build did not throw, so no partly built copy is queued.
    _ready->KeepAhead(*_root, {copy, builder.StartsActive()});
}

std::size_t Template::CopiesAhead() const {
    return _root && _ready ? _ready->CountAhead(*_root) : 0;
}

std::size_t Template::CopiesBuiltPastAhead() const {
    return _root && _ready ? _ready->CountBuiltPastAhead(*_root) : 0;
}

} // namespace vallowyn
