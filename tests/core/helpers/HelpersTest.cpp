/*
 * Covers the small shared helpers: enum names, text splitting, memoizing, dictionaries, reactive
 * streams, per-process singletons and edge-case arithmetic. The tests are independent of each
 * other and concentrate on what happens with unknown, empty, duplicate or overflowing input. The
 * stream tests also check that subscriptions end when their owner does.
 */
#include <limits>
#include <set>

#include "base/reactive/Property.h"
#include "core/helpers/CustomExtensions.h"
#include "core/helpers/DataHelper.h"
#include "core/helpers/EnumHelper.h"
#include "core/helpers/MathHelper.h"
#include "core/helpers/Memoizer.h"
#include "core/helpers/Singleton.h"
#include "core/helpers/SubscribeUtil.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The values are out of order and have gaps, so tests can tell declaration order from value order
// and find a number such as 3 that has no name.
VALLOWYN_ENUM(Weather, Storm = 5, Clear = 0, Rain = 2);

using HelpersTest = LoopTest;

TEST_F(HelpersTest, EnumHelperReadsAnUnknownNameAsZero) {
    using Helper = EnumHelper<Weather>;
    EXPECT_EQ(Helper::Get("Rain"), Weather::Rain);
    EXPECT_EQ(Helper::Get("5"), Weather::Storm);
    // Names are case-sensitive and an unknown one reads as the value 0, here Clear. Only IsOfType
    // tells such a name from a real "Clear".
    EXPECT_EQ(Helper::Get("rain"), Weather::Clear);
    EXPECT_FALSE(Helper::IsOfType("rain"));
    EXPECT_EQ(Helper::Name(Weather{3}), std::nullopt);

    // The set sorts by value, so the match also requires ToList to be in value order: Clear, Rain,
    // Storm. With three values, 100 draws practically always hit each one.
    std::set<Weather> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Helper::Random());
    EXPECT_THAT(drawn, testing::ElementsAreArray(Helper::ToList()));
}

TEST_F(HelpersTest, DataHelperTrimsPartsAndKeepsEmptyOnes) {
    EXPECT_THAT(DataHelper::ParseCommaSeparated(" a, b,,c "), ElementsAre("a", "b", "", "c"));
    // A trailing separator yields an empty last part, while empty text yields no parts at all.
    EXPECT_THAT(DataHelper::ParseAmpersandSeparated("a&"), ElementsAre("a", ""));
    EXPECT_THAT(DataHelper::ParseCommaSeparated(""), IsEmpty());
}

TEST_F(HelpersTest, MemoizerCallsOnceForEachSetOfArguments) {
    int calls = 0;
    const auto label = Memoizer::Memoize([&](std::string_view id, int level) {
        ++calls;
        return Format("{0}{1}", id, level);
    });
    std::string id = "a";
    EXPECT_EQ(label(id, 1), "a1");
    // Changing the text in place shows that the cache owns its keys. Had it kept the string_view,
    // the stored key would now read "b" and the next call would return "a1".
    id[0] = 'b';
    EXPECT_EQ(label(id, 1), "b1");
    EXPECT_EQ(label("a", 2), "a2");
    // Converting to a one-tuple function and back still reaches the same cache. The three calls
    // counted are ("a", 1), ("b", 1) and ("a", 2).
    EXPECT_EQ(Memoizer::Detuplify(Memoizer::Tuplify(label))("a", 1), "a1");
    EXPECT_EQ(calls, 3);
}

TEST_F(HelpersTest, DictionariesRefuseADuplicateKeyAndProduceAFallbackLazily) {
    // The key is the word's length, so "oak" and "elm" collide on 3. Keys keep the order of
    // insertion, 3 before 1.
    const auto length = [](const std::string& word) { return word.size(); };
    const auto words = ToDictionary(std::vector<std::string>{"oak", "a"}, length);
    EXPECT_THAT(words.Keys(), ElementsAre(3, 1));
    EXPECT_THROW(ToDictionary(std::vector<std::string>{"oak", "elm"}, length), std::invalid_argument);

    EXPECT_EQ(TryGetValue(words, 2, "none"), "none");
    EXPECT_EQ(TryGetValue(words, 2, [] { return "made"; }), "made");
    // The fallback throws if it is run, which proves that a key that is present never triggers it.
    EXPECT_EQ(TryGetValue(words, 3, []() -> std::string { throw std::logic_error("not needed"); }), "oak");
}

