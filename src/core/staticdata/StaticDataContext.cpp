/*
 * Stores the definition tables of one context and does the look-ups behind the typed templates of
 * the class, which pass in a type name and cast the results. A type can be unknown, known without
 * a table, or known with one, and the helpers differ in how they answer the first two.
 */
#include "core/staticdata/StaticDataContext.h"

#include <stdexcept>
#include <utility>

#include "base/collections/Sorting.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger StaticDataContextLog("StaticDataContext");

} // namespace

StaticDataContext::StaticDataContext(std::shared_ptr<GameContextDefinition> definition)
    : _definition(std::move(definition)) {}

// Adding nullopt still makes the type known: HasDefinition then answers true, and GetDefinitions
// by name returns an empty optional instead of throwing.
void StaticDataContext::Add(std::string_view type, std::optional<DefinitionTable> definitions) {
    _definitions.insert_or_assign(type, std::move(definitions));
}

const std::optional<DefinitionTable>& StaticDataContext::GetDefinitions(std::string_view type) const {
    if (const auto* table = _definitions.Find(type)) return *table;
    throw std::out_of_range(fmt::format("The static data has no type {}.", type));
}

const DefinitionTable* StaticDataContext::FindTable(std::string_view type) const {
    const auto* table = _definitions.Find(type);
    // The first star gives the optional and the second its table. The pointer refers into
    // _definitions, so it must not be kept across an Add.
    return table && table->has_value() ? &**table : nullptr;
}

const DefinitionTable& StaticDataContext::RequireTable(std::string_view type) const {
    if (const DefinitionTable* table = FindTable(type)) return *table;
    throw std::out_of_range(fmt::format("The static data has no table of {}.", type));
}

std::shared_ptr<StaticDataDefinition> StaticDataContext::FindOrLog(std::string_view type, std::string_view id) const {
    const DefinitionTable* table = FindTable(type);
    if (!table) {
        StaticDataContextLog.Error("Couldn't find mapping {}!", type);
        return nullptr;
    }
    auto definition = table->ValueOr(id);
    if (!definition) StaticDataContextLog.Warn("Couldn't find definition with id {} for type {}.", id, type);
    return definition;
}

std::vector<std::shared_ptr<StaticDataDefinition>> StaticDataContext::SortedByIndex(std::string_view type) const {
    // The sort works on a local list, so the table keeps its order. Definitions with equal Index
    // stay in table order.
    auto definitions = RequireTable(type).Values();
    StableSortBy(definitions, &StaticDataDefinition::Index);
    return definitions;
}

} // namespace vallowyn
