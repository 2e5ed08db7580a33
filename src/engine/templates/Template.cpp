#include "engine/templates/Template.h"

#include <algorithm>
#include <vector>

#include "engine/templates/TemplateBuilder.h"

namespace vallowyn {
namespace {

void PrepareTemplateOnce(const Template& source, std::vector<Template>& prepared) {
    if (std::ranges::find(prepared, source) != prepared.end()) return;
    prepared.push_back(source);
    TemplateBuilder builder(source, TemplateBuilder::Purpose::Play);
    builder.Build(nullptr).Destroy();
    for (const Template& inner : builder.InlineTemplates()) PrepareTemplateOnce(inner, prepared);
    for (const Template& named : builder.NamedTemplates()) PrepareTemplateOnce(named, prepared);
}

} // namespace

std::string Template::Name() const {
    if (!_root) return "";
    const TemplateAttribute* name = _root->Find("name");
    return name ? name->Text : _root->Tag;
}

GameObject& Template::Instantiate(GameObject* parent, const std::function<void(GameObject&)>& prepare) const {
    if (!_root) throw TemplateError("An empty template cannot be instantiated.");
    TemplateBuilder builder(*this, TemplateBuilder::Purpose::Play);
    GameObject& root = builder.Build(parent);
    root.SetName(Name() + "(Clone)");
    if (prepare) prepare(root);
    root.SetActive(builder.StartsActive());
    return root;
}

void Template::Prepare() const {
    if (!_root) return;
    std::vector<Template> prepared;
    PrepareTemplateOnce(*this, prepared);
}

} // namespace vallowyn
