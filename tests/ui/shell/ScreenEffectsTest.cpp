/*
 * Checks where rewards fly to and how the screen overlays behave over time. RouteReward is tested
 * as a table, while fly-ins and swipes are started by events on the default MessageBroker and then
 * read from the instantiated overlay: positions, alpha, scale and sounds. Waits within a test add
 * up, so changing one shifts the moment that later checks look at. Flying icons come from a pool,
 * and its free count must return to PoolSize whichever way a flight ends here.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/rewards/Reward.h"
#include "core/rewards/RewardType.h"
#include "engine/motion/Animator.h"
#include "support/AudibleUiTest.h"
#include "support/RemoteContent.h"
#include "ui/shell/CollectionAnimationItem.h"
#include "ui/shell/CollectionAnimator.h"
#include "ui/shell/SetScreenSizeCommand.h"

namespace vallowyn {
namespace {

using enum ScreenItemType;

// A context whose currencies have ids of their own, and that has no hard currency.
struct ContextCurrencies final : ISharedContextUtil {
    std::shared_ptr<ResourceModel> GetCurrency(CurrencyType type) const override {
        if (type == CurrencyType::R_HardCurrency) return nullptr;
        auto currency = std::make_shared<ResourceModel>();
        // A type named R_IdleCurrency gets the id Isle_R_IdleCurrency, which is the form that the
        // cases below use.
        currency->Id = "Isle_" + EnumName(type);
        return currency;
    }
};

TEST(RewardRoutes, LeadToTheCurrencyOnItsOwnLayerAndToItsButtonElsewhere) {
    using enum RewardType;
    using enum FocusTarget;
    // A case holds the reward's type, its id, the layer in focus and the expected target. For
    // Resource the id decides along with the layer: Isle_R_IdleCurrency leads to IdleCurrency on
    // IdleLayer, but to IdleButton on StoreLayer. std::nullopt means that there is no flight at
    // all, as for a MergeObject on MergeLayer.
    const std::tuple<RewardType, const char*, FocusTarget, std::optional<ScreenItemType>> cases[] = {
        {Resource, "Isle_R_IdleCurrency", IdleLayer, IdleCurrency},
        {Resource, "Isle_R_IdleCurrency", StoreLayer, IdleButton},
        {Resource, "Isle_R_MergeCurrency", MergeLayer, MergeCurrency},
        {Resource, "Isle_R_MergeCurrency", IdleLayer, MergeButton},
        {Resource, "Isle_R_AnimalCurrency", IdleLayer, AnimalCurrency},
        {Resource, "R_SocialCurrency", SocialLayer, SocialCurrency},
        {Resource, "R_SocialCurrency", IdleLayer, SocialButton},
        {Resource, "R_TovrelPoints", IdleLayer, RealTreeButton},
        {Resource, "R_HardCurrency", IdleLayer, IdleButton},
        {MergeObject, "Tulip", IdleLayer, MergeButton},
        {MergeObject, "Tulip", MergeLayer, std::nullopt},
        {MergeObjectAutoMerge, "Tulip", MergeLayer, MergeButton},
        {AnimalCard, "Fox", IdleLayer, AnimalsButton},
        {PlayerXP, "", IdleLayer, PlayerLevelView},
        {Badge, "First", IdleLayer, std::nullopt},
    };
    for (const auto& [type, id, focus, expected] : cases) {
        const auto flight = RouteReward({RewardAction::Grant, type, id, 1}, focus, ContextCurrencies());
        // A missing flight becomes std::nullopt, so one comparison covers both a wrong target and
        // a flight that should not exist.
        EXPECT_EQ(flight ? std::optional(flight->Target) : std::nullopt, expected) << EnumName(type) << " " << id;
    }
}

// Gives the tag binding a property to read. Its value marks the box as the place of IdleCurrency,
// which is also the default target of Send.
struct Purse final : ViewModelBase {
    static void Describe(Fields<Purse>& fields) { fields.Property("Place", &Purse::Place); }
    ViewProperty<ScreenItemType> Place{IdleCurrency};
};

class FlyIns : public AudibleUiTest {
protected:
    FlyIns() {
        // The service is registered before the purse is shown, so that it is there when the box's
        // tag binding starts.
        Services().Register<IScreenEffects>(*Layer.GetComponent<ScreenEffects>());
        ShowBound(MakeViewModel<Purse>(),
                  R"(<Box name="Purse" size="100" anchor="top-left"><ScreenPositionTagBinding path="Place"/></Box>)");
    }

    static void Send(int quantity, bool canInteract = false, ScreenItemType target = IdleCurrency) {
        MessageBroker::Default().Publish(CollectionAnimationEvent{
            .Is3DSpace = true, .CanInteract = canInteract, .Target = target, .ItemsToMove = {{"⭐", quantity}}});
    }

    std::vector<CollectionAnimationItem*> Flying() { return Layer.GetComponentsInChildren<CollectionAnimationItem>(); }

    GameObject& Layer = Templates().Get("Shell/FlyIns").Instantiate();
    CollectionAnimator& Flights = *Layer.GetComponent<CollectionAnimator>();
    // Read before any event is sent, so it holds the size of the full pool. It must stay after
    // Flights, from which it is initialised.
    const int PoolSize = Flights.FreeItemCount();
};

TEST_F(FlyIns, IconsAppearOneByOneFlyTogetherAndPulseTheirPlace) {
    Send(25);
    // The quantity is 25, but the flight shows only 10 icons.
    ASSERT_EQ(Flying().size(), 10u);
    RunSeconds(0.6);
    // After 0.6 seconds the icons are still appearing in turn: index 4 is fully visible and index
    // 6 not at all.
    EXPECT_EQ(Flying()[4]->GetCanvasGroup().Alpha(), 1);
    EXPECT_EQ(Flying()[6]->GetCanvasGroup().Alpha(), 0);
    // Sent without CanInteract, an icon must let input pass through it.
    EXPECT_TRUE(TheInput().RayCastUi(Flying()[0]->Object().Position()).empty());

    // The moments checked are 2.25 seconds, when all icons lie on the purse, 2.48 seconds, when it
    // is near the top of its pulse at 1.2, and 2.73 seconds, when it is back at 1 and the closing
    // sound has played.
    RunSeconds(1.65);
    for (const auto* icon : Flying()) EXPECT_EQ(icon->Object().Position(), Named("Purse").Position());
    RunSeconds(0.23);
    EXPECT_NEAR(Named("Purse").LocalScale().x, 1.2, 0.03);
    EXPECT_FALSE(Heard("SFX_CollectionAnimationEnd"));

    RunSeconds(0.25);
    EXPECT_TRUE(Heard("SFX_CollectionAnimationEnd"));
    EXPECT_EQ(Named("Purse").LocalScale().x, 1);
    EXPECT_EQ(Flights.FreeItemCount(), PoolSize);
}

TEST_F(FlyIns, AChangeOfLayerFreesEachIconOnceAndLeavesNoPlaceSwollen) {
    // Nine flights ask for 90 icons, enough to use up the pool, so flights that find too few must
    // still free only what they hold.
    for (int flight = 0; flight < 9; ++flight) Send(10);
    EXPECT_EQ(std::ssize(Flying()), PoolSize);
    // By the timings of the test above, this lies between the landing at 2.25 seconds and the end
    // at 2.73, so the layer changes while the purse may be enlarged.
    RunSeconds(2.4);
    Audio.ForceStopAllAudio(false);

    MessageBroker::Default().Publish(NavigationContextChange{FocusTarget::MergeLayer});
    EXPECT_TRUE(Flying().empty());
    RunSeconds(0.4);
    EXPECT_FALSE(Heard("SFX_CollectionAnimationEnd"));
    EXPECT_EQ(Flights.FreeItemCount(), PoolSize);
    EXPECT_EQ(Named("Purse").LocalScale().x, 1);
}

TEST_F(FlyIns, ATappedIconLeavesAtOnceAndIsThenNoLongerItsFlights) {
    Send(1, true);
    RunSeconds(0.2);
    const GameObject& icon = Flying().front()->Object();
    TapAt(icon.Position());
    // Together with the 0.2 seconds before the tap this makes 1.45 seconds, by which time an
    // untouched icon would still be on its way in the first test.
    RunSeconds(1.25);
    EXPECT_EQ(Flights.FreeItemCount(), PoolSize);

    // It serves a later flight, which is still under way when the first one ends.
    for (int flight = 0; flight < PoolSize / 10; ++flight) Send(10);
    RunSeconds(1.8);
    EXPECT_TRUE(Heard("SFX_CollectionAnimationEnd"));
    // If the first flight still held the tapped icon, its end would give the icon back and hide it
    // in the middle of the later flight.
    EXPECT_TRUE(icon.IsActive());
}

// With nowhere to land, the icons fade where they hover instead of gathering in the middle of the screen.
TEST_F(FlyIns, APlaceThatIsUnknownOrVanishesStillGivesTheIconsBack) {
    // Only IdleCurrency has a tagged place in this scene, so this target has no coordinates.
    Send(2, false, StoreButton);
    EXPECT_TRUE(Logged.Saw("No associated screen coordinates with item StoreButton"));
    EXPECT_TRUE(Logged.Saw("item StoreButton is null"));
    RunSeconds(0.8);
    const auto hovering = Flying().front()->Object().Position();
    RunSeconds(0.4);
    // Between 0.8 and 1.2 seconds the position stays the same while alpha falls.
    EXPECT_EQ(Flying().front()->Object().Position(), hovering);
    EXPECT_LT(Flying().front()->GetCanvasGroup().Alpha(), 1);
    RunSeconds(0.5);
    EXPECT_TRUE(Heard("SFX_CollectionAnimationEnd"));
    EXPECT_EQ(Flights.FreeItemCount(), PoolSize);

    Send(2);
    // The place is destroyed before any time has passed, so it is missing for the whole flight.
    Named("Purse").Destroy();
    RunSeconds(2);
    EXPECT_EQ(Flights.FreeItemCount(), PoolSize);
}

TEST_F(FlyIns, AnIconShowsThePictureOfItsLatestKeyAndKeepsItsOwnWhenOneFails) {
    RemoteContent remote;
    AddressableContentResolver slow(remote);
    Services().Replace<IAddressableContentResolver>(slow);
    CollectionAnimationItem& icon = *Layer.GetComponentInChildren<CollectionAnimationItem>(Inactive::Include);

    icon.ShowArt("🌰");
    icon.ShowArt("⭐");
    // The loads finish in the reverse order of the requests: the latest key first, then the
    // outdated one, whose picture must not replace it.
    for (const char* key : {"⭐", "🌰"})
        remote.Loads.at(key).SetResult(ContentAsset(TheEngine.GetContent().GetPicture(key)));
    RunFrames();
    EXPECT_EQ(icon.GetImage().GetSprite().Name, "⭐");

    Logged.Allow("Loading asset failed with key: Lost");
    icon.ShowArt("Lost");
    remote.Loads.at("Lost").SetException(std::make_exception_ptr(std::runtime_error("gone")));
    RunFrames();
    EXPECT_EQ(icon.GetImage().GetSprite().Name, "⭐");
}

class Swipe : public AudibleUiTest {
protected:
    using enum SwipeTransition;

    static void Ask(SwipeTransition transition, double thenWait) {
        MessageBroker::Default().Publish(ShowSwipeEvent{.Transition = transition});
        RunSeconds(thenWait);
    }

    // Being shown is not enough: the bounds must equal the whole screen, so a curtain that is
    // still sliding does not count.
    bool CoversScreen() {
        return IsShown(Named("Curtain")) && ScreenBounds(Named("Curtain")) == TheEngine.GetScreen().Area();
    }

    GameObject& Overlay = Templates().Get("Shell/Swipe").Instantiate();
    Animator& States = *Overlay.GetComponent<Animator>();
    Canvas& Layer = *Overlay.GetComponent<Canvas>();
};

TEST_F(Swipe, CoversInTimeStaysWhenAskedTwiceAndThenOnlySlidesOut) {
    Ask(SwipeInAndStay, 0.35);
    EXPECT_TRUE(CoversScreen());
    EXPECT_EQ(Layer.SortingOrder(), 90);
    EXPECT_TRUE(Heard("Swipe"));
    Ask(SwipeInAndStay, 0.05);
    // Only 0.05 seconds have passed, so a slide started anew from outside would probably be caught
    // here with the screen partly open.
    EXPECT_TRUE(CoversScreen());

    Ask(SwipeInThenSwipeOutFromLeft, 0.1);
    // The screen is already covered, so the way in is left out and the curtain is sliding out
    // after 0.1 seconds.
    EXPECT_TRUE(States.IsIn("SlideOut"));
    RunSeconds(1);
    EXPECT_FALSE(IsShown(Named("Curtain")));
    // From an open screen the same kind of request does begin with the way in, and covers the
    // screen within 0.16 seconds.
    Ask(SwipeInThenSwipeOutFromRight, 0.16);
    EXPECT_TRUE(CoversScreen());
}

TEST_F(Swipe, ItsCanvasGoesThreeSecondsAfterItUnlessItComesBack) {
    Ask(SwipeOut, 2.9);
    EXPECT_TRUE(States.IsIn("Away"));
    // The curtain is away but its canvas stays enabled until three seconds have passed; the checks
    // at 2.9 and 3.1 seconds lie on either side.
    EXPECT_TRUE(Layer.IsEnabled());
    RunSeconds(0.2);
    EXPECT_FALSE(Layer.IsEnabled());

    Ask(SwipeInThenSwipeOutFromLeft, 0.3);
    // The wait of 5 seconds is longer than the delay of three, so a switch-off left over from the
    // earlier swipe would show here.
    Ask(SwipeInAndStay, 5);
    EXPECT_TRUE(CoversScreen());
}

using ScreenSize = UiTest;

TEST_F(ScreenSize, IsFixedByACommandThatFinishesBeforeItReportsOk) {
    // Starts from another size, so that the final one can only come from the command.
    TheEngine.GetScreen().SetResolution({100, 100});
    std::string reports;
    std::make_shared<SetScreenSizeCommand>()
        ->IfOk([&] { reports += "ok"; })
        .IfFinishing([&] { reports += "finishing, "; })
        .Execute();
    EXPECT_EQ(reports, "finishing, ok");
    EXPECT_EQ(TheEngine.GetScreen().Size(), glm::vec2(1125, 2436));
}

} // namespace
} // namespace vallowyn
