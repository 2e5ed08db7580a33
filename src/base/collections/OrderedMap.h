#pragma once

#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vallowyn {

// What a map is searched with: a text key is looked up without being copied.
template <class Key>
using LookupKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

// A hash map that is walked in the order of insertion. It is used like the standard maps, and as with std::map,
// references and iterators stay valid until their own entry is erased.
template <class Key, class Value, class Hash = std::hash<LookupKey<Key>>, class Equal = std::equal_to<LookupKey<Key>>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) insert_or_assign(entry.first, entry.second);
    }
    OrderedMap(const OrderedMap& other) {
        for (const value_type& entry : other) try_emplace(entry.first, entry.second);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        _entries.swap(other._entries);
        _index.swap(other._index);
        return *this;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool contains(const LookupKey<Key>& key) const { return _index.contains(key); }
    iterator find(const LookupKey<Key>& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : found->second;
    }
    const_iterator find(const LookupKey<Key>& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : const_iterator(found->second);
    }
    Value& at(const LookupKey<Key>& key) { return _index.at(key)->second; }
    const Value& at(const LookupKey<Key>& key) const { return _index.at(key)->second; }
    Value& operator[](const LookupKey<Key>& key) { return try_emplace(key).first->second; }

    // The value under the key, or null.
    Value* Find(const LookupKey<Key>& key) {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    const Value* Find(const LookupKey<Key>& key) const {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    Value ValueOr(const LookupKey<Key>& key, Value fallback = Value()) const {
        const Value* found = Find(key);
        return found ? *found : std::move(fallback);
    }

    // Copies, which are safe to walk while the map changes.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const value_type& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const value_type& entry : _entries) values.push_back(entry.second);
        return values;
    }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const LookupKey<Key>& key, Arguments&&... arguments) {
        if (const auto found = find(key); found != end()) return {found, false};
        const auto added = _entries.emplace(end(), Key(key), Value(std::forward<Arguments>(arguments)...));
        _index.emplace(added->first, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const LookupKey<Key>& key, Value value) {
        return try_emplace(key, std::move(value));
    }
    // An entry that is replaced keeps its place.
    std::pair<iterator, bool> insert_or_assign(const LookupKey<Key>& key, Value value) {
        const auto found = find(key);
        if (found == end()) return try_emplace(key, std::move(value));
        found->second = std::move(value);
        return {found, false};
    }
    // The same, for a key that is taken over: it is looked up once, and not copied.
    template <class Taken>
        requires(std::is_same_v<Taken, Key> && !std::is_same_v<Key, LookupKey<Key>>)
    std::pair<iterator, bool> insert_or_assign(Taken&& key, Value value) {
        const auto added = _entries.emplace(end(), std::move(key), std::move(value));
        try {
            const auto [known, isNew] = _index.try_emplace(added->first, added);
            if (isNew) return {added, true};
            known->second->second = std::move(added->second);
            _entries.erase(added);
            return {known->second, false};
        } catch (...) {
            _entries.erase(added);
            throw;
        }
    }

    iterator erase(const_iterator position) {
        _index.erase(position->first);
        return _entries.erase(position);
    }
    std::size_t erase(const LookupKey<Key>& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(const_iterator(found));
        return 1;
    }
    void clear() {
        _index.clear();
        _entries.clear();
    }

    // Two maps are equal when they hold the same entries, in whatever order.
    bool operator==(const OrderedMap& other) const {
        if (size() != other.size()) return false;
        for (const value_type& entry : _entries) {
            const Value* match = other.Find(entry.first);
            if (!match || !(*match == entry.second)) return false;
        }
        return true;
    }

private:
    std::list<value_type> _entries;
    std::unordered_map<LookupKey<Key>, iterator, Hash, Equal> _index; // text keys point into the entries
};

} // namespace vallowyn
