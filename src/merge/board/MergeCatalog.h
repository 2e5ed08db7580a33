#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "core/staticdata/ConfigurationDefinition.h"

namespace vallowyn {

class StaticDataContext;

// The static data of the merge boards in one game context, with every object's chain worked out.
//
// A save may hold objects that the data no longer defines, so every look-up has an answer for an unknown id.
class MergeCatalog {
public:
    MergeCatalog() = default;
    explicit MergeCatalog(const StaticDataContext& staticData);

    // Each of these is null when there is none.
    MergeObjectDefinitionPtr Find(std::string_view id) const;
    MergeObjectDefinitionPtr LevelAbove(std::string_view id) const;
    MergeObjectDefinitionPtr LevelBelow(std::string_view id) const;
    std::shared_ptr<RarityDefinition> RarityOf(std::string_view id) const;

    // Lowest level first; empty for an unknown id. Where chains join, the way down is the first one in the sheet.
    const MergeObjectDefinitions& ChainOf(std::string_view id) const;
    // From 1, or -1 for an unknown id.
    int LevelOf(std::string_view id) const;
    int MaxLevelOf(std::string_view id) const;

    bool IsWildCard(std::string_view id) const;
    // That of the first wildcard in the sheet, or empty.
    const std::string& WildCardId() const { return _wildCardId; }

    // By board index.
    const std::vector<std::shared_ptr<MergeGridDefinition>>& Grids() const { return _grids; }
    // Empty for a board without a layout.
    MergeGridCellDefinition::ItemList LayoutOf(const MergeGridDefinition& grid) const;

    const MergeStorageDefinition& Storage() const { return _storage; }
    const ConfigurationDefinition& Configuration() const { return _configuration; }

private:
    struct Link {
        MergeObjectDefinitions Chain;
        int Level = 0;
    };

    void LinkChains();

    DefinitionMap<MergeObjectDefinition> _objects;
    OrderedMap<std::string, Link> _links;
    std::string _wildCardId;
    DefinitionMap<RarityDefinition> _rarities;
    std::vector<std::shared_ptr<MergeGridDefinition>> _grids;
    DefinitionMap<MergeGridCellDefinition> _layouts;
    MergeStorageDefinition _storage;
    ConfigurationDefinition _configuration;
};

} // namespace vallowyn
