#include "animals/screens/AnimalCollectionViewModel.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "impact/screens/GlobalImpactViewModel.h"
#include "progression/player/PermissionService.h"
#include "store_ui/store/StoreViewModel.h"
#include "support/game/ScreenTest.h"
#include "ui/screens/NavigationViewModel.h"
#include "ui/screens/TopBarViewModel.h"

namespace vallowyn {
namespace {

class NavigationScreens : public ScreenTest {
protected:
    // Of a report about the focus, the first tag is kept, which names the layer, as in
    // "MergeLayer". Other reports are ignored.
    NavigationScreens() {
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::FocusTargetChanged)) FocusTags.push_back(tags.Tags.front());
        });
    }

    // Puts the island's scene in front once the game runs. The tests open the bar after this, so
    // it begins with the focus on IdleLayer.
    void Start() {
        ScreenTest::Start();
        Scenes.Scene = GameScene::IdleLayer;
    }

    std::vector<std::string> FocusTags;
};

TEST_F(NavigationScreens, TheBarMovesBetweenIslandAndBoardAndDucksTheAmbienceOffTheIsland) {
    Start();
    const auto bar = Open<NavigationViewModel>();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::IdleLayer);

    bar->OpenMergeLayer();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::MergeLayer);
    EXPECT_TRUE(Forms.IsFormOpen(FormType::MergeLayerForm));
    bar->OpenIdleLayer();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::IdleLayer);
    EXPECT_FALSE(Forms.IsAnyFormOpen(FormType::None));

    // One entry for each place the bar has been: 10 on the island at the start, 6 on the board, 10
    // back on the island.
    EXPECT_THAT(Audio.Params,
                testing::ElementsAre("AmbienceIdleDay Volume-EQ Ducking=10", "AmbienceIdleDay Volume-EQ Ducking=6",
                                     "AmbienceIdleDay Volume-EQ Ducking=10"));
    // Once for the start and the board; twice for a move that changes the scene's layer.
    EXPECT_THAT(FocusTags, testing::ElementsAre("IdleLayer", "MergeLayer", "IdleLayer", "IdleLayer"));
    // The board is a form over the island, so the scene has not changed.
    EXPECT_EQ(Scenes.Scene, GameScene::IdleLayer);
}

TEST_F(NavigationScreens, AForcedMoveHoldsOnlyOnTheLayerNamedAndAStorageMoveIsRefused) {
    Start();
    const auto bar = Open<NavigationViewModel>();
    bar->OpenMergeLayer();
    MessageBroker::Default().Publish(
        ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer, .ForceOnlyIfOnThisLayer = FocusTarget::IdleLayer});
    // The move was meant for a bar on the island, and this one is on the board, so the message
    // changes nothing.
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::MergeLayer);

    // Without ForceOnlyIfOnThisLayer the move holds wherever the bar is, so what stops this one is
    // the layer itself: it is logged and the focus stays.
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::StorageLayer});
    EXPECT_TRUE(Logged.Saw("The navigation has no way to the layer StorageLayer"));
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::MergeLayer);

    // The social layer answers with a notice instead of a scene. The size is asserted first
    // because the next check reads the first entry.
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::SocialLayer});
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Buttons, DialogButtons::SeeYouSoon);
    EXPECT_EQ(Scenes.Scene, GameScene::IdleLayer);
}

TEST_F(NavigationScreens, ASecondTapOnALayerClosesItOnlyWithThatFeature) {
    // The sheet defines the feature but does not grant it, so the first pair of taps below runs
    // without it.
    Sheet("FeatureDefinition", R"([{"id": "P_SecondClick", "feature": "SecondClickCloses", "enabled": true}])");
    Start();
    const auto bar = Open<NavigationViewModel>();
    bar->OpenMergeLayer();
    bar->OpenTasksLayer();
    bar->OpenTasksLayer();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::TasksLayer);

    Game().Permissions.AddPermission("P_SecondClick", RewardContext::None);
    // The same tap now closes the tasks. The focus goes to the island and not to the board that
    // was opened before them, and no form is left open.
    bar->OpenTasksLayer();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::IdleLayer);
    EXPECT_FALSE(Forms.IsAnyFormOpen(FormType::None));
}

