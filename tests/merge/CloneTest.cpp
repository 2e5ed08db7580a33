#include <set>
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "core/tags/TagEvent.h"
#include "merge/BoardTest.h"
#include "merge/RandomGenerator.h"
#include "merge/spawners/SpawnerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// Clones of common objects cost 1.5 times as much; special ones are never cloned.
constexpr const char* Rarities = R"([
    {"id": "RR_Common", "clone_spawn_rate_modifier": 1, "clone_price_modifier": 1.5},
    {"id": "RR_Special", "clone_spawn_rate_modifier": 0, "clone_price_modifier": 1}])";

class CloneTest : public BoardTest {
protected:
    CloneTest() {
        AlwaysClone();
        Permit({"MergeClone"});
        Sheet("RarityDefinition", Rarities);
    }

    // Merges two new objects of the id, from the first cell onto the second, and answers the clone, if any.
    MergeObjectPtr Merge(const std::string& id, GridCoordinates from, GridCoordinates to) {
        Put(id, from);
        Put(id, to);
        EXPECT_FALSE(Board().MergeObjects(from, to, 0).HasError());
        for (const MergeGridCellPtr& cell : Grid().CellGrid.GetCells()) {
            const MergeObjectPtr object = cell->AttachedModel.Value();
            if (object && object->IsClone.Value() && Dropped.insert(object).second) return object;
        }
        return nullptr;
    }

    void Tick(int seconds) {
        for (int second = 0; second < seconds; ++second) Board().Tick(1);
    }

    float Cooldown() { return Board().GetMergeModel().Response->CloneSpawnCooldownInSeconds; }

    std::set<MergeObjectPtr> Dropped;
};

TEST_F(CloneTest, AMergeDropsACloneOnTheFreeCellNearestTheTargetAndEarnsNoReward) {
    Start();
    Put("MO_Pill", {1, 0});
    Changes.clear();
    const MergeObjectPtr clone = Merge("MO_Seed1", {0, 0}, {1, 1});
    ASSERT_TRUE(clone);
    // The dragged object's cell is free by then, but (0, 1) is nearer and comes first.
    EXPECT_THAT(Picture(), ElementsAre(". Pill .", "Seed2* Seed2 .", ". . ."));
    EXPECT_EQ(clone->HighestLevelAchieved, 0);
    EXPECT_TRUE(clone->IsMovable);
    EXPECT_EQ(clone->RemainingTime.Value(), 3);
    EXPECT_EQ(Cooldown(), 60);
    EXPECT_EQ(Balance("R_Trophy"), 0);
    EXPECT_THAT(Changes, ElementsAre("Created MO_Seed1", "Created MO_Seed1", "Removed MO_Seed1", "Removed MO_Seed1",
                                     "Created MO_Seed2", "Created MO_Seed2"));
    EXPECT_EQ(Reported("MergeObjectCloned"), R"({"Id":"MO_Seed2","GridIndex":0})");
    EXPECT_TRUE(SignalsOf(TagEvent::MergeObjectCreated).back() == std::vector<std::string>{"MO_Seed2"});
    EXPECT_EQ(SignalsOf(TagEvent::MergeObjectCreated).size(), 4);

    // A clone merges with nothing, taps to nothing, cannot be stored and is not the player's.
    Put("MO_Seed2", {2, 2});
    EXPECT_TRUE(Board().MergeObjects({0, 1}, {1, 1}, 0).HasError(IMergeService::ErrorCodes::IncompatibleMergeTargets));
    EXPECT_FALSE(Board().IsMergeable(*clone, *clone));
    EXPECT_FALSE(Board().InteractMergeObjectbyGuid(clone->Guid, AdjacentType::AnyOpenSpace).SuccessfulAction);
    EXPECT_FALSE(Board().TryStoreItem(clone));
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Seed2"), 2);
    EXPECT_EQ(Board().GetMergeObjectModelsByDefinitionId("MO_Seed2").size(), 3);
    ASSERT_FALSE(Board().RevokeMergeObjects("MO_Seed2", 2, RewardContext::None).HasError());
    EXPECT_THAT(Picture(), ElementsAre(". Pill .", "Seed2* . .", ". . ."));
}

TEST_F(CloneTest, NoCloneDropsWhileTheCooldownRunsAndTheCooldownIsSaved) {
    Start();
    ASSERT_TRUE(Merge("MO_Seed1", {0, 0}, {1, 0}));
    Tick(30);
    Restart();
    EXPECT_EQ(Cooldown(), 30);
    Tick(29);
    EXPECT_FALSE(Merge("MO_Leaf1", {0, 2}, {1, 2}));
    Tick(1);
    EXPECT_EQ(Cooldown(), 0);
    EXPECT_TRUE(Merge("MO_Leaf1", {0, 2}, {2, 2}));
    EXPECT_EQ(Cooldown(), 60);
}

