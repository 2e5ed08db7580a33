/*
 * Holds the containers in a vector and looks them up by title from the front. Titles are not
 * checked on Add, so of two alike Find and Remove take the one added first.
 */
#include "devtools/console/OptionRegistry.h"

#include <algorithm>

namespace vallowyn {

OptionContainer& OptionRegistry::Add(std::unique_ptr<OptionContainer> container) {
    // The container lives on the heap, so this reference survives the vector's growth and ends
    // with Remove.
    return *_containers.emplace_back(std::move(container));
}

void OptionRegistry::Remove(std::string_view title) {
    const auto found =
        std::ranges::find_if(_containers, [title](const auto& container) { return container->Title() == title; });
    if (found == _containers.end()) return;
    (*found)->EndScope();
    _containers.erase(found);
}

OptionContainer* OptionRegistry::Find(std::string_view title) const {
    const auto found =
        std::ranges::find_if(_containers, [title](const auto& container) { return container->Title() == title; });
    return found == _containers.end() ? nullptr : found->get();
}

// Asks every container afresh, so a changed permission shows at the next call. The pointers remain
// the registry's.
std::vector<OptionContainer*> OptionRegistry::Allowed() const {
    std::vector<OptionContainer*> allowed;
    for (const auto& container : _containers)
        if (container->IsAllowed()) allowed.push_back(container.get());
    return allowed;
}

} // namespace vallowyn
