/*
 * Checks the collection screen, which splits the animals into two sorted lists, and the single
 * card drawn for each of them. The collection tests drive one enabled view model and compare the
 * ids in its lists, the state handed to the details form and the moments when it sorts again. The
 * card tests build the real template, bind a view model to it and read both its properties and the
 * drawn parts, running frames in between so that the view catches up. Picking a sort depends on
 * the one picked before, so the order of calls within a test matters.
 */
#include <algorithm>

#include "animals/AnimalService.h"
#include "animals/screens/AnimalCardBinding.h"
#include "animals/screens/AnimalCollectionFixture.h"
#include "animals/screens/AnimalCollectionViewModel.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/ui/FormType.h"
#include "economy/resources/ResourceService.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/widgets/BaseAnimalCardViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using Ids = std::vector<std::string>;

class AnimalCollectionTest : public AnimalCollectionFixture {
protected:
    void SetUp() override {
        // The base goes first, since the view model reads animals and services that it puts in
        // place.
        AnimalCollectionFixture::SetUp();
        Collection = MakeViewModel<AnimalCollectionViewModel>();
        Collection->Enable();
        RunFrames();
    }

    // Picks a sort, and picks it again if that is what gives the order.
    void Choose(SortType type, SortOrder order) {
        Collection->ChangeSortMode(type);
        // Picking another type starts it in its default order, and picking the same type turns it
        // round. From the rarity order, Choose(Level, Ascending) gets Descending from the first
        // call and Ascending from the second.
        if (Collection->CurrentSortOrder() != order) Collection->ChangeSortMode(type);
    }

    Ids Available() const { return IdsOf(Collection->AvailableAnimals); }
    Ids Unavailable() const { return IdsOf(Collection->UnavailableAnimals); }

    std::shared_ptr<AnimalCollectionViewModel> Collection;
};

TEST_F(AnimalCollectionTest, TheFirstLookIsByRarityDescendingWithTheDrawerShutAndNoHostOrDisabledAnimal) {
    EXPECT_EQ(Collection->CurrentSortType(), SortType::Rarity);
    EXPECT_FALSE(Collection->IsSortAscending.Value());
    EXPECT_FALSE(Collection->IsSortingDrawerOpen.Value());
    EXPECT_EQ(Collection->SelectedSortText.Value(), "LOC_SORTOPTION_RARITY");
    EXPECT_TRUE(Collection->IsSortedByRarity.Value());
    // The special elk and yak stand before the common ant and bee. Ascending gives the exact
    // reverse, ties included, as the cases of the next test show.
    EXPECT_EQ(Available(), (Ids{"A_Elk", "A_Yak", "A_Ant", "A_Bee"}));
    EXPECT_EQ(Unavailable(), (Ids{"A_Newt", "A_Mole"}));

    // The same sort again reverses it, another starts in its own order, and every choice shuts the open drawer.
    Collection->ToggleSortingDrawer();
    Collection->SortByRarity();
    EXPECT_TRUE(Collection->IsSortAscending.Value());
    EXPECT_FALSE(Collection->IsSortingDrawerOpen.Value());
    Collection->SortByLevel();
    EXPECT_EQ(Collection->CurrentSortOrder(), SortOrder::Descending);
    EXPECT_EQ(Collection->SelectedSortText.Value(), "LOC_SORTOPTION_LEVEL");
    // Choosing a sort flips the drawer: SortByRarity found it open and shut it, while SortByLevel
    // found it shut and so opened it.
    EXPECT_TRUE(Collection->IsSortingDrawerOpen.Value());
    Collection->SortByLevel();
    EXPECT_EQ(Collection->CurrentSortOrder(), SortOrder::Ascending);
    Collection->SortAlphabetically();
    Collection->SortByType();
    Collection->SortByLevelUp();
    EXPECT_EQ(Collection->SelectedSortText.Value(), "LOC_SORTOPTION_LEVELUP");
    // These are the flags of the four sorts not chosen. One flag at most may be on, although
    // several sorts were picked in a row.
    const bool flags[] = {Collection->IsSortedAlphabetically.Value(), Collection->IsSortedByRarity.Value(),
                          Collection->IsSortedByType.Value(), Collection->IsSortedByLevel.Value()};
    EXPECT_TRUE(std::ranges::none_of(flags, std::identity{}));
    EXPECT_TRUE(Collection->IsSortedByLevelUp.Value());
}

