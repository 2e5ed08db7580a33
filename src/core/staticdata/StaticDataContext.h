#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "core/TypeName.h"
#include "core/staticdata/GameContextDefinition.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// The static data of one game context: a table of definitions for each type, under the type's name. A type whose sheet
// was not listed, or could not be read, is there without a table.
//
// The typed look-ups find the table of exactly that type. Ask for a const type to get pointers to const.
class StaticDataContext {
public:
    using Tables = OrderedMap<std::string, std::optional<DefinitionTable>>;

    static constexpr const char* ConfigDefinitionId = "Config";

    explicit StaticDataContext(std::shared_ptr<GameContextDefinition> definition);

    const std::shared_ptr<GameContextDefinition>& Definition() const { return _definition; }

    // Replaces an earlier table of the type.
    void Add(std::string_view type, std::optional<DefinitionTable> definitions);
    bool IsInitialized() const { return !_definitions.empty(); }
    bool HasDefinition(std::string_view type) const { return _definitions.contains(type); }

    const Tables& GetDefinitions() const { return _definitions; }
    // Throws std::out_of_range for a type that was never added.
    const std::optional<DefinitionTable>& GetDefinitions(std::string_view type) const;

    template <class T>
    static const std::string& ClassToType() {
        static const std::string name = ShortTypeName(typeid(T));
        return name;
    }

    // A copy of the table, which is empty when there is none.
    template <class T>
    DefinitionMap<T> GetDefinitions() const {
        DefinitionMap<T> definitions;
        if (const DefinitionTable* table = FindTable(ClassToType<T>())) {
            for (const auto& [id, definition] : *table) {
                definitions.emplace(id, std::dynamic_pointer_cast<T>(definition));
            }
        }
        return definitions;
    }

    // Null, and a line in the log, when the table or the id is missing.
    template <class T>
    std::shared_ptr<T> GetDefinition(std::string_view id) const {
        return std::dynamic_pointer_cast<T>(FindOrLog(ClassToType<T>(), id));
    }

    // The one definition of a Config sheet, or null.
    template <class T>
    std::shared_ptr<T> GetDefinition() const {
        const DefinitionTable* table = FindTable(ClassToType<T>());
        return table ? std::dynamic_pointer_cast<T>(table->ValueOr(ConfigDefinitionId)) : nullptr;
    }

    // The same, or one with the initial values when there is no such sheet.
    template <class T>
    std::shared_ptr<T> GetDefinitionOrDefault() const {
        auto definition = GetDefinition<T>();
        return definition ? definition : std::make_shared<T>();
    }

    // Sorted by Index. Throws std::out_of_range when there is no table.
    template <class T>
    std::vector<std::shared_ptr<T>> GetDefinitionsList() const {
        std::vector<std::shared_ptr<T>> definitions;
        for (const auto& definition : SortedByIndex(ClassToType<T>())) {
            definitions.push_back(std::dynamic_pointer_cast<T>(definition));
        }
        return definitions;
    }

    // Hands the action a shared_ptr to each definition. Throws std::out_of_range when there is no table.
    template <class T, class Action>
    void ForEachDefinition(Action action) const {
        for (const auto& entry : RequireTable(ClassToType<T>())) action(std::dynamic_pointer_cast<T>(entry.second));
    }

private:
    const DefinitionTable* FindTable(std::string_view type) const;
    const DefinitionTable& RequireTable(std::string_view type) const;
    std::shared_ptr<StaticDataDefinition> FindOrLog(std::string_view type, std::string_view id) const;
    std::vector<std::shared_ptr<StaticDataDefinition>> SortedByIndex(std::string_view type) const;

    std::shared_ptr<GameContextDefinition> _definition;
    Tables _definitions;
};

// The static data of every game context, by the context's key.
struct StaticData {
    // The context whose sheets are merged into every other.
    static constexpr const char* SharedContext = "Shared";

    OrderedMap<std::string, std::shared_ptr<StaticDataContext>> Contexts;
};

} // namespace vallowyn
