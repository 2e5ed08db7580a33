/*
 * Exercises the card opened over one animal and the celebration that follows a level-up, with real
 * game services underneath and fakes for forms and audio. A test opens a view model with a state
 * holding the animal and optional callbacks, reads its bindable properties, then presses its
 * buttons and checks the model, the balance and the recorded forms. An opened form is just
 * recorded in Forms.Stack, so a test that needs the next screen takes the state from there and
 * opens that view model itself. Starting levels, XP and currency come from
 * AnimalCollectionFixture.
 */
#include "animals/AnimalService.h"
#include "animals/screens/AnimalCardDetailsViewModel.h"
#include "animals/screens/AnimalCardLevelUpViewModel.h"
#include "animals/screens/AnimalCollectionFixture.h"
#include "animals/screens/AnimalCollectionViewModel.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/TransitionOptions.h"
#include "economy/resources/ResourceService.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"
#include "progression/player/PermissionService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class AnimalCardDetailsTest : public AnimalCollectionFixture {
protected:
    AnimalCardDetailsTest() {
        // Written in the constructor because the fixture's SetUp starts the game on the sheets.
        // The feature is enabled here, but the player still lacks its permission, which the store
        // test grants by itself.
        Sheet("FeatureDefinition", R"([{"id": "P_Store", "feature": "Store", "enabled": true}])");
    }

    std::shared_ptr<AnimalCardDetailsViewModel> Details(const std::string& animalId,
                                                        AnimalCardDetailsState state = {}) {
        // The state is taken by value and its animal overwritten, so callers pass just the
        // callbacks or flags they care about. A test of a missing animal has to go round this
        // helper.
        state.AnimalModel = Animal(animalId);
        return Open<AnimalCardDetailsViewModel>(state);
    }

    // What each ability row shows: its name, and its value now.
    static std::vector<std::string> Rows(const ViewModelList<AnimalAbilityViewModel>& rows) {
        std::vector<std::string> shown;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const auto& row = rows[index]->BindingProperty.Value();
            // Joins the two columns with a space, so a name of LOC_CAP with a value of +2 is
            // compared as "LOC_CAP +2".
            shown.push_back(row.EffectName + " " + row.CurrentEfficiency);
        }
        return shown;
    }
};

TEST_F(AnimalCardDetailsTest, OpenedWithNoAnimalItClosesAtOnceAndClosingAgainIsHarmless) {
    const auto tags = ReportedTags();
    int closed = 0;
    // Opened directly, since Details would fill in an animal.
    const auto form = Open<AnimalCardDetailsViewModel>(AnimalCardDetailsState{.CloseCallback = [&] { ++closed; }});
    EXPECT_TRUE(form->ShouldClose.Value());
    form->GoBack();
    // One run belongs to the opening, which already asked to close, and one to GoBack: the
    // callback is not limited to a single run, so an opener must bear being told twice.
    EXPECT_EQ(closed, 2);
    // The closing report names the animal, so without one nothing is reported.
    EXPECT_TRUE(tags->empty());
}