TEST_F(AnimalCollectionTest, EveryOrderPutsNewAnimalsFirstAndKeepsThoseNotYetThereApart) {
    // One choice of sort with the two lists it must produce; both loops below use the same cases.
    struct Case {
        SortType Type;
        SortOrder Order;
        Ids Available;
        Ids Unavailable;
    };
    // Level descending, for example, gives the ant at level 3, then the elk and the yak at level 1
    // with 2 and 1 XP, then the uncollected bee. By name, a case-sensitive comparison would put
    // "ant" after "Yak". By type, the wild bee, elk and ant stand together before the tame yak.
    const std::vector<Case> cases = {
        {SortType::Rarity, SortOrder::Ascending, {"A_Bee", "A_Ant", "A_Yak", "A_Elk"}, {"A_Mole", "A_Newt"}},
        {SortType::Level, SortOrder::Descending, {"A_Ant", "A_Elk", "A_Yak", "A_Bee"}, {"A_Newt", "A_Mole"}},
        {SortType::Level, SortOrder::Ascending, {"A_Bee", "A_Yak", "A_Elk", "A_Ant"}, {"A_Mole", "A_Newt"}},
        // By the localized names, whatever their case, rather than by level.
        {SortType::Alphabetical, SortOrder::Ascending, {"A_Ant", "A_Bee", "A_Elk", "A_Yak"}, {"A_Mole", "A_Newt"}},
        {SortType::Alphabetical, SortOrder::Descending, {"A_Yak", "A_Elk", "A_Bee", "A_Ant"}, {"A_Newt", "A_Mole"}},
        {SortType::Type, SortOrder::Ascending, {"A_Bee", "A_Elk", "A_Ant", "A_Yak"}, {"A_Mole", "A_Newt"}},
        // Only what is ready to level up.
        {SortType::LevelUp, SortOrder::Descending, {"A_Elk"}, {}},
    };
    for (const Case& sort : cases) {
        Choose(sort.Type, sort.Order);
        EXPECT_EQ(Available(), sort.Available) << EnumName(sort.Type) << " " << EnumName(sort.Order);
        EXPECT_EQ(Unavailable(), sort.Unavailable) << EnumName(sort.Type) << " " << EnumName(sort.Order);
    }

    // A new animal leads in every order, and one not yet there stays in the second list even when new.
    Animal("A_Bee")->IsNew = true;
    Animal("A_Newt")->IsNew = true;
    for (const Case& sort : cases) {
        // The bee is not ready to level up and the second list is empty in this order, so there
        // would be no front to read.
        if (sort.Type == SortType::LevelUp) continue;
        Choose(sort.Type, sort.Order);
        EXPECT_EQ(Available().front(), "A_Bee") << EnumName(sort.Type);
        EXPECT_EQ(Unavailable().front(), "A_Newt") << EnumName(sort.Type);
    }

    // With nothing ready, the level-up order shows nothing at all, and no heading over animals still to meet.
    EXPECT_TRUE(Collection->HasAnimalsToCome.Value());
    // The elk keeps its full XP, but without paws it is not ready. The list shows this after the
    // new choice below, which sorts again.
    Game().Resources.ClearResource("R_AnimalCurrency");
    Choose(SortType::LevelUp, SortOrder::Descending);
    EXPECT_TRUE(Available().empty());
    EXPECT_TRUE(Unavailable().empty());
    // The mole and the newt still exist; the flag follows what the current order lists.
    EXPECT_FALSE(Collection->HasAnimalsToCome.Value());
}

TEST_F(AnimalCollectionTest, EveryOrderIsTheSameWhateverOrderTheAnimalsComeIn) {
    auto animals = Game().Animals.GetCollectibleAnimals().Response;
    // The collection leaves disabled animals out, so they are dropped here as well.
    std::erase_if(animals, [](const auto& animal) { return !animal->Definition->Enabled; });
    // One new animal brings the rule that new ones lead into the comparison.
    Animal("A_Yak")->IsNew = true;
    // next_permutation reports found as false when it wraps round to the sorted order, so the walk
    // has to begin there to pass through every arrangement. Six animals make 720 of them.
    std::ranges::sort(animals, {}, &AnimalModel::DefinitionId);
    for (const SortType type : {SortType::Alphabetical, SortType::Rarity, SortType::Level, SortType::Type}) {
        for (const SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
            const auto sorting = AnimalCollectionSortingBehaviour::GetSortingBehaviour(type);
            // The result for the id order serves as the reference. If two animals compared as
            // equal, some other input order would swap them and fail, so each sorting needs a
            // final tie-break.
            const auto expected = sorting->Sort(animals, order);
            auto shuffled = animals;
            while (std::ranges::next_permutation(shuffled, {}, &AnimalModel::DefinitionId).found) {
                // An assertion that stops at the first difference, instead of repeating the
                // failure for hundreds of arrangements.
                ASSERT_EQ(sorting->Sort(shuffled, order), expected) << EnumName(type) << " " << EnumName(order);
            }
        }
    }
}

