#include "contracts/economy/IAdWatchService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/NavigationEvents.h"
#include "narrative/story/StoryMessageService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/screens/ForcePlayerLevelUpViewModel.h"
#include "progression/screens/LevelUpWatchViewModel.h"
#include "progression/screens/PlayerLevelViewModel.h"
#include "progression/screens/PlayerNextLevelUnlockContainerViewModel.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

using enum UIEventType;

// Levels 1, 2 and 3 cost 10, 20 and 30 XP, and a new player is at level 0.
class LevelUpScreens : public ScreenTest {
protected:
    LevelUpScreens() {
        Logged.Allow("No IAddressableContent"); // the content of the next level is fetched, and there is none here
        MessageBroker::Default().Subscribe<ForceNavigationChangeEvent>(
            Owner, [this](const ForceNavigationChangeEvent& event) { Navigations.push_back(event.Target); });
    }

    IContextualPlayerService& Player() { return Game().ContextualPlayer; }
    int Level() { return Player().GetPlayer()->Level.Value(); }
    int XP() { return Player().GetPlayer()->XP.Value(); }

    std::vector<FocusTarget> Navigations;
};

TEST_F(LevelUpScreens, ThePaidLevelIsQueuedOnceAndItsButtonRaisesTheLevelAndEndsTheTurnOnce) {
    Start();
    const auto watcher = Open<LevelUpWatchViewModel>();
    EXPECT_EQ(RequestsOf(ForceLevelUpModal), 0);

    Player().GrantXP(25, RewardContext::None);
    EXPECT_EQ(RequestsOf(ForceLevelUpModal), 1);
    StartTurn(ForceLevelUpModal);
    ASSERT_TRUE(Forms.IsFormOpen(FormType::PlayerLevelUpForm));

    const auto modal = Open<ForcePlayerLevelUpViewModel>();
    EXPECT_EQ(modal->BindingProperty.Value().PlayerLevel, 1);
    EXPECT_EQ(modal->ProgressText.Value(), "25/10");
    EXPECT_FLOAT_EQ(modal->Progress.Value(), 2.5f);

    modal->LevelUp();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(XP(), 15);
    EXPECT_TRUE(modal->ShouldClose.Value());
    EXPECT_THAT(Navigations, testing::ElementsAre(FocusTarget::IdleLayer));
    modal->LevelUp(); // nothing is left to pay for
    modal->Dispose();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(FinishedOf(ForceLevelUpModal), 1);
}

// A new player's first level costs nothing: the modal offers it at once, with no XP to show and its bar full.
TEST_F(LevelUpScreens, AFreeFirstLevelIsOfferedAtOnceWithoutAnXPText) {
    Sheet("PlayerLevelsDefinition", R"([{"level": 1, "xp_required": 0}, {"level": 2, "xp_required": 5}])");
    Start();
    const auto watcher = Open<LevelUpWatchViewModel>();
    EXPECT_EQ(RequestsOf(ForceLevelUpModal), 1);
    StartTurn(ForceLevelUpModal);
    const auto modal = Open<ForcePlayerLevelUpViewModel>();
    EXPECT_EQ(modal->ProgressText.Value(), "");
    EXPECT_EQ(modal->BindingProperty.Value().ProgressText, "");
    EXPECT_FLOAT_EQ(modal->Progress.Value(), 1);
    EXPECT_FLOAT_EQ(modal->BindingProperty.Value().Progress, 1);
    modal->LevelUp();
    EXPECT_EQ(Level(), 1);
}