// The store's tab lights while the store is open, from the bar or from elsewhere, and the tab of the layer it covered
// lights again when it closes.
TEST_F(NavigationScreens, TheStoresTabLightsWhileTheStoreIsOpenAndHandsBackToTheLayerBeneath) {
    Start();
    const auto bar = Open<NavigationViewModel>();
    bar->OpenStoreLayer();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::StoreLayer);
    EXPECT_TRUE(Forms.IsFormOpen(FormType::StoreForm));
    MessageBroker::Default().Publish(StoreClosedEvent{});
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::IdleLayer);

    bar->OpenMergeLayer();
    // Opened by message this time, over the board, whose form stays open underneath. That is the
    // layer the focus returns to when the store closes.
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::StoreLayer});
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::StoreLayer);
    EXPECT_TRUE(Forms.IsFormOpen(FormType::MergeLayerForm));
    MessageBroker::Default().Publish(StoreClosedEvent{});
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::MergeLayer);

    // A store closing that arrives elsewhere leaves the focus alone.
    MessageBroker::Default().Publish(StoreClosedEvent{});
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::MergeLayer);
    // Six entries, the first for the start. The last closing message found the focus elsewhere and
    // added none.
    EXPECT_THAT(FocusTags,
                testing::ElementsAre("IdleLayer", "StoreLayer", "IdleLayer", "MergeLayer", "StoreLayer", "MergeLayer"));
}

// The animal collection and the impact form hand the top bar back when they close over the store, and the store, still
// in view, keeps its tab lit; only the store's own closing puts it out.
TEST_F(NavigationScreens, FormsClosingOverTheStoreLeaveItsTabLit) {
    Start();
    const auto bar = Open<NavigationViewModel>();
    bar->OpenStoreLayer();
    const auto store = Open<StoreViewModel>();
    Open<AnimalCollectionViewModel>()->Close();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::StoreLayer);
    Open<GlobalImpactViewModel>()->Close();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::StoreLayer);

    Forms.Stack.clear();
    store->Close();
    EXPECT_EQ(bar->NavigationFocusTarget.Value(), FocusTarget::IdleLayer);
}

TEST_F(NavigationScreens, TheBoardsCountSaysNinetyNinePlusFromAHundred) {
    Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1"}])");
    // 11 by 10 makes 110 cells, more than the 100 seeds granted below.
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 11, "height": 10}])");
    Start();
    const auto bar = Open<NavigationViewModel>();
    EXPECT_FALSE(bar->MergeLayerNotificationBadgeEnabled.Value());
    Grant("RR:G:MergeObject:MO_Seed1:99");
    EXPECT_EQ(bar->NewItemsQuantityInMergeLayer.Value(), "99");
    // 99 + 1 = 100 is the first count that is shortened; 99 itself is still written out.
    Grant("RR:G:MergeObject:MO_Seed1:1");
    EXPECT_EQ(bar->NewItemsQuantityInMergeLayer.Value(), "99+");
    EXPECT_TRUE(bar->MergeLayerNotificationBadgeEnabled.Value());
}

TEST_F(NavigationScreens, TheSettingsOpenOverTheFormInFront) {
    Start();
    // The store's form is opened directly and must still be open after the settings have come up
    // over it.
    Forms.Open(FormType::StoreForm, {});
    Open<TopBarViewModel>()->SettingButtonClick();
    EXPECT_TRUE(Forms.IsFormOpen(FormType::StoreForm));
    EXPECT_TRUE(Forms.IsFormOpen(FormType::SettingsForm));
}

} // namespace
} // namespace vallowyn