TEST_F(AnimalCollectionTest, ATapOpensTheDetailsOnceAndANewAnimalLosesItsPlace) {
    const auto heard = Heard<NewAnimalNotificationEvent>();
    Animal("A_Bee")->IsNew = true;
    // The mark is set on the model directly, so the list is sorted again by hand to bring the bee
    // to the front.
    Collection->PerformSort();
    ASSERT_EQ(Available().front(), "A_Bee");
    // Held by its own pointer, because the tap sorts the list again and the first place then
    // belongs to the elk.
    const auto bee = Collection->AvailableAnimals[0];
    EXPECT_TRUE(bee->ShowNewNotificationBadge.Value());

    bee->OnCardClick();
    EXPECT_FALSE(Animal("A_Bee")->IsNew);
    ASSERT_EQ(heard->size(), 1u);
    EXPECT_TRUE(heard->front().AnimalDefinitionId.empty());
    // Without its mark the bee falls back to the last place, straight after the tap and with no
    // sort asked for.
    EXPECT_EQ(Available(), (Ids{"A_Elk", "A_Yak", "A_Ant", "A_Bee"}));
    ASSERT_EQ(Forms.Stack.size(), 1u);
    // A copy, so its callbacks can still be called after the stack is cleared. The fake forms run
    // no view model, so the test calls OpenCallback and CloseCallback in place of the details
    // form.
    auto state = std::any_cast<AnimalCardDetailsState>(Forms.Stack[0].second);
    EXPECT_EQ(Forms.Stack[0].first, FormType::AnimalCardDetailsForm);
    EXPECT_EQ(state.AnimalModel, Animal("A_Bee"));
    EXPECT_FALSE(state.InStoreView);
    EXPECT_FALSE(state.OnAnimalLevelUpCallback) << "the rarity order does not change with a level";

    // While that form is open another tap does nothing; once it closes, taps open again.
    state.OpenCallback();
    Forms.Stack.clear();
    Collection->AvailableAnimals[0]->OnCardClick();
    EXPECT_TRUE(Forms.Stack.empty());
    state.CloseCallback();
    Collection->AvailableAnimals[0]->OnCardClick();
    EXPECT_EQ(Forms.Stack.size(), 1u);

    // Hiding the collection lifts the lock too.
    state.OpenCallback();
    // No CloseCallback has run since the last opening, so it is Disable that lets the next tap
    // through.
    Collection->Disable();
    Forms.Stack.clear();
    Collection->AvailableAnimals[0]->OnCardClick();
    EXPECT_EQ(Forms.Stack.size(), 1u);
}

TEST_F(AnimalCollectionTest, ALevelUpSortsAgainOnlyInTheOrdersThatLevelsChange) {
    // Each type is paired with whether its order can change when an animal gains a level, and so
    // whether the details state must carry a level-up callback.
    for (const auto& [type, resorts] : std::vector<std::pair<SortType, bool>>{{SortType::Level, true},
                                                                              {SortType::LevelUp, true},
                                                                              {SortType::Type, false},
                                                                              {SortType::Alphabetical, false}}) {
        Choose(type, AnimalCollectionSortingBehaviour::GetDefaultSortOrderForSortType(type));
        Forms.Stack.clear();
        // Taps keep working through the loop because OpenCallback is not called here, and that
        // call is what blocks further taps.
        Collection->AvailableAnimals[0]->OnCardClick();
        const auto state = std::any_cast<AnimalCardDetailsState>(Forms.Stack.at(0).second);
        EXPECT_EQ(static_cast<bool>(state.OnAnimalLevelUpCallback), resorts) << EnumName(type);
    }

    // In the level-up order, the elk leaves the list once it has levelled up.
    Choose(SortType::LevelUp, SortOrder::Descending);
    Forms.Stack.clear();
    Collection->AvailableAnimals[0]->OnCardClick();
    const auto state = std::any_cast<AnimalCardDetailsState>(Forms.Stack.at(0).second);
    // Levelling up through the service leaves the list alone until the callback runs; the elk then
    // has 0 of 2 XP and is no longer ready.
    ASSERT_FALSE(Game().Animals.LevelUp("A_Elk").HasError());
    state.OnAnimalLevelUpCallback();
    EXPECT_TRUE(Available().empty());
}

