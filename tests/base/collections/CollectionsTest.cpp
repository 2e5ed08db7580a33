/*
 * Checks a map that keeps insertion order and a stable sort by key. Both promise an order that
 * callers can see, so the tests compare whole sequences.
 */
#include <memory>

#include <gmock/gmock.h>

#include "base/collections/OrderedMap.h"
#include "base/collections/Sorting.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsItsOrderAndItsReferencesThroughChanges) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    const int& kept = map.at("b");
    map.insert_or_assign("c", 4);
    EXPECT_FALSE(map.emplace("c", 5).second);
    // The key passed in is a reference into the very entry being erased, so it must not be read
    // after the entry is gone.
    map.erase(map.find("a")->first);
    // An erased key comes back at the end, whereas assigning to an existing one, as with "c",
    // keeps its place.
    map["a"] = 6;
    // A key that is handed over.
    EXPECT_TRUE(map.insert_or_assign(std::string("d"), 7).second);
    EXPECT_FALSE(map.insert_or_assign(std::string("b"), 8).second);

    EXPECT_THAT(map, ElementsAre(Pair("c", 4), Pair("b", 8), Pair("a", 6), Pair("d", 7)));
    EXPECT_EQ(&kept, map.Find("b"));
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map.at("d"), 7);
}

TEST(OrderedMap, CopiesAndMovesOutliveTheOriginal) {
    auto original = std::make_unique<OrderedMap<std::string, int>>();
    (*original)["a"] = 1;
    OrderedMap<std::string, int> copy;
    copy = *original;
    const auto moved = std::move(*original);
    // Really destroys the source, so a copy or moved map that still pointed into it would now read
    // freed memory.
    original.reset();

    ++copy["a"];
    EXPECT_EQ(copy.at("a"), 2);
    EXPECT_EQ(moved.at("a"), 1);
}

TEST(Sorting, KeepsEqualItemsInOrderBothWays) {
    std::vector<int> numbers(100);
    std::iota(numbers.begin(), numbers.end(), 0);
    const auto lastDigit = [](int number) { return number % 10; };

    StableSortBy(numbers, lastDigit);
    // Position 23 holds 3 * 10 + 2 = 32: last digit 2, and the fourth number having it.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(numbers[i], i % 10 * 10 + i / 10);
    StableSortByDescending(numbers, lastDigit);
    // Position 23 now holds 37. The tens still rise within each digit, which merely reversing the
    // ascending result would not give.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(numbers[i], i % 10 * 10 + 9 - i / 10);
}

} // namespace
} // namespace vallowyn