TEST_F(AnimalCardDetailsTest, AReadyAnimalShowsItselfAndItsLevelUpOpensTheCelebrationOnTop) {
    int opened = 0;
    int levelled = 0;
    const auto form =
        Details("A_Elk", {.OpenCallback = [&] { ++opened; }, .OnAnimalLevelUpCallback = [&] { ++levelled; }});
    EXPECT_EQ(opened, 1);
    // An animal that is there is greeted by the sound named after its id; the mole below, not yet
    // there, gets MenuAppear instead.
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("A_Elk"));
    EXPECT_EQ(form->AnimalName.Value(), "LOC_ELK");
    EXPECT_EQ(form->RarityText.Value(), "LOC_SPECIAL");
    EXPECT_EQ(form->AnimalType.Value(), "LOC_KIND_FOREST") << "the chip shows the kind in the player's language";
    EXPECT_EQ(form->AnimalRarityIndex.Value(), 1);
    EXPECT_EQ(form->AnimalDayNightActiveTimeIndex.Value(), 1);
    EXPECT_EQ(form->AnimalDayNightActiveTimeText.Value(), "Night");
    // Description and plant name arrive as finished texts, looked up from LOC_ELK_INFO and
    // LOC_CLOVER, while AnimalName still holds its key.
    EXPECT_EQ(form->Description.Value(), "Tall and kind.");
    EXPECT_EQ(form->PlantableName.Value(), "Clover");
    EXPECT_EQ(form->MergeObjectIcon.Value(), "🌰");
    EXPECT_EQ(form->LevelText.Value(), "Level 1");
    EXPECT_EQ(form->NextLevelText.Value(), "Level 2");
    // SetUp granted 2 XP and the first level asks for 2. With 15 paws against a cost of 10, both
    // conditions of a level-up are met.
    EXPECT_EQ(form->XpProgressText.Value(), "2/2");
    EXPECT_EQ(form->AnimalCurrencyBalance.Value(), "15");
    EXPECT_TRUE(form->CanLevelUp.Value());
    EXPECT_EQ(form->AnimalStateText.Value(), "LOC_ANIMALCARD_LEVELUPREADY");
    EXPECT_EQ(form->AnimalLevelUpProgressFontColor.Value(), "#FFFFFF");
    EXPECT_EQ(form->LevelUpAdditionalCost.Value(), "10");
    EXPECT_EQ(form->LevelUpAdditionalCostFontColor.Value(), "#60C736");

    // What it brings and does, then the ability that is new at the next level: at 0 now, its gain marked as one.
    EXPECT_THAT(Rows(form->Abilities), ElementsAre("Brings you Acorn", "Wakes its plant On", "LOC_CAP 0"));
    // A new ability counts as improved but has no earlier value to step from, so ShowNext stays
    // off. The celebration test shows the other case, an ability that grows.
    EXPECT_FALSE(form->Abilities[2]->BindingProperty.Value().ShowNext);
    EXPECT_TRUE(form->Abilities[2]->BindingProperty.Value().IsImproved);
    // Level 2 brings two things: the task T_Elk2, whose condition waits for that level, and the
    // AB_Cap row, whose formula 2 goes through the format "+{0}" and becomes "+2".
    ASSERT_EQ(form->NextLevelAbilities.size(), 2u);
    EXPECT_EQ(form->NextLevelAbilities[0]->Efficiency.Value(), "New tasks");
    EXPECT_EQ(form->NextLevelAbilities[1]->Efficiency.Value(), "+2");
    EXPECT_EQ(form->NextLevelAbilities[1]->TooltipTitle.Value(), "Bigger harvest");

    form->LevelUpButtonClick();
    EXPECT_EQ(Animal("A_Elk")->Level.Value(), 2);
    // 15 paws less the cost of 10.
    EXPECT_EQ(Balance("R_AnimalCurrency"), 5);
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack[0].first, FormType::AnimalCardLevelUpForm);
    EXPECT_EQ(std::any_cast<AnimalCardLevelUpState>(Forms.Stack[0].second).AnimalModel, Animal("A_Elk"));
    EXPECT_EQ(levelled, 1);
    EXPECT_EQ(form->LevelText.Value(), "Level 2");
    // The same open form has followed the model: the 2 XP are spent and the 5 paws left are fewer
    // than the 10 the next level costs.
    EXPECT_FALSE(form->CanLevelUp.Value());
    // Now had, its row shows its value, without the arrow of what is to come.
    EXPECT_THAT(Rows(form->Abilities), ElementsAre("Brings you Acorn", "Wakes its plant On", "LOC_CAP +2"));
    EXPECT_FALSE(form->Abilities[2]->BindingProperty.Value().IsImproved);
    // None of the elk's tasks waits for its third level, so that one promises none.
    for (const auto& item : form->NextLevelAbilities) EXPECT_NE(item->Efficiency.Value(), "New tasks");
}

TEST_F(AnimalCardDetailsTest, TheLevelUpButtonFollowsTheBalanceAndDoesNothingWithoutTheCost) {
    // Leaves 5 of 15 paws while the XP stays at 2/2, so the currency alone holds the level-up
    // back.
    Game().Resources.SpendResource("R_AnimalCurrency", 10, RewardContext::None);
    const auto form = Details("A_Elk");
    EXPECT_FALSE(form->CanLevelUp.Value());
    EXPECT_EQ(form->LevelUpAdditionalCostFontColor.Value(), "#EE3B4C");
    // The progress text loses its ready colour too, although its XP is full: the colour follows
    // readiness as a whole.
    EXPECT_EQ(form->AnimalLevelUpProgressFontColor.Value(), "#9C6E04");
    // Pressed although CanLevelUp is false, because the method itself has to refuse and not rely
    // on a disabled button.
    form->LevelUpButtonClick();
    EXPECT_EQ(Animal("A_Elk")->Level.Value(), 1);
    EXPECT_TRUE(Forms.Stack.empty());

    // Earning the currency while the card is open readies the button, and spending it again takes that back.
    Grant("RR:G:Resource:R_AnimalCurrency:20");
    // 5 left plus 20 granted; spending 20 again further down returns to 5, which is below the
    // cost.
    EXPECT_EQ(form->AnimalCurrencyBalance.Value(), "25");
    EXPECT_TRUE(form->CanLevelUp.Value());
    EXPECT_EQ(form->AnimalStateText.Value(), "LOC_ANIMALCARD_LEVELUPREADY");
    Game().Resources.SpendResource("R_AnimalCurrency", 20, RewardContext::None);
    EXPECT_FALSE(form->CanLevelUp.Value());
    EXPECT_EQ(form->AnimalStateText.Value(), "LOC_ANIMALCARD_NOTMAXLEVEL");
}

