#include "engine/templates/Template.h"

#include "engine/templates/TemplateBuilder.h"

namespace vallowyn {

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

} // namespace vallowyn