// Every tap turns the page of a story line that is up, so the button waits, unlit, until the story hands over; a line
// that starts over the open modal takes it back.
TEST_F(LevelUpScreens, TheButtonWaitsWhileAStoryLineIsUpAndLightsWhenTheStoryHandsOver) {
    Sheet("PlayerLevelsDefinition", R"([{"level": 1, "xp_required": 0}, {"level": 2, "xp_required": 5}])");
    Sheet("StoryChainDefinition", R"({"Wake": [{"message_id": "a"}, {"message_id": "b", "is_last_message": true}]})");
    Start();
    IStoryMessageService& story = Game().StoryMessages;
    ASSERT_TRUE(story.PlayMessage("Wake", "a", false).Response);

    const auto watcher = Open<LevelUpWatchViewModel>();
    StartTurn(ForceLevelUpModal);
    const auto modal = Open<ForcePlayerLevelUpViewModel>();
    EXPECT_FALSE(modal->CanPressLevelUp.Value());
    story.PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars); // the second line
    EXPECT_FALSE(modal->CanPressLevelUp.Value());
    story.PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars); // the conversation is over
    EXPECT_TRUE(modal->CanPressLevelUp.Value());

    story.PlayMessage("Wake", "b", true);
    EXPECT_FALSE(modal->CanPressLevelUp.Value());
    story.PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars);
    EXPECT_TRUE(modal->CanPressLevelUp.Value());
    modal->LevelUp();
    EXPECT_EQ(Level(), 1);
}

// With no story under way the button is lit from the start.
TEST_F(LevelUpScreens, WithNoStoryTheButtonIsLitAtOnce) {
    Start();
    Player().GrantXP(25, RewardContext::None);
    EXPECT_TRUE(Open<ForcePlayerLevelUpViewModel>()->CanPressLevelUp.Value());
}

TEST_F(LevelUpScreens, ATurnThatFindsNothingToDoOrAModalClosedWithoutItsButtonStillEndsExactlyOnce) {
    Start();
    const auto watcher = Open<LevelUpWatchViewModel>();

    // The story raised the level before the turn came.
    Player().GrantXP(25, RewardContext::None);
    Player().ForceLevelUp();
    StartTurn(ForceLevelUpModal);
    EXPECT_FALSE(Forms.IsFormOpen(FormType::PlayerLevelUpForm));
    EXPECT_EQ(FinishedOf(ForceLevelUpModal), 1);

    // Closing every form takes the modal away.
    Player().GrantXP(40, RewardContext::None);
    StartTurn(ForceLevelUpModal);
    auto modal = Open<ForcePlayerLevelUpViewModel>();
    modal->Dispose();
    modal->Dispose();
    EXPECT_EQ(FinishedOf(ForceLevelUpModal), 2);
    EXPECT_EQ(Level(), 1);

    // A modal that opens when the level is already out of reach closes itself.
    Player().ForceLevelUp();
    modal = Open<ForcePlayerLevelUpViewModel>();
    EXPECT_TRUE(modal->ShouldClose.Value());
    EXPECT_EQ(FinishedOf(ForceLevelUpModal), 3);
}

TEST_F(LevelUpScreens, XPLeftOverForTheLevelAfterIsOfferedAgainOnceTheModalHasEnded) {
    Start();
    const auto watcher = Open<LevelUpWatchViewModel>();
    Player().GrantXP(60, RewardContext::None);
    StartTurn(ForceLevelUpModal);
    Open<ForcePlayerLevelUpViewModel>()->LevelUp();
    EXPECT_EQ(XP(), 50); // level 2 costs 20

    // Nothing is asked while the turn runs, which the queue would refuse with a warning; the watcher asks once it ends.
    EXPECT_EQ(RequestsOf(ForceLevelUpModal), 0);
    RunFrames();
    EXPECT_EQ(RequestsOf(ForceLevelUpModal), 1);
}

// Forms that cannot show one kind of form.
class RefusingForms final : public IForms {
public:
    RefusingForms(IForms& forms, FormType refused) : _forms(forms), _refused(refused) {}
    void Open(FormType type, std::any state) override {
        if (type != _refused) _forms.Open(type, std::move(state));
    }
    void OpenWithPrevious(FormType type, std::any state) override { Open(type, std::move(state)); }
    void GoBackToForm(FormType type) override { _forms.GoBackToForm(type); }
    void CloseAll() override { _forms.CloseAll(); }
    void InvalidateAll() override { _forms.InvalidateAll(); }
    bool IsFormOpen(FormType type) const override { return _forms.IsFormOpen(type); }
    bool IsAnyFormOpen(FormType excluded) const override { return _forms.IsAnyFormOpen(excluded); }

private:
    IForms& _forms;
    FormType _refused;
};