TEST_F(HelpersTest, CurrentValueTakesOnlyWhatIsReplayed) {
    // A ModelProperty replays its value to a new subscriber and a ViewProperty does not, so the
    // second read yields the default 0. The listener count shows that reading leaves no
    // subscription behind.
    const ModelProperty<int> replaying(4);
    const ViewProperty<int> silent(4);
    EXPECT_EQ(CurrentValue(Observe(replaying)), 4);
    EXPECT_EQ(CurrentValue(Observe(silent)), 0);
    EXPECT_EQ(replaying.Changed().ListenerCount(), 0u);
}

TEST_F(HelpersTest, AStreamIsShownAndLoggedUntilItsTextEnds) {
    struct Caption : Scope {
        void SetText(std::string text) { Shown = std::move(text); }
        std::string Shown;
    } caption;
    ModelProperty<int> coins(1);
    // DebugLog sits before the conversion, so it records 1 and 2 while the caption receives 10 and
    // 20.
    SubscribeToText(DebugLog(Observe(coins), "coins"), caption, [](int count) { return count * 10; });
    coins.Set(2);
    // Ending the caption's scope completes the stream, which logs OnComplete. The value 3 then
    // reaches neither the log nor the caption.
    caption.EndScope();
    coins.Set(3);

    EXPECT_EQ(caption.Shown, "20");
    std::vector<std::string> lines;
    for (const LogEntry& entry : Logged.Entries()) lines.push_back(entry.Text);
    EXPECT_THAT(lines,
                ElementsAre("[coins] Subscribe", "[coins] OnNext: [1]", "[coins] OnNext: [2]", "[coins] OnComplete"));
}

TEST_F(HelpersTest, SubscribeUtilRefreshesForAcceptedValuesUntilDisposed) {
    int refreshes = 0;
    SubscribeUtil subscriber(Owner, [&] { ++refreshes; });
    Event<int> levelReached;
    ModelProperty<int> coins;
    // Enabling an event refreshes nothing, as it has no current value. Enabling a property
    // refreshes at once, which accounts for the single refresh so far.
    subscriber.Enable(levelReached, [](int level) { return level > 1; });
    subscriber.Enable(coins);
    EXPECT_EQ(refreshes, 1);

    // The filter rejects 1 and accepts 2, so these two raises add one refresh.
    levelReached.Raise(1);
    levelReached.Raise(2);
    EXPECT_EQ(refreshes, 2);

    subscriber.Dispose();
    coins.Set(5);
    // Disposal is final: it cuts existing subscriptions, and a later Enable does not even give the
    // initial refresh.
    subscriber.Enable(coins);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(HelpersTest, ASingletonBelongsToItsProcess) {
    struct Tally : Singleton<Tally> {
        int Count = 0;
    };
    ++Tally::Instance().Count;
    EXPECT_EQ(Tally::Instance().Count, 1);
    // Constructing another Process makes it the current one, so Instance creates a fresh Tally
    // that counts from 0.
    const Process other;
    EXPECT_EQ(Tally::Instance().Count, 0);
}

TEST_F(HelpersTest, MathHelperIsDefinedAtTheEdges) {
    // The limits are reversed on purpose. The results match testing the upper limit first: 2
    // exceeds 1 and gives 1, while 0 does not and is raised to 3.
    EXPECT_EQ(MathHelper::Clamp(2, 3, 1), 1);
    EXPECT_EQ(MathHelper::Clamp(0, 3, 1), 3);
    // Fibonacci number 46 still fits an int. Number 47 would be 2,971,215,073, so the result stops
    // at the largest int, while the floating-point form goes to infinity.
    const std::pair<int, int> cases[] = {
        {-1, 0}, {0, 0}, {1, 1}, {10, 55}, {46, 1'836'311'903}, {47, std::numeric_limits<int>::max()}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(MathHelper::Fibonacci(n), expected);
    EXPECT_EQ(MathHelper::Fibonacci(1e300), INFINITY);
}

} // namespace
} // namespace vallowyn