// The top level's row asks for no XP: its progress says where the animal stands, on the card, in its bar and on the
// celebration that brings it there, and never counts towards nothing.
TEST_F(AnimalCardDetailsTest, TheTopLevelSaysSoAndOffersNoLevelUpOrNextLevel) {
    // Setting the level directly spends nothing, so the elk stands at level 5 with its 2 XP and 15
    // paws and can afford the last step.
    Animal("A_Elk")->Level.Set(5);
    const auto five = Details("A_Elk");
    EXPECT_FALSE(five->MaxLevel.Value());
    // T_Elk6 waits for level 6, the next one.
    EXPECT_EQ(five->NextLevelAbilities[0]->Efficiency.Value(), "New tasks");
    EXPECT_EQ(five->XpProgressText.Value(), "2/2");
    EXPECT_EQ(five->AnimalLevelUpProgressText.Value(), "2/2");

    // Three cards make 3 XP on top of the 2. The level-up takes 2 and leaves the 3 checked below,
    // which stay with the animal even though no level is left to use them.
    Grant("RR:G:AnimalCard:A_Elk:3");
    five->LevelUpButtonClick();
    ASSERT_EQ(Forms.Stack.size(), 1u);
    const auto celebration =
        Open<AnimalCardLevelUpViewModel>(std::any_cast<AnimalCardLevelUpState>(Forms.Stack[0].second));
    EXPECT_EQ(celebration->Level.Value(), "6");
    EXPECT_EQ(celebration->XpProgressText.Value(), "Max level");
    EXPECT_FLOAT_EQ(celebration->XpProgressPercentage.Value(), 1);

    const auto six = Details("A_Elk");
    EXPECT_EQ(Animal("A_Elk")->XP.Value(), 3);
    EXPECT_TRUE(six->MaxLevel.Value());
    EXPECT_FALSE(six->CanLevelUp.Value());
    // LOC_ANIMALCARD_MAXLEVEL reads "Top of the {0}!", and its gap is filled with the looked-up
    // text of LOC_KIND_FOREST.
    EXPECT_EQ(six->AnimalStateText.Value(), "Top of the Forest!") << "names the kind's text, not its key";
    EXPECT_EQ(six->XpProgressText.Value(), "Max level");
    EXPECT_EQ(six->AnimalLevelUpProgressText.Value(), "Max level");
    // The last row asks for 0 XP, so the full bar cannot come from dividing 3 by it.
    EXPECT_FLOAT_EQ(six->XpProgressPercentage.Value(), 1);
    // The level 6 row has no level_up_cost to show.
    EXPECT_EQ(six->LevelUpAdditionalCost.Value(), "") << "left as it was";
    for (std::size_t index = 0; index < six->NextLevelAbilities.size(); ++index)
        EXPECT_NE(six->NextLevelAbilities[index]->Efficiency.Value(), "New tasks");
    six->LevelUpButtonClick();
    EXPECT_EQ(Forms.Stack.size(), 1u) << "no second celebration";
    EXPECT_EQ(Animal("A_Elk")->Level.Value(), 6);
}

TEST_F(AnimalCardDetailsTest, AnAnimalNotYetThereAppearsQuietlyWithItsUnlockLevelAndNoDescription) {
    const auto form = Details("A_Mole");
    EXPECT_THAT(Sounds.TakePlayed(), ElementsAre("MenuAppear"));
    // Read from the mole's player_condition, which asks for a player level of at least 9.
    EXPECT_EQ(form->UnlockLevel.Value(), "9");
    EXPECT_EQ(form->Description.Value(), "");
    // No plantable in the sheets names the mole as its companion.
    EXPECT_FALSE(form->HasPairedPlantable.Value());
    EXPECT_EQ(form->PlantableName.Value(), "");
}