TEST_F(CloneTest, WhatMayNotBeClonedOrHasNoRoomDropsNoCloneAndStartsNoCooldown) {
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 3, "height": 1}])");
    Sheet("MergeGridCellDefinition",
          std::string(R"({"MG_Home": [{"x": 2, "y": 0, "player_condition": ")") + LevelTwo + R"("}]})");
    Start();
    ASSERT_THAT(Picture(), ElementsAre(". . .#"));
    EXPECT_FALSE(Merge("MO_Seed2", {0, 0}, {1, 0})); // Seed3 is no clone's kind
    Board().SellMergeObject({1, 0}, 0);
    Put("MO_Pill", {1, 0});
    EXPECT_FALSE(Merge("MO_Leaf1", {2, 0}, {0, 0})); // the only free cell is locked
    EXPECT_EQ(Cooldown(), 0);

    // The cell that the dragged object has left will do.
    Board().SellMergeObject({1, 0}, 0);
    EXPECT_TRUE(Merge("MO_Leaf1", {1, 0}, {2, 0}));
    EXPECT_THAT(Picture(), ElementsAre("Leaf2 Leaf2* Leaf2#"));
}

// The chance may be the rarity's: special objects are never cloned.
TEST_F(CloneTest, WithoutTheFeatureOrWithAChanceOfNoneNoCloneDrops) {
    Permit({});
    Start();
    EXPECT_FALSE(Merge("MO_Seed1", {0, 0}, {1, 0}));
    Board().SellMergeObject({1, 0}, 0);

    Permit({"MergeClone"});
    Sheet("ConfigurationDefinition", R"({"merge_clone_spawn_formula": "RarityModifier"})");
    Restart();
    EXPECT_FALSE(Merge("MO_Leaf1", {0, 0}, {1, 0}));
    EXPECT_TRUE(Merge("MO_Seed1", {0, 2}, {1, 2}));
}

// The chance is compared with a draw between 0 and 1, both included: a clone drops unless the chance is below it.
TEST_F(CloneTest, ACloneDropsWhenTheDrawIsAtMostTheChance) {
    Sheet("ConfigurationDefinition", R"({"merge_clone_spawn_formula": "MergeLevel / 4"})");
    Start();
    int dropped = 0;
    for (int seed = 1; seed <= 24; ++seed) {
        Put("MO_Seed1", {0, 0});
        Put("MO_Seed1", {1, 0});
        Game().RandomNumbers.SetSeed(seed);
        const bool expected = Game().RandomNumbers.GetRange(0.0f, 1.0f) <= 0.5f;
        Game().RandomNumbers.SetSeed(seed);
        Board().MergeObjects({0, 0}, {1, 0}, 0);
        const bool isDropped = Board().GetMergeObjectModelsByDefinitionId("MO_Seed2").size() == 2;
        EXPECT_EQ(isDropped, expected) << "seed " << seed;
        dropped += isDropped ? 1 : 0;
        Board().SellAllItemsInGrid(0);
    }
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, 24);
}

TEST_F(CloneTest, AnUnboughtCloneGoesOnTheFirstTickThatFindsItsTimeBelowZero) {
    Start();
    const MergeObjectPtr clone = Merge("MO_Seed1", {0, 0}, {1, 0});
    EXPECT_EQ(Board().GetMergeClonePurchaseDuration(), 3);
    std::vector<float> times;
    for (int tick = 1; tick <= 4; ++tick) {
        Board().Tick(1);
        times.push_back(clone->RemainingTime.Value());
    }
    EXPECT_THAT(times, ElementsAre(2, 1, 0, -1));
    EXPECT_TRUE(Grid().CellGrid.Holds(clone));
    Changes.clear();
    Board().Tick(1);
    EXPECT_THAT(Changes, ElementsAre("Removed MO_Seed2"));
    EXPECT_THAT(Picture(), ElementsAre(". Seed2 .", ". . .", ". . ."));
}

