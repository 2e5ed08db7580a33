/*
 * Tests the modal that presents new discoveries, the cards and items that describe them, and the
 * level-up commands that wait for a dialog to close. Discoveries arrive as ContentDiscoveredEvent
 * and are gathered by the modal until a UIRequested event gives it the turn; continuing, or having
 * nothing to show, finishes the turn and reports ClosedDiscoveryDialog. The fixture listens on the
 * same message broker, so Swipes, Closings and FinishedOf show which effects happened and when.
 * Sheets come first, then the game, then the modal, except in the early variant, where the modal
 * precedes the game.
 */
#include "contracts/narrative/ContentDiscoveryCommands.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/tags/TagEvent.h"
#include "narrative/screens/ContentDiscoveryViewModel.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A fox who keeps the clover company, and a special owl of the night with no plant of its own.
class ContentDiscoveryScreenTest : public ScreenTest {
protected:
    // The constructor runs before SetUp, so the sheets are ready when the game starts and the
    // listeners miss no swipe or closing.
    ContentDiscoveryScreenTest() {
        Sheet("RarityDefinition",
              R"([{"id": "RR_Common", "name": "Common"}, {"id": "RR_Special", "name": "Special"}])");
        // The icon of AT_Wild differs from its id, so a view model that mistook the id for the
        // icon would fail. AT_Night has no icon at all, which is why the owl's type icon is
        // expected to be empty.
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild", "icon": "AnimalTypes/AT_Forest"}, {"id": "AT_Night"}])");
        Sheet("AnimalDefinition", R"([
            {"id": "A_Fox", "enabled": true, "name": "LOC_FOX", "card_icon": "Animals/A_RedFox", "presence": "Both",
             "rarity_id": "RR_Common", "animal_type": "AT_Wild"},
            {"id": "A_Owl", "enabled": true, "name": "LOC_OWL", "card_icon": "Animals/A_Owl", "presence": "Night",
             "rarity_id": "RR_Special", "animal_type": "AT_Night"}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 1}],
            "RR_Special": [{"level": 1, "xp_required": 1}]})");
        Sheet("PlantableDefinition",
              R"([{"id": "P_Clover", "enabled": true, "name": "LOC_CLOVER", "icon": "Plants/Clover",
            "companion_animal_id": "A_Fox"}])");
        MessageBroker::Default().Subscribe<ShowSwipeEvent>(
            Owner, [this](const ShowSwipeEvent& swipe) { Swipes.push_back(swipe.Transition); });
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::ClosedDiscoveryDialog)) ++Closings;
        });
    }

    void SetUp() override {
        Start();
        Modal = Open<ContentDiscoveryViewModel>();
    }

    static void Discover(ContentDiscoveryType type, std::string id) {
        MessageBroker::Default().Publish(ContentDiscoveredEvent{type, std::move(id)});
    }
    // Plays the part of whatever hands out turns. With an empty state the modal swipes out when it
    // closes; with true it skips that swipe and ends its turn at once.
    static void GiveTurn(std::any state = {}) {
        MessageBroker::Default().Publish(
            UIRequested{.Type = UIEventType::ContentDiscovered, .State = std::move(state)});
    }

    std::shared_ptr<ContentDiscoveryViewModel> Modal;
    std::vector<SwipeTransition> Swipes;
    int Closings = 0;
};