TEST_F(AnimalCollectionTest, ClosingPutsTheTopBarBackAndAnEmptyCollectionStillSorts) {
    const auto reverted = Heard<RevertTopBarDisplayEvent>();
    Collection->GoBack();
    EXPECT_EQ(reverted->size(), 1u);

    Game().Animals.SetAnimalStatus("A_Ant", AnimalAvailability::Unavailable, RewardContext::None);
    auto empty = Open<AnimalCollectionViewModel>();
    // With no cards at all the sort still has to record the choice, so that the flag and the
    // heading match what the player picked.
    empty->UpdateAnimalCards({});
    empty->SortByType();
    EXPECT_TRUE(empty->IsSortedByType.Value());
    EXPECT_EQ(empty->SelectedSortText.Value(), "LOC_SORTOPTION_TYPE");
}

// A card follows its animal while it is shown, and draws its state through the card binding.
class AnimalCardTest : public AnimalCollectionFixture {
protected:
    std::shared_ptr<AnimalCardViewModel> Shown(const std::string& animalId, bool canLevelUp = false) {
        // The readiness is handed in by whoever builds the card, as a list would do it, so a test
        // can choose it freely and then see the card correct it.
        auto card = MakeViewModelFrom<AnimalCardViewModel>(
            AnimalCardViewModel::Data{.AnimalModel = Animal(animalId), .CanAnimalLevelUp = canLevelUp});
        GameObject& canvas = Build(R"(<Canvas><Use template="Animals/AnimalCard"/></Canvas>)");
        // The template is the only child of the canvas. Its view gets the view model before Init,
        // and two frames pass before a test reads any part.
        auto& view = *canvas.Children().front()->GetComponent<ViewBase>();
        view.SetDataContext(card);
        view.Init();
        RunFrames(2);
        _card = &view.Object();
        return card;
    }

    // Inactive objects are searched too, since a test must find a hidden part to tell that it is
    // hidden. The first match wins, and an unknown name throws instead of giving back a null.
    GameObject& Part(std::string_view name) {
        for (GameObject* object : _card->Subtree(Inactive::Include))
            if (object->Name() == name) return *object;
        throw std::runtime_error("The card has no " + std::string(name));
    }
    // A part also counts as hidden when one of its parents is switched off.
    bool IsShown(std::string_view name) { return Part(name).IsActiveInHierarchy(); }
    float IconAlpha() { return Part("Icon").GetComponent<Image>()->GetColor().A; }

    // The card from the latest call to Shown, which must come before Part, IsShown or IconAlpha. A
    // second call moves them all to the new card.
    GameObject* _card = nullptr;
};

TEST_F(AnimalCardTest, ACardShowsTheLockedTheDiscoveredAndTheCollectedLookAndFollowsItsAnimal) {
    const auto card = Shown("A_Bee");
    EXPECT_EQ(_card->Name(), "AnimalCard-A_Bee");
    EXPECT_EQ(card->AnimalTypeIcon.Value(), "🌲");
    EXPECT_EQ(card->PlantableName.Value(), "");
    EXPECT_EQ(card->MergeObjectIcon.Value(), "") << "no merge object";
    EXPECT_TRUE(IsShown("Discovered"));
    EXPECT_FALSE(IsShown("LevelContainer"));
    // The icon's opacity tells the three looks apart: 0.7 for discovered, 0.35 for locked and 1
    // for collected.
    EXPECT_FLOAT_EQ(IconAlpha(), 0.7F);

    Game().Animals.SetAnimalStatus("A_Bee", AnimalAvailability::Unavailable, RewardContext::None);
    // The view model follows the status at once, whereas the drawn parts are read after another
    // frame.
    EXPECT_EQ(card->Status.Value(), AnimalAvailability::Unavailable);
    RunFrames();
    EXPECT_TRUE(IsShown("Lock"));
    EXPECT_FALSE(IsShown("RarityRibbon"));
    EXPECT_FLOAT_EQ(IconAlpha(), 0.35F);

    Game().Animals.SetAnimalStatus("A_Bee", AnimalAvailability::Available, RewardContext::None);
    // The first XP collects the bee, and 1 of the 2 that level 1 asks for fills half the bar.
    Game().Animals.GrantXP("A_Bee", 1, RewardContext::None);
    RunFrames();
    EXPECT_EQ(card->Status.Value(), AnimalAvailability::Collected);
    EXPECT_EQ(card->XpProgressText.Value(), "1/2");
    EXPECT_FLOAT_EQ(card->XpProgressPercentage.Value(), 0.5F);
    EXPECT_TRUE(IsShown("LevelContainer"));
    EXPECT_FALSE(IsShown("Lock"));
    EXPECT_EQ(Part("XpText").GetComponent<Label>()->Text(), "1/2");
    EXPECT_FLOAT_EQ(IconAlpha(), 1);
}

