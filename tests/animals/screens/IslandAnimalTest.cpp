/*
 * Checks how an island animal's view model answers changes of its model, broker messages, taps and
 * selection. The fixture loads its sheets in the constructor and starts the game in SetUp, so a
 * test body begins with a running game and makes its own view model over one of the two animals.
 * The first three tests read the view model's properties directly; the last binds it to a tile and
 * follows the same requests into the animator, the reported tags and the completion events. A
 * later request replaces the earlier one in the property, so the order of status changes and
 * messages decides what a check sees.
 */
#include "animals/screens/AnimalScreensTest.h"
#include "animals/screens/AnimalViewModel.h"
#include "animals/screens/IslandAnimalBindings.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "engine/motion/Animator.h"
#include "merge/board/MergeService.h"
#include "progression/tasks/TaskChainService.h"
#include "ui/shell/SceneObjectMapper.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What a node offers its scene object: the animal that stands there.
class TileViewModel final : public ViewModelBase {
public:
    // The binding in the last test finds this property by the name given here, so path="Animal" in
    // its markup and this string must agree.
    static void Describe(Fields<TileViewModel>& fields) {
        fields.Base<ViewModelBase>().Property("Animal", &TileViewModel::Animal);
    }

    ViewProperty<std::shared_ptr<AnimalViewModel>> Animal;
};

class IslandAnimalTest : public AnimalScreensTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the sheets are in place when the game
    // starts. PG_Reactions is defined here but not granted, which keeps reactions off until a test
    // grants it.
    IslandAnimalTest() {
        Sheet("FeatureDefinition", R"([{"id": "P_Reactions", "feature": "AnimalReactions", "enabled": true}])");
        Sheet("PermissionGroupDefinition", R"([{"id": "PG_Reactions", "features": "P_Reactions"}])");
        // The first line is the owl's introduction. With two lines in the pool, that leaves
        // LOC_HOOT as the one it can say on selection, so a test can expect it by name although
        // talking is left to chance.
        Sheet("DialogPoolDefinition", R"({"P_Owl": [{"dialog": "LOC_HELLO"}, {"dialog": "LOC_HOOT"}]})");
        // The two animals differ in what matters here: the stoat is exempt from the sleep
        // animation, the owl is not.
        Sheet("AnimalDefinition", R"([
            {"id": "A_Owl", "name": "LOC_OWL", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Both",
             "art_asset": "Animals/A_Hedgehog", "dialog_pool_definition_id": "P_Owl", "enabled": true},
            {"id": "A_Stoat", "name": "LOC_STOAT", "rarity_id": "RR_Common", "animal_type": "T_Wild",
             "presence": "Both", "exempt_from_sleep_animation": true, "enabled": true}])");
        Sheet("TaskChainDefinition", R"({"TC_Owl": [{"id": "T_Owl", "task_type": "Repeat", "animal_id": "A_Owl",
                                          "complete_cost": "RR:R:MergeObject:MO_Seed1:1"}]})");
    }

    void SetUp() override { Play(); }

    // The actor works on the game's own model of the animal, so a status that a test sets through
    // Animal(id) reaches it afterwards too. Without onBubble the select action is empty, which
    // suits tests that tap no bubble.
    std::shared_ptr<AnimalViewModel> Actor(const std::string& id, std::function<void()> onBubble = {}) {
        auto actor = MakeViewModel<AnimalViewModel>();
        actor->Set({.AnimalModel = Animal(id), .SelectBubbleAction = std::move(onBubble)});
        return actor;
    }

    // The request the actor made last, as "sleep=1", "celebration2", or the name of a state played at once.
    static std::string LastRequest(const AnimalViewModel& actor) {
        const auto& request = actor.AnimalAnimationStateProperty.Value();
        if (!request) return "none";
        const AnimalAnimationTriggerEvent& trigger = request->AnimationTriggerEvent;
        // The bool parameter is looked at first, so a sleep request reads "sleep=1" or "sleep=0"
        // whatever its other fields hold.
        if (trigger.IsBoolParameter)
            return trigger.AnimatorParameterName + "=" + (trigger.AnimatorParameterValue ? "1" : "0");
        return trigger.IsCelebration ? trigger.TriggerId : trigger.AnimationId;
    }
};