TEST_F(ContentDiscoveryScreenTest, TheModalSwipesInShowsTheNewAnimalsOnceAndEndsItsTurnAfterSwipingOut) {
    // Five discoveries of four kinds, of which two are animals: only those two may become items on
    // the page.
    Discover(ContentDiscoveryType::MergeObject, "MO_Acorn1");
    Discover(ContentDiscoveryType::Animal, "A_Fox");
    Discover(ContentDiscoveryType::Plantable, "P_Clover");
    Discover(ContentDiscoveryType::MergeObjectChain, "MC_Acorn");
    Discover(ContentDiscoveryType::Animal, "A_Owl");
    GiveTurn();
    // The swipe goes out while the request is being handled, before any time has passed.
    EXPECT_THAT(Swipes, ElementsAre(SwipeTransition::SwipeInAndStay));
    RunSeconds(0.3);
    // The page stays hidden while the swipe comes in: still off after 0.3 seconds, on by 0.4.
    EXPECT_FALSE(Modal->ShowContentDiscovered.Value());
    RunSeconds(0.1);
    EXPECT_TRUE(Modal->ShowContentDiscovered.Value());
    EXPECT_TRUE(Modal->ShowAnimalDiscovered.Value());
    // The collection's own cards, one per animal in the order they came, never offering a level-up.
    ASSERT_EQ(Modal->UnlockedAnimals.size(), 2u);
    const auto fox = Modal->UnlockedAnimals[0];
    ASSERT_TRUE(fox->TargetAnimalModel.Value());
    EXPECT_EQ(fox->TargetAnimalModel.Value()->DefinitionId, "A_Fox");
    EXPECT_EQ(fox->AnimalIconPath.Value(), "Animals/A_RedFox");
    EXPECT_EQ(fox->AnimalTypeIcon.Value(), "AnimalTypes/AT_Forest");
    EXPECT_FALSE(fox->CanLevelUp.Value());
    ASSERT_TRUE(Modal->UnlockedAnimals[1]->TargetAnimalModel.Value());
    EXPECT_EQ(Modal->UnlockedAnimals[1]->TargetAnimalModel.Value()->DefinitionId, "A_Owl");
    EXPECT_EQ(Modal->UnlockedAnimals[1]->AnimalTypeIcon.Value(), "");

    // A second turn while it is shown swipes again, and the page stays as it was.
    GiveTurn();
    RunSeconds(0.5);
    // Comparing with the pointer kept earlier shows that the item itself survived, not that an
    // equal one was built in its place.
    EXPECT_EQ(Modal->UnlockedAnimals[0], fox);

    Modal->ContinueClicked();
    // The page is emptied at once, but the turn is held until the swipe has gone out: unfinished
    // after 0.1 seconds, finished by 0.2.
    EXPECT_FALSE(Modal->ShowContentDiscovered.Value());
    EXPECT_FALSE(Modal->ShowAnimalDiscovered.Value());
    EXPECT_EQ(Modal->UnlockedAnimals.size(), 0u);
    EXPECT_EQ(Swipes.back(), SwipeTransition::SwipeOut);
    RunSeconds(0.1);
    EXPECT_EQ(FinishedOf(UIEventType::ContentDiscovered), 0);
    RunSeconds(0.1);
    EXPECT_EQ(FinishedOf(UIEventType::ContentDiscovered), 1);
    EXPECT_EQ(Closings, 1);

    // What was shown is forgotten: the next turn has nothing, and ends at once.
    GiveTurn();
    // No time runs between the request and this check, so an empty turn must not wait for a swipe.
    EXPECT_EQ(FinishedOf(UIEventType::ContentDiscovered), 2);
    EXPECT_EQ(Closings, 2);
}

TEST_F(ContentDiscoveryScreenTest, OnlyPlantsShowAnEmptyPageAndAModalWithoutSwipeOutEndsItsTurnAtOnce) {
    Discover(ContentDiscoveryType::Plantable, "P_Clover");
    GiveTurn(true);
    RunSeconds(0.5);
    // A plant is enough to open the page, though it adds nothing to the list of animals.
    EXPECT_TRUE(Modal->ShowContentDiscovered.Value());
    EXPECT_EQ(Modal->UnlockedAnimals.size(), 0u);

    Modal->ContinueClicked();
    // The state was true, so the swipe in is still the only one, and the turn is finished without
    // running any more time.
    EXPECT_THAT(Swipes, ElementsAre(SwipeTransition::SwipeInAndStay));
    EXPECT_EQ(FinishedOf(UIEventType::ContentDiscovered), 1);
    EXPECT_EQ(Closings, 1);
}

