/*
 * Registers the component tags and attribute shorthands that attach views and bindings to game
 * objects. The view shorthand looks its value up when it runs, not here, so it keeps a reference
 * and the registry must outlive it.
 */
#include "ui/mvvm/ViewTags.h"

#include <fmt/format.h>

#include "ui/mvvm/ListBinding.h"

namespace vallowyn {
namespace {

void AddView(const ComponentRegistry& registry, GameObject& object, const std::string& name) {
    const ComponentType* type = registry.Find(name);
    // An unknown name and a component that is no view fail alike, before the object is touched.
    if (!type || !type->Type->IsA(TypeOf<ViewBase>())) throw ValueError(fmt::format("There is no view '{}'.", name));
    if (object.GetComponent<ViewBase>()) throw ValueError("An object has one view at most.");
    type->AddTo(object);
}

} // namespace

void RegisterViewTags(ComponentRegistry& registry) {
    registry.Add<MasterPath>("MasterPath");
    registry.Add<SkipPath>("SkipPath");
    registry.Add<ListBinding>("ListBinding");
    registry.Add<EntityListBinding>("EntityListBinding");

    registry.AddShorthand("view", [&registry](GameObject& object, const AttributeValue& value) {
        AddView(registry, object, value.Text());
    });
    AddBindingShorthand<ListBinding>(registry, "items");
    AddBindingShorthand<MasterPath>(registry, "masterPath");
}

} // namespace vallowyn