TEST_F(AnimalCardTest, TheNewBadgeHidesTheLevelUpSignUntilTheTapAndTheTopLevelFillsTheBar) {
    // Marked before the card is built, so the badge is there from the first draw.
    Animal("A_Elk")->IsNew = true;
    const auto elk = Shown("A_Elk", true);
    EXPECT_EQ(elk->PlantableName.Value(), "Clover");
    EXPECT_EQ(elk->MergeObjectIcon.Value(), "🌰");
    // The view model already says ready; it is the view that keeps the sign back while the badge
    // is showing.
    EXPECT_TRUE(elk->CanLevelUp.Value());
    EXPECT_TRUE(IsShown("NewBadge"));
    EXPECT_FALSE(IsShown("LevelUpSign"));
    elk->OnCardClick();
    RunFrames();
    EXPECT_FALSE(IsShown("NewBadge"));
    EXPECT_TRUE(IsShown("LevelUpSign"));

    // Levelling up spends what the list was built with: the sign goes, though the list has not been built again.
    ASSERT_FALSE(Game().Animals.LevelUp("A_Elk").HasError());
    RunFrames();
    EXPECT_FALSE(elk->CanLevelUp.Value());
    EXPECT_FALSE(IsShown("LevelUpSign"));

    // The top level, whose row asks for no XP, says so on a full bar rather than counting towards nothing.
    Animal("A_Elk")->Level.Set(6);
    // The level change reaches the drawn label with the next frame, without a new card being
    // built.
    RunFrames();
    EXPECT_EQ(elk->XpProgressText.Value(), "Max level");
    EXPECT_EQ(Part("XpText").GetComponent<Label>()->Text(), "Max level");
    EXPECT_FLOAT_EQ(elk->XpProgressPercentage.Value(), 1);

    // The level without a row of its own shows no XP, a full bar and the full bar's look.
    Animal("A_Elk")->Level.Set(7);
    RunFrames();
    EXPECT_EQ(elk->XpProgressText.Value(), "");
    EXPECT_FLOAT_EQ(elk->XpProgressPercentage.Value(), 1);
    EXPECT_EQ(Part("Bar").FindDescendant("Fill")->GetComponent<Image>()->GetSprite().Name, "flat-gold");

    // The sign is never shown on an animal that is not collected, whatever the list was built with.
    Game().Animals.SetAnimalStatus("A_Elk", AnimalAvailability::Available, RewardContext::None);
    EXPECT_FALSE(elk->CanLevelUp.Value());
}

TEST_F(AnimalCardTest, ARarityColourThatDoesNotReadLeavesThePlantBandAsItWas) {
    Shown("A_Yak");
    // Copied by value, because the next call to Shown replaces the card that Part searches.
    const Color band = Part("PlantBand").GetComponent<Image>()->GetColor();
    EXPECT_EQ(band, Color::White()) << "Special's colour is not a colour";
    Shown("A_Ant");
    // The counterpart to the yak: a colour that parses does reach the band, so the white above
    // means a failed reading and not a band that ignores its rarity.
    EXPECT_EQ(Part("PlantBand").GetComponent<Image>()->GetColor(), Color::Parse("#D7EBC9").value());
}

} // namespace
} // namespace vallowyn

namespace vallowyn {
namespace {

TEST_F(AnimalCardTest, AReceivedCardShowsTheAnimalOnItsRarityAndHowMany) {
    // Built from an id and an amount and not from an animal model, so the icon and rarity have to
    // be looked up. Nothing is drawn here, and the helpers that read parts are not used.
    const auto received = MakeViewModelFrom<BaseAnimalCardViewModel>(BaseAnimalCardViewModelData{{.Id = "A_Elk"}, 2});
    EXPECT_EQ(received->CardIconPath.Value(), "🦌");
    EXPECT_EQ(received->AcquiredAmount.Value(), "+2");
    EXPECT_EQ(received->AnimalRarityIndex.Value(), 1);

    // No definition has this id: the icon stays empty, but the amount is still shown. A fraction
    // keeps its decimals, while the whole 2 above is written without them.
    const auto unknown = MakeViewModelFrom<BaseAnimalCardViewModel>(BaseAnimalCardViewModelData{{.Id = "A_Yeti"}, 1.5});
    EXPECT_EQ(unknown->AcquiredAmount.Value(), "+1.5");
    EXPECT_EQ(unknown->CardIconPath.Value(), "");
}

} // namespace
} // namespace vallowyn