TEST_F(ContentDiscoveryScreenTest, AModalThatGoesWhileItHoldsTheTurnStillEndsIt) {
    Discover(ContentDiscoveryType::Animal, "A_Fox");
    GiveTurn();
    RunSeconds(0.5);
    // Nobody can press continue on a disposed modal, so disposal itself has to finish the turn.
    Modal->Dispose();
    EXPECT_EQ(FinishedOf(UIEventType::ContentDiscovered), 1);
    RunSeconds(1);
    // The count is read again after a full second to catch a delayed finish that would end the
    // same turn twice.
    EXPECT_EQ(FinishedOf(UIEventType::ContentDiscovered), 1);
}

// As on the screens' root: the modal is made at start-up, before the game's services.
class EarlyContentDiscoveryScreenTest : public ContentDiscoveryScreenTest {
protected:
    // Does not call the base SetUp, which would start the game before the modal exists.
    void SetUp() override {
        Modal = MakeViewModel<ContentDiscoveryViewModel>();
        Start();
        Modal->Enable();
        RunFrames();
    }
};

TEST_F(EarlyContentDiscoveryScreenTest, AModalMadeBeforeTheGameShowsTheAnimalsOfTheGame) {
    Discover(ContentDiscoveryType::Animal, "A_Fox");
    GiveTurn();
    RunSeconds(0.5);
    ASSERT_EQ(Modal->UnlockedAnimals.size(), 1u);
    ASSERT_TRUE(Modal->UnlockedAnimals[0]->TargetAnimalModel.Value());
    // The icon comes from the sheets, so a modal made before the game must still look up its
    // animals in the running game's data.
    EXPECT_EQ(Modal->UnlockedAnimals[0]->AnimalIconPath.Value(), "Animals/A_RedFox");
}

TEST_F(ContentDiscoveryScreenTest, CardsShowAnimalsAndPlantsAndLeaveOtherDiscoveriesAlone) {
    const auto owl = MakeViewModelFrom<ContentDiscoveryCardViewModel>(
        ContentDiscoveryCardViewModel::Data{{ContentDiscoveryType::Animal, "A_Owl"}});
    EXPECT_TRUE(owl->IsAnimal.Value());
    EXPECT_EQ(owl->IconPath.Value(), "Animals/A_Owl");
    // The owl's presence is Night, so neither the icon for day nor the one for both times applies.
    EXPECT_FALSE(owl->DisplayDayTimeIcon.Value());
    EXPECT_FALSE(owl->DisplayDualTimeIcon.Value());
    // RR_Special is the second row of the rarity sheet, which gives 1 when counting from zero.
    EXPECT_EQ(owl->RarityIndex.Value(), 1);
    EXPECT_EQ(owl->NewCardText.Value(), "LOC_CONTENTDISCOVERY_NEWCARD");

    const auto clover = MakeViewModelFrom<ContentDiscoveryCardViewModel>(
        ContentDiscoveryCardViewModel::Data{{ContentDiscoveryType::Plantable, "P_Clover"}});
    EXPECT_FALSE(clover->IsAnimal.Value());
    EXPECT_EQ(clover->IconPath.Value(), "Plants/Clover");
    EXPECT_EQ(clover->NewCardText.Value(), "LOC_CONTENTDISCOVERY_NEWPLANT");

    const auto stranger = MakeViewModelFrom<ContentDiscoveryCardViewModel>(
        ContentDiscoveryCardViewModel::Data{{ContentDiscoveryType::Animal, "A_Yeti"}});
    // The kind is set even though the id is in no sheet, while the icon is left untouched.
    // WasWritten tells a value that was never set from one that was set to empty.
    EXPECT_TRUE(stranger->IsAnimal.Value());
    EXPECT_FALSE(stranger->IconPath.WasWritten());
    const auto chain = MakeViewModelFrom<ContentDiscoveryCardViewModel>(
        ContentDiscoveryCardViewModel::Data{{ContentDiscoveryType::MergeObjectChain, "MC_Acorn"}});
    // A chain is neither animal nor plant, so the card does not even set the kind.
    EXPECT_FALSE(chain->IsAnimal.WasWritten());
}

