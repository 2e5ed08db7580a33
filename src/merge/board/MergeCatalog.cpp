/*
 * Works out each object's full chain and its level there once, so that later look-ups are simple
 * reads. The constructor takes its maps and lists from the static data, then calls LinkChains,
 * which needs _objects filled and fills _links. The level and chain queries read _links, while the
 * others go to the definition maps. New static data means building a new catalog.
 */
#include "merge/board/MergeCatalog.h"

#include <algorithm>
#include <utility>

#include "base/collections/Sorting.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

MergeCatalog::MergeCatalog(const StaticDataContext& staticData)
    : _objects(staticData.GetDefinitions<MergeObjectDefinition>()),
      _rarities(staticData.GetDefinitions<RarityDefinition>()),
      _grids(staticData.GetDefinitions<MergeGridDefinition>().Values()),
      _layouts(staticData.GetDefinitions<MergeGridCellDefinition>()) {
    // MergeService numbers its boards by their place in this list, so the order decides which
    // board an index means.
    StableSortBy(_grids, &MergeGridDefinition::Index);
    // Where the data has no such definition, the default-built one stays, and the accessors still
    // have something to return.
    if (const auto storage = staticData.GetDefinition<MergeStorageDefinition>()) _storage = *storage;
    if (const auto configuration = staticData.GetDefinition<ConfigurationDefinition>()) _configuration = *configuration;

    const auto wildCard = std::ranges::find_if(_objects, [](const auto& entry) { return entry.second->IsWildCard; });
    if (wildCard != _objects.end()) _wildCardId = wildCard->first;
    LinkChains();
}

void MergeCatalog::LinkChains() {
    DefinitionMap<MergeObjectDefinition> below;
    for (const auto& [id, definition] : _objects) below.emplace(definition->Becomes, definition);

    for (const auto& [id, definition] : _objects) {
        // A chain ends where a link is missing, or would close a loop.
        MergeObjectDefinitions chain{definition};
        const auto extend = [&chain](MergeObjectDefinitionPtr link) {
            if (!link || std::ranges::count(chain, link) > 0) return false;
            chain.push_back(std::move(link));
            return true;
        };

        // The walk down comes first. In a chain A, B, C the pass for B gathers B, A; reversed,
        // that is A, B, so B is level 2 and stands last, where the walk up adds C.
        while (extend(below.ValueOr(chain.back()->Id))) {
        }
        std::ranges::reverse(chain);
        const int level = static_cast<int>(chain.size());
        while (extend(Find(chain.back()->Becomes))) {
        }
        _links.emplace(id, {std::move(chain), level});
    }
}

MergeObjectDefinitionPtr MergeCatalog::Find(std::string_view id) const {
    return _objects.ValueOr(id);
}

MergeObjectDefinitionPtr MergeCatalog::LevelAbove(std::string_view id) const {
    const MergeObjectDefinitionPtr definition = Find(id);
    return definition ? Find(definition->Becomes) : nullptr;
}

MergeObjectDefinitionPtr MergeCatalog::LevelBelow(std::string_view id) const {
    const int level = LevelOf(id);
    // Levels count from 1 and the chain from 0, so level 3 finds the one below at index 1. Level 1
    // and an unknown id's -1 both give null.
    return level > 1 ? ChainOf(id)[level - 2] : nullptr;
}

std::shared_ptr<RarityDefinition> MergeCatalog::RarityOf(std::string_view id) const {
    const MergeObjectDefinitionPtr definition = Find(id);
    return definition ? _rarities.ValueOr(definition->RarityId) : nullptr;
}

const MergeObjectDefinitions& MergeCatalog::ChainOf(std::string_view id) const {
    // The answer is a reference, so the empty one must outlive the call.
    static const MergeObjectDefinitions none;
    const Link* link = _links.Find(id);
    return link ? link->Chain : none;
}

int MergeCatalog::LevelOf(std::string_view id) const {
    const Link* link = _links.Find(id);
    return link ? link->Level : -1;
}

int MergeCatalog::MaxLevelOf(std::string_view id) const {
    const Link* link = _links.Find(id);
    return link ? static_cast<int>(link->Chain.size()) : -1;
}

bool MergeCatalog::IsWildCard(std::string_view id) const {
    const MergeObjectDefinitionPtr definition = Find(id);
    return definition && definition->IsWildCard;
}

MergeGridCellDefinition::ItemList MergeCatalog::LayoutOf(const MergeGridDefinition& grid) const {
    const auto layout = _layouts.ValueOr(grid.Id);
    return layout ? layout->Items : MergeGridCellDefinition::ItemList();
}

} // namespace vallowyn
