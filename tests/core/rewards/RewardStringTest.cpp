/*
 * Checks the text form of rewards, in which an entry has five parts separated by colons and
 * entries are joined by commas. ToReward reads a single entry and ToList a whole list, while the
 * From functions write the text. An entry that cannot be read is logged and becomes a default
 * reward, so one bad entry does not spoil its neighbours. The JSON form and the conversion to and
 * from loot rows are covered too.
 */
#include "core/rewards/RewardString.h"

#include <set>

#include "base/json/Serialization.h"
#include "base/math/Random.h"
#include "base/reflect/Fields.h"
#include "core/rewards/RewardType.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using RewardStrings = LoopTest;

const Reward Coins(RewardAction::Grant, RewardType::Resource, "R_Coin", 25);
// A default reward, which is what empty and malformed entries turn into.
const Reward Nothing;

TEST_F(RewardStrings, EntriesAreReadLeniently) {
    // The first part is not checked. The type may be padded or given as its number, the id is
    // trimmed, and the quantity may have a sign or exponent: +2.5e1 is 25.
    for (const char* text : {"RR:G:Resource:R_Coin:25", "XX:G: Resource : R_Coin : +2.5e1 ", ":G:2:R_Coin:25.0"}) {
        EXPECT_EQ(RewardString(text).ToReward(), Coins) << text;
    }
    // Type names are case-sensitive, but an unknown one still gives a reward, marked NotSupported.
    EXPECT_EQ(RewardString("RR:G:resource:R_Coin:25").ToReward().Type, RewardType::NotSupported);
    EXPECT_EQ(RewardString().ToReward(), Nothing);
    // Empty entries, including the one after the last comma, keep their place in the list.
    EXPECT_THAT(RewardString("RR:G:Resource:R_Coin:25,,RR:R:ZoneUnlock:Z:1,").ToList(),
                ElementsAre(Coins, Nothing, Reward(RewardAction::Revoke, RewardType::ZoneUnlock, "Z", 1), Nothing));
}

TEST_F(RewardStrings, AMalformedEntryIsLoggedAndDoesNothing) {
    // A colon inside the id makes six parts. The action, unlike the type, is neither trimmed nor
    // matched without regard to case. ToReward refuses text with two entries instead of taking the
    // first.
    const std::pair<const char*, const char*> cases[] = {
        {"RR:G:Resource:R:Coin:25", "RR:G:Resource:R:Coin:25. Expected 5 parts."},
        {"RR:g:Resource:R_Coin:25", "RR:g:Resource:R_Coin:25. Expected action to be G or R."},
        {"RR: G:Resource:R_Coin:25", "RR: G:Resource:R_Coin:25. Expected action to be G or R."},
        {"RR:G:Badge:A:1,RR:G:Badge:B:1", "RR:G:Badge:B:1. Please use ToList()."},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(RewardString(text).ToReward(), Nothing) << text;
        EXPECT_TRUE(Logged.Saw(message)) << text;
    }
    // The quantity must be a finite decimal number that uses up the whole part, so "5x" fails on
    // its tail and "1e999" on overflow.
    for (const std::string quantity : {"", "5x", "nan", "inf", "-Infinity", "0x10", "1e999"}) {
        const std::string text = "RR:R:Resource:R_Coin:" + quantity;
        EXPECT_EQ(RewardString(text).ToReward(), Nothing) << text;
        EXPECT_TRUE(Logged.Saw("Exception parsing reward string: \nRS: " + text + "\n\nException:")) << text;
    }
    // Empty text is an empty list here, although ToReward gives a default reward for it.
    EXPECT_TRUE(RewardString().ToList().empty());
    EXPECT_TRUE(Logged.Saw("Received empty reward string."));
}

TEST_F(RewardStrings, QuantitiesAreWrittenWithFifteenDigits) {
    // Fifteen significant digits turn 0.30000000000000004 into "0.3". An exponent appears from
    // 1e15 upward and for 0.000025, but not yet for 0.0001, and negative zero loses its sign.
    const std::pair<double, std::string> cases[] = {
        {25, "25"},      {-2.5, "-2.5"},     {0.1 + 0.2, "0.3"},    {999999999999999, "999999999999999"},
        {1e15, "1E+15"}, {0.0001, "0.0001"}, {0.000025, "2.5E-05"}, {-0.0, "0"},
    };
    for (const auto& [quantity, text] : cases) {
        const auto written = RewardString::FromRewardParts(RewardAction::Revoke, RewardType::VIP, "X", quantity);
        EXPECT_EQ(written.ToString(), "RR:R:VIP:X:" + text);
        // Compared with a small tolerance, because "0.3" does not read back as exactly 0.1 + 0.2.
        EXPECT_DOUBLE_EQ(written.ToReward().Quantity, quantity);
    }
}

TEST_F(RewardStrings, ListsAreJoinedWithCommas) {
    EXPECT_TRUE(RewardString::FromRewardList({}).IsEmpty());
    const RewardString both = RewardString::FromRewardList({Coins, Coins});
    EXPECT_EQ(both.ToString(), "RR:G:Resource:R_Coin:25,RR:G:Resource:R_Coin:25");
    // An empty reward string still takes a place when joined, so the list begins with a default
    // reward.
    EXPECT_THAT(RewardString::FromRewardStrings({RewardString(), both}).ToList(), ElementsAre(Nothing, Coins, Coins));
}

TEST_F(RewardStrings, HaveTheirSavedForms) {
    EXPECT_EQ(ToJson(Coins), R"({"Id":"R_Coin","Quantity":25.0,"Type":"Resource"})");
    EXPECT_EQ(FromJson<Reward>(ToJson(Coins)), Coins);
    EXPECT_EQ(ToJson(RewardString()), R"("")");
    // A number is taken as its text and null as an empty reward string, but an object is refused.
    EXPECT_THAT(FromJson<std::vector<RewardString>>(R"(["a", 12, null])"),
                ElementsAre(RewardString("a"), RewardString("12"), RewardString()));
    EXPECT_THROW(FromJson<RewardString>("{}"), JsonError);
}

TEST_F(RewardStrings, ALootRowGivesEveryQuantityOfItsRange) {
    // The quantity becomes the row's weight, cut to a whole number: 2.9 gives 2.
    LootTableItem row = Reward::ToLootTableItem(Reward(RewardAction::Grant, RewardType::Resource, "R_Coin", 2.9));
    EXPECT_EQ(row.Weight, 2);

    // Both ends of the range can be rolled. The fixed seed makes the hundred rolls repeatable.
    row.MinCount = 2;
    row.MaxCount = 4;
    Random random(1);
    std::set<double> quantities;
    for (int roll = 0; roll < 100; ++roll) quantities.insert(Reward::FromLootTableItem(row, random).Quantity);
    EXPECT_THAT(quantities, ElementsAre(2, 3, 4));
}

} // namespace
} // namespace vallowyn