TEST_F(ContentDiscoveryScreenTest, AnAnimalItemNamesTheAnimalAndThePlantItKeepsCompany) {
    const auto fox = MakeViewModelFrom<ContentDiscoveryAnimalViewModel>(ContentDiscoveryAnimalViewModel::Data{"A_Fox"});
    EXPECT_EQ(fox->AnimalName.Value(), "LOC_FOX");
    EXPECT_EQ(fox->CardIconPath.Value(), "Animals/A_RedFox");
    EXPECT_EQ(fox->TypeIconPath.Value(), "AnimalTypes/AT_Forest");
    // The link is followed backwards: the clover names the fox as its companion, and the fox's
    // item finds the clover through that.
    EXPECT_EQ(fox->PlantableName.Value(), "LOC_CLOVER");

    const auto owl = MakeViewModelFrom<ContentDiscoveryAnimalViewModel>(ContentDiscoveryAnimalViewModel::Data{"A_Owl"});
    EXPECT_EQ(owl->TypeIconPath.Value(), "");
    // The owl is known but no plant names it, so the text is empty; the unknown animal below gets
    // no name written at all.
    EXPECT_EQ(owl->PlantableName.Value(), "");

    const auto stranger =
        MakeViewModelFrom<ContentDiscoveryAnimalViewModel>(ContentDiscoveryAnimalViewModel::Data{"A_Yeti"});
    EXPECT_FALSE(stranger->AnimalName.WasWritten());
}

TEST_F(ContentDiscoveryScreenTest, TheLevelUpCommandsAskForTheirTurnAndEndWithItsClosingTag) {
    std::vector<std::string> ended;
    auto discovery = std::make_shared<QueueContentDiscoveryForPlayerLevelUpCommand>(
        RewardString("RR:G:Resource:R_IdleCurrency:5,RR:G:AnimalCard:A_Fox:1"));
    discovery->IfOk([&] { ended.push_back("discovery"); }).Execute();
    ASSERT_EQ(RequestsOf(UIEventType::ContentDiscovered), 1);
    // The request carries true, the state with which the modal leaves out its swipe when it
    // closes.
    EXPECT_TRUE(std::any_cast<bool>(Requests.back().State));

    // Nothing was collected, so the turn ends at once, and so does the command.
    StartTurn(UIEventType::ContentDiscovered);
    GiveTurn(true);
    EXPECT_THAT(ended, ElementsAre("discovery"));

    auto box = std::make_shared<QueueRewardBoxWithoutContentDiscoveryCommand>(4);
    box->IfOk([&] { ended.push_back("box"); }).Execute();
    ASSERT_EQ(RequestsOf(UIEventType::RewardBox), 1);
    EXPECT_TRUE(Requests.back().AllowDuplicate);
    // The test reports the reward box's closing itself, and this tag alone is enough to end the
    // command.
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedRewardBox));
    EXPECT_THAT(ended, ElementsAre("discovery", "box"));

    // A closing that came before it ran ends it without a request of its own.
    auto late =
        std::make_shared<QueueContentDiscoveryForPlayerLevelUpCommand>(RewardString("RR:G:Resource:R_IdleCurrency:5"));
    // The command must listen from its construction, not from Execute: this tag falls between the
    // two and still has to count, or the command would ask for a turn nobody needs.
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedDiscoveryDialog));
    late->IfOk([&] { ended.push_back("late"); }).Execute();
    EXPECT_THAT(ended, ElementsAre("discovery", "box", "late"));
    EXPECT_EQ(RequestsOf(UIEventType::ContentDiscovered), 0);
}

} // namespace
} // namespace vallowyn
