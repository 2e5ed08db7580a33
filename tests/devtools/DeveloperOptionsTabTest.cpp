#include "devtools/options/DeveloperOptionsTab.h"

#include <any>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/time/TimeHelper.h"
#include "sdk/StoredSettings.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

class DeveloperOptions : public GameTest {
protected:
    DeveloperOptions() {
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Cone1", "rarity_id": "RR_Common"},
                                           {"id": "MO_Cone16", "rarity_id": "RR_Common"},
                                           {"id": "MO_Vallowyn16", "rarity_id": "RR_Common"}])");
        Sheet("FeatureDefinition", R"([{"id": "F_Store", "feature": "Store", "enabled": true}])");
        Sheet("TaskChainDefinition",
              R"({"TC_A": [{"id": "TA1", "complete_cost": "RR:R:MergeObject:MO_Cone1:2"}, {"id": "TA2"}]})");
    }

    // The player's own row in the access sheet decides.
    void StartAsDeveloper(bool hasAccess = true) {
        Start();
        Sheet("DebugAccessDefinition", R"([{"id": "Me", "player_id": ")" + UserId() + R"(", "has_access": )" +
                                           (hasAccess ? "true" : "false") + "}]");
        Restart();
    }

    IStoredSettings& Settings() { return Client.Outside.Settings; }
    int Objects(const std::string& id) { return Game().Merge.GetMergeObjectBalance(id); }
    std::int64_t VipExpiry() { return Game().Vip.GetVIP()->ExpiresAt.Value(); }
};

// Each option on the live game, and what it changed there.
TEST_F(DeveloperOptions, EachOptionDoesWhatItSaysOnTheLiveGame) {
    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    ASSERT_TRUE(tab.IsAllowed());

    std::vector<std::string> published;
    MessageBroker::Default().Subscribe<RevealZone>(Owner,
                                                   [&](const RevealZone& zone) { published.push_back(zone.ZoneId); });
    MessageBroker::Default().Subscribe<UIQueueRequested>(Owner, [&](const UIQueueRequested& request) {
        published.push_back(EnumName(request.Type) +
                            (request.State.has_value() ? ":" + std::to_string(std::any_cast<int>(request.State)) : ""));
    });
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();

    const struct {
        const char* Option;
        std::vector<std::pair<const char*, const char*>> Values;
        std::function<void()> Check;
    } cases[] = {
        {"GrantForestCoins", {}, [&] { EXPECT_EQ(Balance("R_IdleCurrency"), 500000); }},
        {"GrantMergeCoins", {}, [&] { EXPECT_EQ(Balance("R_MergeCurrency"), 500000); }},
        {"GrantCreatureCoins", {}, [&] { EXPECT_EQ(Balance("R_AnimalCurrency"), 500000); }},
        {"GrantSocialCoins", {}, [&] { EXPECT_EQ(Balance("R_SocialCurrency"), 500000); }},
        {"GrantDiamonds", {}, [&] { EXPECT_EQ(Balance("R_HardCurrency"), 500000); }},
        // The pack has two of the top objects; the rest are skipped and those two still come.
        {"AllMaxMOChains",
         {},
         [&] {
             EXPECT_EQ(Objects("MO_Cone16"), 1);
             EXPECT_EQ(Objects("MO_Vallowyn16"), 1);
         }},
        // A chain that does not exist is skipped and the next one still granted.
        {"DataSheetGrant", {{"DataSheetGrantName", "TC_Missing  TC_A"}}, [&] { EXPECT_EQ(Objects("MO_Cone1"), 2); }},
        {"ProcessRewardString",
         {{"RewardStringRaw", "RR:G:Resource:R_HardCurrency:7"}},
         [&] { EXPECT_EQ(Balance("R_HardCurrency"), 500007); }},
        {"Grant",
         {{"RewardAction", "Grant"}, {"RewardType", "Resource"}, {"RewardName", "R_MergeCurrency"}, {"Quantity", "12"}},
         [&] {
             EXPECT_EQ(Balance("R_MergeCurrency"), 500012);
             EXPECT_EQ(Settings().GetString("lastRewardType"), "Resource");
             EXPECT_EQ(Settings().GetString("lastRewardId"), "R_MergeCurrency");
             EXPECT_EQ(Settings().GetString("lastRewardQuantity"), "12");
         }},
        // A week from now, however long the pass still had to run.
        {"AddVIP", {}, [&] { EXPECT_EQ(VipExpiry(), now + 604800); }},
        {"AddVIP", {}, [&] { EXPECT_EQ(VipExpiry(), now + 604800); }},
        {"ClearVIP", {}, [&] { EXPECT_EQ(VipExpiry(), now - 60); }},
        {"GrantAllFeatures", {}, [&] { EXPECT_TRUE(Game().Permissions.HasPermission(Feature::Store)); }},
        {"UnveilingZone2", {}, [&] { EXPECT_EQ(published.back(), "Z_2"); }},
        {"TriggerRealTreeCelebration", {}, [&] { EXPECT_EQ(published.back(), "RealTreeCelebration:1"); }},
        {"TriggerRewardFlowUIQueue", {}, [&] { EXPECT_EQ(published.back(), "RewardBox"); }},
        {"OpenStoryDialog",
         {{"StoryTabId", "SC_Nobody"}, {"StoryMessageId", "Hello"}},
         [&] { EXPECT_EQ(Settings().GetString("lastStoryTabId"), "SC_Nobody"); }},
        // Of the objects it draws from, only MO_Cone1 is in the pack, and it has no animals: it grants the rest.
        {"ProcessRandomItems_Instant", {}, [&] { EXPECT_GT(Objects("MO_Cone1"), 2); }},
    };
    Logged.Allow("SC_Nobody");
    ASSERT_FALSE(Game().Permissions.HasPermission(Feature::Store));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Option);
        for (const auto& [name, text] : test.Values) ASSERT_TRUE(tab.SetValueText(name, text)) << name;
        ASSERT_TRUE(tab.Press(test.Option));
        RunFrames();
        test.Check();
    }
}

