/*
 * Runs the narrative sample through the shared saved-model tests, then checks how a step's raw
 * metadata becomes a lookup of actions and how discovery ids are built and taken apart. The
 * metadata is lenient JSON that is resolved once into the step, and later queries read that
 * result.
 */
#include "contracts/SavedModels.h"
#include "contracts/narrative/ContentDiscovery.h"
#include "contracts/narrative/NarrativeModel.h"

namespace vallowyn {
namespace {

INSTANTIATE_TEST_SUITE_P(Narrative, SavedModel,
                         testing::Values(Saved<NarrativeModel>(
                             R"({"cid": "Intro", "sid": "Wave", "c": true, "s": true, "IsResuming": true})")),
                         NameOfModel);

struct NarrativeStepTest : LoopTest {
    static NarrativeStepDefinition StepWith(std::string metadata) {
        NarrativeStepDefinition step;
        // The id has to be set before the metadata is resolved, because a parsing error is logged
        // under the step's name.
        step.StepId = "Wave";
        step.MetadataRaw = std::move(metadata);
        step.ResolveMetadata();
        return step;
    }
};

TEST_F(NarrativeStepTest, FindsActionsByTheirExactNameWithOrWithoutQuotes) {
    const auto step = StepWith(R"({PauseGame: true, "SkipSeconds": 1.5, wait: "Frames:2", HighlightId: null})");

    EXPECT_TRUE(step.GetOrDefaultFromMetadata(NarrativeAction::PauseGame, false));
    EXPECT_EQ(step.GetActionText(NarrativeAction::SkipSeconds), "1.5");
    // The key is written "wait" in lower case, so it does not match the action Wait.
    EXPECT_EQ(step.TryGetAction(NarrativeAction::Wait), nullptr);
    EXPECT_EQ(step.GetOrDefaultFromMetadata<std::string>(NarrativeAction::LoadMap, "default"), "default");
    // A missing action gives the default, but an explicit null counts as present and reads as an
    // empty string. A value of the wrong type, like the boolean asked for as a string below,
    // throws instead of falling back.
    EXPECT_EQ(step.GetOrDefaultFromMetadata<std::string>(NarrativeAction::HighlightId, "default"), "");
    EXPECT_THROW(step.GetOrDefaultFromMetadata<std::string>(NarrativeAction::PauseGame, ""), JsonError);
}

TEST_F(NarrativeStepTest, HasNoActionsWhenItsMetadataIsEmptyOrBroken) {
    EXPECT_TRUE(StepWith("").Metadata.empty());
    // The first text lacks its closing brace. The second is well-formed JSON but an array, which
    // has no named actions. Neither may throw out of ResolveMetadata.
    for (const std::string broken : {"{PauseGame: true", "[1]"}) {
        EXPECT_TRUE(StepWith(broken).Metadata.empty());
        EXPECT_TRUE(Logged.Saw("Exception in Wave - Error parsing metadata: " + broken));
    }
}

TEST(ContentDiscovery, NamesContentByTypeAndChainsByTheIdWithoutItsNumber) {
    EXPECT_TRUE(ContentDiscovery::IsValidContentDiscoveryRewardString(
        ContentDiscovery::ToRewardString(ContentDiscoveryType::Animal, "A_Fox")));
    // In turn, these have no type, one separator too many, and a type that does not exist.
    for (const char* invalid : {"A_Fox", "Animal-A-Fox", "Beast-A_Fox"}) {
        EXPECT_FALSE(ContentDiscovery::IsValidContentDiscoveryRewardString(invalid)) << invalid;
    }
    // Digits are cut from the end alone, so the 2 in the middle stays. An id made up entirely of
    // digits leaves nothing.
    EXPECT_EQ(ContentDiscovery::GetChainIdFromMergeDefinitionId("MO_2Acorn10"), "MO_2Acorn");
    EXPECT_EQ(ContentDiscovery::GetChainIdFromMergeDefinitionId("42"), "");
}

} // namespace

} // namespace vallowyn