// Opened from the island or a plant as well as from the collection, the card is seen and the animal no longer new.
TEST_F(AnimalCardDetailsTest, OpeningTheCardFromAnywhereEndsTheAnimalsNewMarkOnce) {
    // Listening starts before the card opens, since the event is sent during the opening.
    const auto heard = Heard<NewAnimalNotificationEvent>();
    Animal("A_Elk")->IsNew = true;
    Details("A_Elk");
    EXPECT_FALSE(Animal("A_Elk")->IsNew);
    EXPECT_EQ(heard->size(), 1u);
    Details("A_Elk");
    // The second opening finds the mark already cleared and sends nothing more.
    EXPECT_EQ(heard->size(), 1u);
}

TEST_F(AnimalCardDetailsTest, TheStoreButtonGoesBackToTheStoreOrOpensItWhenThePlayerMayShop) {
    const auto fromStore = Details("A_Elk", {.InStoreView = true});
    fromStore->NavigateToStore();
    // Coming from the store, the card asks to go back and does not open a second store above the
    // first.
    EXPECT_TRUE(fromStore->ShouldGoBack.Value());

    const auto moves = Heard<ForceNavigationChangeEvent>();
    const auto elsewhere = Details("A_Elk");
    EXPECT_FALSE(elsewhere->CanBePurchased.Value());
    // Without the permission the call has no effect: no form and no change of focus.
    elsewhere->NavigateToStore();
    EXPECT_TRUE(Forms.Stack.empty());
    EXPECT_TRUE(moves->empty());

    // The permission is given before a fresh card is opened, so this checks what a card reads on
    // opening and not whether an open one notices the change.
    Game().Permissions.AddPermission(Feature::Store);
    const auto shop = Details("A_Elk");
    EXPECT_TRUE(shop->CanBePurchased.Value());
    shop->NavigateToStore();
    ASSERT_EQ(Forms.Stack.size(), 1u);
    EXPECT_EQ(Forms.Stack[0].first, FormType::StoreForm);
    // Opening the store takes two messages, the form itself and a move of the focus to the store
    // layer.
    ASSERT_EQ(moves->size(), 1u);
    EXPECT_EQ(moves->front().Target, FocusTarget::StoreLayer);
}

TEST_F(AnimalCardDetailsTest, ClosingRunsTheOpenersCallbackThenReportsTheAnimal) {
    const auto tags = ReportedTags();
    std::vector<std::string> order;
    // A second subscription beside ReportedTags writes into the same vector as the close callback,
    // which makes the order of the two visible.
    MessageBroker::Default().Subscribe<TagsReported>(Owner, [&] { order.push_back("tags"); });
    const auto form = Details("A_Elk", {.CloseCallback = [&] { order.push_back("callback"); }});
    form->Close();
    EXPECT_THAT(order, ElementsAre("callback", "tags"));
    EXPECT_THAT(tags->back(), ElementsAre("A_Elk", "CloseAnimalCardDetail"));
}