TEST_F(DeveloperOptions, AnOrdinaryAccountCanNeitherOpenTheTabNorRunAnyOfItsOptions) {
    for (const bool hasARow : {false, true}) {
        SCOPED_TRACE(hasARow ? "a row without access" : "no row");
        if (hasARow)
            StartAsDeveloper(/*hasAccess=*/false);
        else
            Start();
        DeveloperOptionsTab tab(Settings());
        EXPECT_FALSE(tab.IsAllowed());
        Logged.Allow("is for developer accounts only");
        for (const OptionInfo& option : tab.Options()) {
            if (option.IsButton)
                EXPECT_FALSE(tab.Press(option.Name)) << option.Name;
            else
                EXPECT_FALSE(tab.SetValueText(option.Name, "1")) << option.Name;
        }
        EXPECT_EQ(Balance("R_IdleCurrency"), 0);
        EXPECT_EQ(Objects("MO_Cone16"), 0);
        EXPECT_FALSE(Settings().HasKey("lastRewardType"));
    }
}

TEST_F(DeveloperOptions, AGrantBeforeTheGameHasLoadedOrWithABadQuantityStoresNothing) {
    DeveloperOptionsTab early(Settings());
    early.Grant();
    EXPECT_TRUE(Logged.Saw("Reward Service isn't active yet."));
    EXPECT_FALSE(Settings().HasKey("lastRewardAction"));

    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    tab.RewardType = RewardType::Resource;
    tab.RewardName = "R_HardCurrency";
    tab.Quantity = "a few";
    tab.Grant();
    EXPECT_TRUE(Logged.Saw("is no number"));
    EXPECT_FALSE(Settings().HasKey("lastRewardAction"));
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
}

TEST_F(DeveloperOptions, TheTabStartsFromWhatTheLastSessionStored) {
    Settings().SetString("lastRewardAction", "Revoke");
    Settings().SetString("lastRewardType", "NoSuchType");
    Settings().SetString("lastRewardId", "R_HardCurrency");
    Settings().SetString("lastStoryTabId", "SC_Tab");
    const DeveloperOptionsTab tab(Settings());
    EXPECT_EQ(tab.RewardAction, RewardAction::Revoke);
    EXPECT_EQ(tab.RewardType, EnumValues<RewardType>().front());
    EXPECT_EQ(tab.RewardName, "R_HardCurrency");
    EXPECT_EQ(tab.Quantity, "1");
    EXPECT_EQ(tab.StoryTabId, "SC_Tab");
    EXPECT_EQ(tab.StoryMessageId, "");
}

TEST_F(DeveloperOptions, AStoreChestTestWithoutANumberOfTrialsRunsOne) {
    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    tab.RewardsTestingTrials = "abc";
    Logged.Allow("chest");
    Logged.Allow("RB_StoreChest_Tier9");
    tab.TestStoreChestOutcomes();
    EXPECT_TRUE(Logged.Saw("Couldn't parse the number of trials specified (abc). Defaulting to 1 trial."));
    EXPECT_TRUE(Logged.Saw("Running 1 trials over 1 chests"));
}

} // namespace
} // namespace vallowyn