TEST_F(LevelUpScreens, EveryWatchedAdQueuesItsMilestoneFormWhoseTurnEndsIfTheFormCannotOpen) {
    Start();
    RefusingForms forms(Forms, FormType::AdWatchMilestoneForm);
    ServiceContainer::Application().Replace<IForms>(forms);
    const auto watcher = Open<LevelUpWatchViewModel>();

    MessageBroker::Default().Publish(PlayerWatchedAd{.AdsWatchedForMilestone = 1});
    MessageBroker::Default().Publish(PlayerWatchedAd{.AdsWatchedForMilestone = 2});
    EXPECT_EQ(RequestsOf(AdWatchMilestone), 2);
    StartTurn(AdWatchMilestone);
    EXPECT_EQ(FinishedOf(AdWatchMilestone), 1);
}

TEST_F(LevelUpScreens, TheBadgeFollowsXPAndLevelAndIsFullAtTheTop) {
    Start();
    const auto badge = Open<PlayerLevelViewModel>();
    EXPECT_EQ(badge->PlayerLevel.Value(), "0");
    EXPECT_FALSE(badge->HideExperienceBar.Value());

    Player().GrantXP(25, RewardContext::None);
    EXPECT_TRUE(badge->CanPlayerLevelUp.Value());
    EXPECT_FLOAT_EQ(badge->LevelUpProgress.Value(), 2.5f);

    // Measured against the level reached, not the one left behind.
    Player().LevelUp();
    EXPECT_EQ(badge->PlayerLevel.Value(), "1");
    EXPECT_FALSE(badge->CanPlayerLevelUp.Value());
    EXPECT_FLOAT_EQ(badge->LevelUpProgress.Value(), 0.75f);

    Player().ForceLevelUp();
    Player().ForceLevelUp();
    const auto watcher = Open<LevelUpWatchViewModel>();
    Requests.clear();
    Player().GrantXP(100, RewardContext::None);
    EXPECT_EQ(badge->PlayerLevel.Value(), "3");
    EXPECT_FALSE(badge->CanPlayerLevelUp.Value());
    EXPECT_FLOAT_EQ(badge->LevelUpProgress.Value(), 1);
    EXPECT_EQ(RequestsOf(ForceLevelUpModal), 0);
}

TEST_F(LevelUpScreens, AGainRisesAsAPlusText) {
    Start();
    const auto badge = Open<PlayerLevelViewModel>();
    int rises = 0;
    badge->XPGained.Subscribe(Owner, [&rises] { ++rises; });
    MessageBroker::Default().Publish(PlayerGainedXP{.Amount = 25});
    EXPECT_EQ(badge->XPAmount.Value(), "+25");
    EXPECT_EQ(rises, 1);
}

TEST_F(LevelUpScreens, TheNextLevelListShowsARewardBoxAndNothingAtTheTop) {
    Sheet("PlayerLevelsDefinition", R"([{"level": 1, "xp_required": 10, "rewards": "RR:G:RewardBox:RB_Wood:1"},
        {"level": 2, "xp_required": 20}])");
    Sheet("RewardBoxDefinition", R"([{"id": "RB_Wood"}])");
    Logged.Allow("No items were rewarded"); // the box has no contents here
    Start();
    auto list = Open<PlayerNextLevelUnlockContainerViewModel>();
    EXPECT_TRUE(list->BindingProperty.Value().HasRewardBox);
    EXPECT_FALSE(list->BindingProperty.Value().HasNodeUnlock);
    EXPECT_FALSE(list->BindingProperty.Value().HasAnimalUnlock);
    EXPECT_TRUE(list->BindingProperty.Value().DisplayContainer);

    Player().ForceLevelUp();
    Player().ForceLevelUp();
    list = Open<PlayerNextLevelUnlockContainerViewModel>();
    EXPECT_EQ(list->BindingProperty.Value(), PlayerNextLevelUnlockContainerBindingProperty{});
}

} // namespace
} // namespace vallowyn
