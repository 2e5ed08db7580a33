#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/OrderedMap.h"

namespace vallowyn {

template <class T>
class Fields;

// The base of everything that a sheet of static data defines.
struct StaticDataDefinition {
    std::string Id;
    int Index = 0; // the position in its sheet

    StaticDataDefinition() = default;
    StaticDataDefinition(const StaticDataDefinition&) = default;
    StaticDataDefinition& operator=(const StaticDataDefinition&) = default;
    virtual ~StaticDataDefinition() = default;

    // Negative, zero or positive, by sheet order.
    int CompareTo(const StaticDataDefinition& other) const { return (Index > other.Index) - (Index < other.Index); }

    static void Describe(Fields<StaticDataDefinition>& fields);
};

// Marks a row of an itemized definition.
struct StaticDataItem {};

// The id of the one definition of an ItemizedTab sheet.
inline constexpr const char* DefaultDefinitionId = "Default";

// A definition that is a list of rows. Only the row needs a Describe:
//
//     struct LootTableDefinition : ItemizedStaticDataDefinition<LootTableItem> {};
template <class Row>
struct ItemizedStaticDataDefinition : StaticDataDefinition {
    using Item = Row;
    using ItemList = std::vector<std::shared_ptr<Row>>;

    static constexpr const char* Default = DefaultDefinitionId;

    ItemList Items; // in sheet order, and none of them null

    // The sheet reader calls this once Id and Index are set. Override it to index the rows or to link them.
    virtual void SetItems(ItemList items) { Items = std::move(items); }
};

// Definitions by id, in sheet order.
template <class Definition>
using DefinitionMap = OrderedMap<std::string, std::shared_ptr<Definition>>;

using DefinitionTable = DefinitionMap<StaticDataDefinition>;

} // namespace vallowyn