TEST_F(IslandAnimalTest, AnAnimalSleepsAndWakesWithItsModelUnlessItNeverSleeps) {
    auto owl = Animal("A_Owl");
    // Hidden is set before the actor is made, so the first checks see an animal that is
    // unavailable and has asked for no animation.
    owl->VisualStatus.Set(AnimalVisualStatus::Hidden);
    auto actor = Actor("A_Owl");
    EXPECT_FALSE(actor->IsAvailable.Value());
    EXPECT_EQ(LastRequest(*actor), "none");

    owl->VisualStatus.Set(AnimalVisualStatus::Sleeping);
    EXPECT_TRUE(actor->IsAvailable.Value());
    EXPECT_EQ(LastRequest(*actor), "sleep=1");
    owl->VisualStatus.Set(AnimalVisualStatus::Idle);
    EXPECT_EQ(LastRequest(*actor), "sleep=0");
    // This message carries just the sleep flag, and the actor turns it into the same bool request
    // that a status change makes.
    MessageBroker::Default().Publish(AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Owl", .IsSleep = true});
    EXPECT_EQ(LastRequest(*actor), "sleep=1");
    // Another animal's request changes nothing.
    MessageBroker::Default().Publish(
        AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Stoat", .AnimationId = "Reveal"});
    EXPECT_EQ(LastRequest(*actor), "sleep=1");

    // Both ways into sleep are tried on the exempt animal: the status it has when its actor is
    // made, and a message afterwards. Neither leaves a request.
    Animal("A_Stoat")->VisualStatus.Set(AnimalVisualStatus::Sleeping);
    auto stoat = Actor("A_Stoat");
    MessageBroker::Default().Publish(AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Stoat", .IsSleep = true});
    EXPECT_EQ(LastRequest(*stoat), "none");
}

TEST_F(IslandAnimalTest, TheBubbleShowsTasksOnlyOnceCollectedAndHoldsOutOneGiftUntilTapped) {
    int selected = 0;
    auto actor = Actor("A_Owl", [&] { ++selected; });
    Game().TaskChains.StartTaskChain("TC_Owl", RewardContext::None, false);
    MessageBroker::Default().Publish(SetAnimalCollectionBubbleStateEvent{"A_Owl", true});
    EXPECT_FALSE(actor->CollectButtonEnabled.Value()); // not collected yet

    // Collecting the owl opens the bubble by itself: no further bubble event is published between
    // the grant and the check.
    Grant("RR:G:AnimalCard:A_Owl:10");
    EXPECT_TRUE(actor->CollectButtonEnabled.Value());
    EXPECT_TRUE(actor->UIBubbleEnabled.Value());
    MessageBroker::Default().Publish(SetAnimalCollectionBubbleStateEvent{"A_Owl", false});
    EXPECT_FALSE(actor->CollectButtonEnabled.Value());

    // The story's gift: an unknown object is ignored, and a second gift replaces the first.
    MessageBroker::Default().Publish(AnimalMergeItemBubbleEvent{"A_Owl", "MO_Nothing", 5});
    EXPECT_FALSE(actor->IsOverride.Value());
    MessageBroker::Default().Publish(AnimalMergeItemBubbleEvent{"A_Owl", "MO_Seed1", 1});
    // The quantities do not add up: after gifts of 1 and 3 the tap below yields 3, not 4.
    MessageBroker::Default().Publish(AnimalMergeItemBubbleEvent{"A_Owl", "MO_Seed1", 3});
    EXPECT_TRUE(actor->IsOverride.Value());
    EXPECT_TRUE(actor->CollectButtonEnabled.Value());
    EXPECT_EQ(actor->MergeItemBubbleIcon.Value(), "🌱");

    actor->BubbleClicked();
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 3);
    EXPECT_FALSE(actor->IsOverride.Value());
    EXPECT_FALSE(actor->CollectButtonEnabled.Value());
    // The gift went with the first tap, so this one reaches the select action instead. The balance
    // stays at 3, and a count of 1 after two taps also shows that the gift's tap did not call the
    // action.
    actor->BubbleClicked();
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 3);
    EXPECT_EQ(selected, 1); // a bubble without a gift is the node's to answer
}

TEST_F(IslandAnimalTest, SelectingTheNodeMakesTheAnimalCheerAndNowAndThenSayALineForFourSeconds) {
    // Idle before the actor is made gives it "sleep=0" as its first request, the value that the
    // next two checks expect to find unchanged.
    Animal("A_Owl")->VisualStatus.Set(AnimalVisualStatus::Idle);
    auto actor = Actor("A_Owl");
    actor->SetSelected(true);
    EXPECT_EQ(LastRequest(*actor), "sleep=0"); // without the feature it does not react

    Grant("RR:G:PermissionGroup:PG_Reactions:1");
    // Deselecting causes no reaction even with the feature granted.
    actor->SetSelected(false);
    EXPECT_EQ(LastRequest(*actor), "sleep=0");
    int tries = 0;
    // Whether a selection brings a line is chance, so the loop selects until one does. The limit
    // of 200 ends the test with a failure instead of a hang if the animal stays silent.
    for (; !actor->IsTalking.Value() && tries < 200; ++tries) actor->SetSelected(true);
    ASSERT_TRUE(actor->IsTalking.Value());
    EXPECT_EQ(actor->TextContent.Value(), "LOC_HOOT"); // never its introduction
    EXPECT_EQ(LastRequest(*actor), "Base Layer.Celebration1");

    // While it talks, another selection does nothing; the line closes by itself.
    MessageBroker::Default().Publish(
        AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Owl", .AnimationId = "Reveal"});
    // The Reveal request published just before replaces the cheer in the property. Had the
    // selection made a new cheer, the next check would find that instead of "Reveal".
    actor->SetSelected(true);
    EXPECT_EQ(LastRequest(*actor), "Reveal");
    // The two waits bracket the four seconds: still talking after 3.9, silent after 3.9 + 0.2 =
    // 4.1.
    RunSeconds(3.9);
    EXPECT_TRUE(actor->IsTalking.Value());
    RunSeconds(0.2);
    EXPECT_FALSE(actor->IsTalking.Value());
}

// The animal's object on a tile, animated by its requests through the animator of the island animal's template.
TEST_F(IslandAnimalTest, ATileMakesTheAnimalsObjectAndItsAnimatorPlaysEachKindOfRequest) {
    // The view type has to be registered under this name before Build reads the markup that asks
    // for it.
    TheEngine.GetTemplates().Components().Add<View<TileViewModel>>("TileView");
    auto tile = MakeViewModel<TileViewModel>();
    GameObject& scene = Build(R"(
        <Object view="TileView">
          <Object name="Tile" at="0 0 3.7">
            <AnimalTileBinding path="Animal" animalTemplate="Animals/IslandAnimal" target="Spot" focusCameraAnchor="Spot"
                               idleTile="Tile"/>
            <Object name="Spot" at="1 0 2"/>
          </Object>
        </Object>)");
    scene.GetComponent<ViewBase>()->SetDataContext(tile);
    RunFrames(2);
    Animal("A_Owl")->VisualStatus.Set(AnimalVisualStatus::Idle);
    auto actor = Actor("A_Owl");
    // The tile has stood empty until now. Setting the animal makes the binding create its object
    // under the target, and the frames after it give the binding time to do so.
    tile->Animal.Set(actor);
    RunFrames(2);

    GameObject& owl = Game().SceneObjects.Get("A_Owl");
    EXPECT_TRUE(owl.IsWithin(Named("Spot")));
    // The model is given the spot's place in the scene, not its place in the tile: x is 0 + 1 = 1
    // and z is 3.7 + 2 = 5.7.
    EXPECT_FLOAT_EQ(Animal("A_Owl")->XPosition, 1);
    EXPECT_FLOAT_EQ(Animal("A_Owl")->ZPosition, 5.7F);
    EXPECT_EQ(Named("Bubbles").GetComponent<Canvas>()->SortingOrder(), -13); // nearer tiles draw over further ones
    Animator* found = owl.GetComponentInChildren<Animator>();
    ASSERT_NE(found, nullptr);
    Animator& animator = *found;

    // Recording starts after the animal has been placed, so what its arrival caused is not
    // counted.
    auto tags = ReportedTags();
    auto completions = Heard<AnimalAnimationCompleteEvent>();
    Animal("A_Owl")->VisualStatus.Set(AnimalVisualStatus::Sleeping);
    RunFrames(2);
    EXPECT_TRUE(animator.IsIn("Sleep"));
    EXPECT_THAT(tags->back(), ElementsAre("A_Owl", "AnimalAnimationComplete"));

    // A celebration is over once its state has been left, and a moment after.
    tags->clear();
    MessageBroker::Default().Publish(AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Owl",
                                                                 .IsCelebration = true,
                                                                 .TriggerId = "celebration2",
                                                                 .AnimationId = "Celebration2"});
    RunFrames(3);
    EXPECT_TRUE(animator.IsIn("Celebration2"));
    // The celebration ends between the two waits: nothing is heard after 1.4 seconds, and the
    // completion is there after 1.8. The empty list also shows that the sleep above, heard by the
    // same listener, reported a tag but sent no completion event.
    RunSeconds(0.9 + 0.5);
    EXPECT_THAT(*completions, IsEmpty());
    RunSeconds(0.4);
    ASSERT_EQ(completions->size(), 1u);
    EXPECT_THAT(tags->back(), ElementsAre("A_Owl", "Celebration2", "AnimalAnimationComplete"));

    // A state played at once reports nothing; and a celebration whose animal goes away still ends.
    tags->clear();
    MessageBroker::Default().Publish(
        AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Owl", .AnimationId = "Reveal"});
    RunFrames(2);
    EXPECT_TRUE(animator.IsIn("Reveal"));
    EXPECT_THAT(*tags, IsEmpty());
    MessageBroker::Default().Publish(AnimalAnimationTriggerEvent{.AnimalDefinitionId = "A_Owl",
                                                                 .IsCelebration = true,
                                                                 .TriggerId = "celebration1",
                                                                 .AnimationId = "Celebration1"});
    RunFrames(2);
    // The animal is taken away two frames into the celebration. The completion must still arrive,
    // since a listener waiting for it would otherwise wait on an object that no longer exists.
    tile->Animal.Set(nullptr);
    RunSeconds(1);
    EXPECT_EQ(completions->size(), 2u);
    EXPECT_ANY_THROW(Game().SceneObjects.Get("A_Owl")); // its object is gone with it
}

} // namespace
} // namespace vallowyn