TEST_F(CloneTest, ABoughtCloneIsTheOneThePlayerGetsWithAFreshSpawner) {
    Start();
    Grant("RR:G:Resource:R_HardCurrency:20");
    const MergeObjectPtr clone = Merge("MO_Seed1", {0, 0}, {1, 0});
    EXPECT_EQ(Board().GetClonedItemPurchaseCost("MO_Seed2").ToText(), "RR:R:Resource:R_HardCurrency:30");
    const std::string saved = Board().GetDataForPersistence();
    EXPECT_FALSE(Board().TryPurchaseClonedObject(clone->Guid));
    EXPECT_EQ(Board().GetDataForPersistence(), saved);
    EXPECT_FALSE(Board().TryPurchaseClonedObject("nobody"));

    Grant("RR:G:Resource:R_HardCurrency:10");
    Board().Tick(3);
    ASSERT_EQ(clone->RemainingTime.Value(), 0);
    EXPECT_TRUE(Board().TryPurchaseClonedObject(clone->Guid));
    EXPECT_FALSE(clone->IsClone.Value());
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_EQ(Reported("ClonedMergeObjectPurchased"),
              R"({"Id":"MO_Seed2","PurchaseCost":"RR:R:Resource:R_HardCurrency:30"})");
    // Bought at 0 seconds, it stays, and is not granted a second time.
    Board().Tick(5);
    EXPECT_EQ(clone->RemainingTime.Value(), 0);
    EXPECT_THAT(Picture(), ElementsAre("Seed2 Seed2 .", ". . .", ". . ."));
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Seed2"), 2);

    // A spawner's clone gets charges of its own once it is bought.
    Board().GetMergeModel().Response->CloneSpawnCooldownInSeconds = 0;
    Grant("RR:G:Resource:R_HardCurrency:1000");
    const MergeObjectPtr hive = Merge("MO_Honey", {0, 2}, {1, 2});
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->SpawnerGuid, "");
    EXPECT_TRUE(Board().TryPurchaseClonedObject(hive->Guid));
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 2);
    EXPECT_NE(hive->SpawnerGuid, At({1, 2})->SpawnerGuid);
    Restart();
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(At(hive->Coordinates)->SpawnerGuid), 2);
}

// A clone converted after an ad may have run out meanwhile. Only one that has left the board is granted anew.
TEST_F(CloneTest, AConvertedCloneIsGrantedAnewOnlyIfItHasLeftTheBoard) {
    Start();
    const MergeObjectPtr kept = Merge("MO_Seed1", {0, 0}, {1, 0});
    Board().Tick(4);
    ASSERT_EQ(kept->RemainingTime.Value(), -1);
    Board().ConvertClonedObjectToNormal(kept->Guid);
    EXPECT_THAT(Picture(), ElementsAre("Seed2 Seed2 .", ". . .", ". . ."));

    // Now it is no clone, and once it has left the board nothing brings it back.
    const MergeObjectPtr converted = At({0, 0});
    Put("MO_Seed2", {2, 0});
    Board().GetMergeModel().Response->CloneSpawnCooldownInSeconds = 1;
    Board().MergeObjects({0, 0}, {2, 0}, 0);
    Board().ConvertClonedObjectToNormal(converted->Guid);
    EXPECT_FALSE(Board().TryPurchaseClonedObject(converted->Guid));
    EXPECT_THAT(Picture(), ElementsAre(". Seed2 Seed3", ". . .", ". . ."));

    Board().GetMergeModel().Response->CloneSpawnCooldownInSeconds = 0;
    const MergeObjectPtr gone = Merge("MO_Leaf1", {0, 2}, {1, 2});
    Tick(5);
    ASSERT_FALSE(Grid().CellGrid.Holds(gone));
    Board().ConvertClonedObjectToNormal(gone->Guid);
    EXPECT_THAT(Picture(), ElementsAre("Leaf2 Seed2 Seed3", ". . .", ". Leaf2 ."));
    EXPECT_EQ(gone->SpawnerGuid, "");
    Board().ConvertClonedObjectToNormal(gone->Guid);
    EXPECT_EQ(Board().GetMergeObjectBalance("MO_Leaf2"), 2);

    // With the board full, the new one waits on the overflow stack.
    Board().GetMergeModel().Response->CloneSpawnCooldownInSeconds = 0;
    const MergeObjectPtr late = Merge("MO_Leaf1", {0, 1}, {1, 1});
    Tick(5);
    Fill("MO_Pill");
    Board().ConvertClonedObjectToNormal(late->Guid);
    EXPECT_THAT(Stack(), ElementsAre("MO_Leaf2"));
}

// A load starts the list of running clones afresh: what a screen still holds from before stops.
TEST_F(CloneTest, ASavedCloneResumesItsTimerAfterALoad) {
    Start();
    const MergeObjectPtr before = Merge("MO_Seed1", {0, 0}, {1, 0});
    Board().Tick(1);
    Restart();
    const MergeObjectPtr after = At({0, 0});
    ASSERT_TRUE(after->IsClone.Value());
    EXPECT_EQ(after->RemainingTime.Value(), 2);
    Board().Tick(1);
    EXPECT_EQ(after->RemainingTime.Value(), 1);
    EXPECT_EQ(before->RemainingTime.Value(), 2);

    Await(Board().LoadUserData(Board().GetDataForPersistence()));
    const MergeObjectPtr reloaded = At({0, 0});
    Board().Tick(3);
    EXPECT_EQ(after->RemainingTime.Value(), 1);
    EXPECT_EQ(reloaded->RemainingTime.Value(), -2);
    Board().Tick(1);
    EXPECT_THAT(Picture(), ElementsAre(". Seed2 .", ". . .", ". . ."));
}

} // namespace
} // namespace vallowyn