TEST_F(AnimalCardDetailsTest, TheCelebrationCoversTheScreenShowsItselfAMomentLaterAndAnimatesWhatGrew) {
    const auto swipes = Heard<ShowSwipeEvent>();
    // The service levels the elk up first, because the celebration reports a level already reached
    // and does not raise it.
    ASSERT_FALSE(Game().Animals.LevelUp("A_Elk").HasError());
    const auto form = Open<AnimalCardLevelUpViewModel>(AnimalCardLevelUpState{.AnimalModel = Animal("A_Elk")});
    ASSERT_EQ(swipes->size(), 1u);
    // The swipe stays over the screen until a SwipeOut on the same layer, which Close sends
    // further down. Losing either half would leave the cover and the screen out of step.
    EXPECT_EQ(swipes->back().Transition, SwipeTransition::SwipeInAndStay);
    EXPECT_EQ(swipes->back().SortingLayerOverride, ShowSwipeEvent::AnimalCardLevelUpLayer);
    EXPECT_EQ(form->Level.Value(), "2");
    EXPECT_EQ(form->AnimalName.Value(), "Elk");
    EXPECT_EQ(form->Status.Value(), AnimalAvailability::Collected);
    // The level-up took both XP, and level 2 asks for 2 again.
    EXPECT_EQ(form->XpProgressText.Value(), "0/2");
    EXPECT_FALSE(form->ReadyToShow.Value());
    // The form is still waiting after 0.2 seconds and ready by 0.3, so the delay may change within
    // that span without failing here.
    RunSeconds(0.2);
    EXPECT_FALSE(form->ReadyToShow.Value());
    RunSeconds(0.1);
    EXPECT_TRUE(form->ReadyToShow.Value());

    // The merge object first, then the ability that is new at level 2, which animates as new.
    ASSERT_EQ(form->Abilities.size(), 2u);
    EXPECT_EQ(form->Abilities[0]->BindingProperty.Value().EffectName, "Brings you");
    const auto& fresh = form->Abilities[1]->BindingProperty.Value();
    EXPECT_TRUE(fresh.IsImproved);
    EXPECT_TRUE(fresh.HasAnimation);
    EXPECT_FALSE(fresh.ShowNext);

    form->Close();
    ASSERT_EQ(swipes->size(), 2u);
    EXPECT_EQ(swipes->back().Transition, SwipeTransition::SwipeOut);
    EXPECT_EQ(swipes->back().SortingLayerOverride, ShowSwipeEvent::AnimalCardLevelUpLayer);

    // An animal with no merge object has no row for one, and one that grew shows the step.
    Animal("A_Elk")->Level.Set(4);
    const auto grown = Open<AnimalCardLevelUpViewModel>(AnimalCardLevelUpState{.AnimalModel = Animal("A_Elk")});
    // The cap has modifier rows at levels 2 and 4, so reaching 4 raises it from 2 to 3 and there
    // is an earlier value to show.
    EXPECT_TRUE(grown->Abilities[1]->BindingProperty.Value().ShowNext);
    // The ant has neither a merge object nor an ability modifier in its row.
    const auto ant = Open<AnimalCardLevelUpViewModel>(AnimalCardLevelUpState{.AnimalModel = Animal("A_Ant")});
    EXPECT_TRUE(ant->Abilities.empty());
}

// The whole way, on the real services: the elk is collected with its cards, tapped in the collection and levelled
// up on its card, and its ability lets its clover hold more of each harvest.
TEST_F(AnimalCardDetailsTest, ACollectedAnimalLevelledUpFromItsCardMakesItsPlantHoldMore) {
    // SetUp has already collected the elk, so its XP and status are taken back first; otherwise
    // the grant below would not show that cards collect an animal.
    Game().Animals.RevokeXP("A_Elk", 2, RewardContext::None);
    Game().Animals.SetAnimalStatus("A_Elk", AnimalAvailability::Available, RewardContext::None);
    const auto planted = Game().Plantables.CreatePlantable("PL_Clover", "N_Glade");
    ASSERT_FALSE(planted.HasError()) << planted.ErrorCode;
    // The generator is held from before the level-up, so the later check shows that the existing
    // one changed and not a newly made one.
    const auto leaf =
        Game()
            .Generators
            .GetGeneratorsByGUIDs(Game().Plantables.GetPlantableByGUID(planted.Response).Response->GeneratorGuids)
            .Response.at(0);
    // The max_stack of the GM_Clover row alone, as the elk has no ability at level 1.
    EXPECT_EQ(leaf->MaxStack, 3);

    Grant("RR:G:AnimalCard:A_Elk:2");
    EXPECT_EQ(Animal("A_Elk")->Availability.Value(), AnimalAvailability::Collected);
    auto collection = Open<AnimalCollectionViewModel>();
    // This order has to be chosen before the tap: in it the details state carries a level-up
    // callback, through which the collection learns that it must sort again.
    collection->SortByLevelUp();
    ASSERT_EQ(IdsOf(collection->AvailableAnimals), (std::vector<std::string>{"A_Elk"}));
    collection->AvailableAnimals[0]->OnCardClick();
    const auto form = Open<AnimalCardDetailsViewModel>(std::any_cast<AnimalCardDetailsState>(Forms.Stack.at(0).second));

    form->LevelUpButtonClick();
    EXPECT_EQ(Animal("A_Elk")->Level.Value(), 2);
    // 3 from the generator row plus 2 from the elk's new ability, which reaches the clover through
    // the shared Clover tag.
    EXPECT_EQ(leaf->MaxStack, 5);
    EXPECT_TRUE(IdsOf(collection->AvailableAnimals).empty()) << "no longer ready, so the level-up order drops it";
}

} // namespace
} // namespace vallowyn
