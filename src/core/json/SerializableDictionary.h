#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/text/Strings.h"

namespace vallowyn {

// A map that can pass through a store which knows only arrays, as one array of keys and one of values.
template <class Key, class Value, class... Comparison>
class SerializableDictionary : public OrderedMap<Key, Value, Comparison...> {
public:
    std::optional<std::vector<Key>> StoredKeys;
    std::optional<std::vector<Value>> StoredValues;

    using OrderedMap<Key, Value, Comparison...>::OrderedMap;

    template <class Map>
        requires requires { typename Map::mapped_type; }
    explicit SerializableDictionary(const Map& other) {
        CopyFrom(other);
    }

    template <class Map>
    void CopyFrom(Map other) {
        this->clear();
        for (auto& [key, value] : other) this->insert_or_assign(key, std::move(value));
    }

    void OnBeforeSerialize() {
        StoredKeys = this->Keys();
        StoredValues = this->Values();
    }

    // Arrays that are missing or differ in length change nothing.
    void OnAfterDeserialize() {
        if (!StoredKeys || !StoredValues || StoredKeys->size() != StoredValues->size()) return;
        this->clear();
        for (std::size_t i = 0; i < StoredKeys->size(); ++i) {
            this->insert_or_assign((*StoredKeys)[i], std::move((*StoredValues)[i]));
        }
        StoredKeys.reset();
        StoredValues.reset();
    }
};

template <class Value>
using SerializableDictionaryIgnoreCase = SerializableDictionary<std::string, Value, IgnoreCaseHash, IgnoreCaseEqual>;

} // namespace vallowyn
