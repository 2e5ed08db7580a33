/*
 * Runs the island samples through the shared saved-model tests and pins down the rules that a
 * plain round trip does not reach. These are the arithmetic of a generator's remaining time, the
 * decision whether a node differs from its definition, and the way milestone rows are combined.
 */
#include "contracts/SavedModels.h"
#include "contracts/island/GeneratorModel.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/PlantableModel.h"
#include "contracts/island/Upgrade.h"
#include "contracts/island/ZoneModel.h"

namespace vallowyn {
namespace {

// Whether a generator collects by itself is written, but comes from its definition.
struct CollectingGeneratorModel : GeneratorModel {
    // Without a definition that says so, the sample's "IsAutoCollect": true would have no source
    // and the rewritten JSON would differ.
    CollectingGeneratorModel() {
        Definition = std::make_shared<GeneratorDefinition>();
        Definition->IsAutoCollect = true;
    }
};

// The derived values in the generator sample must agree with the stored ones. At TickRate 2, a
// remainingTick of 11 makes 5 whole seconds and a PayoutTime of 60 makes 30. With 3 completed runs
// and a MaxStack of 3, no further run adds to the time to fill. A change to one number therefore
// needs the others worked out again.
INSTANTIATE_TEST_SUITE_P(
    Island, SavedModel,
    testing::Values(
        Saved<CollectingGeneratorModel>(R"({"Guid": "g1", "DefinitionId": "G_Oak", "isPaused": true, "isLocked": true,
            "completedRuns": 3, "PayoutRate": 1.5, "remainingTick": 11, "TickRate": 2, "MaxStack": 3, "UpgradeIds": [],
            "RewardString": "RR:G:Resource:R_Sap:2", "PayoutTime": 60, "IsAutoCollect": true,
            "RemainingTimeInSeconds": 5, "RemainingTimeToMaxStackInSeconds": 5, "PayoutTimeInSeconds": 30,
            "HasCompletedMaxRuns": true})"),
        Saved<PlantableModel>(R"({"Guid": "p1", "NodeId": "N_Hill", "Scale": 1.25, "Rotation": -7.5,
            "DefinitionId": "P_Oak", "Inventory": {"MO_Acorn1": 4}, "GeneratorGuids": ["g1"],
            "TotalPlantActivationClicksNeeded": 3, "plantActivationClicksRemaining": 2})"),
        Saved<NodeModel>(R"({"state": "SetPiece, Hidden", "NodeId": "N_Hill", "plantableGuid": "p1",
            "animalGuid": "A_Fox", "nodeLevel": 2})"),
        // Every zone stays Hidden, so an Unlocked state, being 0, is never written.
        Saved<ZoneModel>(R"({"state": "Hidden", "ZoneId": "Z1", "Unlocked": true})", {{"state", "Hidden"}}),
        Saved<UpgradeModel>(R"({"Guid": "u1", "DefinitionId": "U_Oak", "currentProgress": 2})")),
    NameOfModel);

TEST(GeneratorModel, TellsItsTimeToFillWithoutOverflowing) {
    GeneratorModel generator;
    generator.PayoutTime = 60;
    generator.RemainingTick.Set(5);
    // The factor 60LL makes the expected value a 64-bit product, matching a result that must not
    // be cut to int.
    EXPECT_EQ(generator.RemainingTimeToMaxStackInSeconds(), 5 + 60LL * GeneratorModel::UnlimitedStack);

    // A rate of zero would mean dividing by zero, so the remaining time is reported as the largest
    // int. The time to fill builds on large numbers too, and an overflow would show as a negative
    // result.
    generator.TickRate = 0;
    EXPECT_EQ(generator.RemainingTimeInSeconds(), std::numeric_limits<int>::max());
    EXPECT_GT(generator.RemainingTimeToMaxStackInSeconds(), 0);
}

TEST(NodeModel, IsSavedWheneverItsDefinitionWouldNotBringItBack) {
    const auto isSaved = [](std::string_view json) {
        NodeModel node = FromJson<NodeModel>(json);
        // The definition is attached after reading, and its initial state is what the node's own
        // state is compared with.
        node.Definition = std::make_shared<NodeDefinition>();
        node.Definition->InitialState = NodeState::SetPiece | NodeState::Hidden;
        return node.IsModified();
    };
    EXPECT_FALSE(isSaved(R"({"state": "SetPiece, Hidden"})"));
    EXPECT_TRUE(isSaved(R"({"state": "SetPiece, Hidden", "nodeLevel": 1})"));
    EXPECT_TRUE(isSaved(R"({"state": "SetPiece, Hidden", "plantableGuid": "p1"})"));
    EXPECT_TRUE(isSaved(R"({"state": "Hidden"})"));
    // Empty JSON leaves the state at its default, which is not SetPiece and Hidden together, so
    // even this node counts as modified.
    EXPECT_TRUE(isSaved("{}"));
}

TEST(PlantableMileStoneItem, KeepsArtAndAutoMergeFromEarlierRowsButNotTheirRewards) {
    auto sum = FromJson<PlantableMileStoneItem>(R"({"xp": 1, "payout_multiplier": 2, "art_asset": "Sapling",
        "max_stack": 5, "auto_merge": true, "milestone_rewards": "RR:G:MergeObject:MO_Acorn1:1"})");
    sum.Project(FromJson<PlantableMileStoneItem>(R"({"xp": 3, "payout_multiplier": 1.5, "max_stack": 2})"));

    // Level and multiplier come from the later row: 3 rather than 1 + 3, and 1.5 rather than 2 *
    // 1.5. The later row names no art and no auto merge, so the earlier ones stay, and the stack
    // stays at 5 although the later row says 2.
    EXPECT_EQ(std::tie(sum.Level, sum.PayoutMultiplier, sum.ArtAsset, sum.MaxStack, sum.AutoMerge),
              std::tuple(3, 1.5f, "Sapling", 5, true));
    EXPECT_TRUE(sum.MilestoneRewards.IsEmpty());
}

} // namespace

} // namespace vallowyn
