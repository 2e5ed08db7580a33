#pragma once

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

// Sorts that keep equal items in their order. Use these: std::stable_sort in this standard library calls a function
// that it has itself deprecated, which our warnings refuse.
namespace vallowyn {

template <class T, class Less = std::less<>>
void StableSort(std::vector<T>& items, Less less = {}) {
    // Items in order already, as most lists that are sorted again are, stay where they are.
    if (std::is_sorted(items.begin(), items.end(), less)) return;
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        return left < right ? !less(items[right], items[left]) : left != right && less(items[left], items[right]);
    });

    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::size_t index : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

// The key is a function or a pointer to a member. A tuple sorts by several keys.
template <class T, class Key>
void StableSortBy(std::vector<T>& items, Key key) {
    StableSort(items, [&](const T& left, const T& right) { return std::invoke(key, left) < std::invoke(key, right); });
}

template <class T, class Key>
void StableSortByDescending(std::vector<T>& items, Key key) {
    StableSort(items, [&](const T& left, const T& right) { return std::invoke(key, right) < std::invoke(key, left); });
}

} // namespace vallowyn
