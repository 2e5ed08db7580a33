/*
 * Wraps a vector so that its changes go through methods that alter the items first and then raise
 * one event saying what changed. Listeners run before the method returns and see the list in its
 * new state.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/reactive/Event.h"

namespace vallowyn {

// What has just happened to an observable list.
struct ListChange {
    enum class Kind { Add, Remove, Replace, Move, Reset };

    Kind What;
    // Where the item is now, or was if it has been removed. A Reset leaves it at 0, where it says
    // nothing.
    std::size_t Index = 0;
    std::size_t OldIndex = 0; // where a moved item came from
};

// A list that reports each change after making it. An index out of range throws std::out_of_range.
template <class T>
class ObservableList {
public:
    using ValueType = T;

    const std::vector<T>& Items() const { return _items; }
    const T& operator[](std::size_t index) const { return _items.at(index); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    const Event<ListChange>& Changed() const { return _changed; }

    void Add(T item) { Insert(_items.size(), std::move(item)); }

    void Insert(std::size_t index, T item) {
        if (index > _items.size()) throw std::out_of_range("An item cannot be inserted past the end of its list");
        _items.insert(_items.begin() + index, std::move(item));
        _changed.Raise({ListChange::Kind::Add, index});
    }

    // Items that leave the list live until the listeners have been told.
    void RemoveAt(std::size_t index) {
        [[maybe_unused]] const T removed = std::move(_items.at(index));
        _items.erase(_items.begin() + index);
        _changed.Raise({ListChange::Kind::Remove, index});
    }

    // Removes the first equal item only. Without a match there is no event.
    bool Remove(const T& item) {
        const auto found = std::ranges::find(_items, item);
        if (found == _items.end()) return false;
        RemoveAt(found - _items.begin());
        return true;
    }

    void Replace(std::size_t index, T item) {
        // After the swap the parameter holds the old item, which keeps it alive until the
        // listeners have been told.
        std::swap(_items.at(index), item);
        _changed.Raise({ListChange::Kind::Replace, index});
    }

    // The target index counts after the item has been taken out: moving 0 to 2 in A B C D gives B
    // C A D. Moving an item to its own place still raises the event.
    void Move(std::size_t from, std::size_t to) {
        if (std::max(from, to) >= _items.size()) throw std::out_of_range("An item cannot be moved outside its list");
        T item = std::move(_items[from]);
        _items.erase(_items.begin() + from);
        _items.insert(_items.begin() + to, std::move(item));
        _changed.Raise({ListChange::Kind::Move, to, from});
    }

    void Reset(std::vector<T> items) {
        // The old items stay in the parameter during the event. It is raised even if the list was
        // empty and stays so.
        _items.swap(items);
        _changed.Raise({ListChange::Kind::Reset});
    }

    void Clear() { Reset({}); }

private:
    std::vector<T> _items;
    // A copied list starts without listeners, and assigning to a list replaces its items without
    // raising this.
    Event<ListChange> _changed;
};

} // namespace vallowyn
