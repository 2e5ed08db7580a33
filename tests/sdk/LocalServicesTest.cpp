/*
 * Exercises the local replacements for device and store services, such as billing, ads, consent,
 * links, sharing and notifications. Those that need a decision put a prompt on a simulation sheet,
 * and the test answers it, declines it or drops it. Launch builds all services anew over the same
 * profile, so whatever is still known afterwards must have been stored there. Outcomes arrive as
 * frames run, not inside the call, and many are collected in Heard.
 */
#include "sdk/local/LocalServices.h"

#include <deque>
#include <filesystem>

#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A sheet that stays open until the test answers it.
struct OpenSheet final : ISimulationSheet {
    Task<bool> Ask(SimulationPrompt prompt) override {
        EXPECT_THAT(prompt.Text, HasSubstr("simulation"));
        // A deque leaves its other elements where they are when one is added at the back or
        // removed at the front, so a prompt can be answered while others are open.
        return Open.emplace_back().GetTask();
    }

    std::deque<TaskSource<bool>> Open;
};

class StandIns : public LoopTest {
protected:
    StandIns() { Launch(); }

    // Emplacing destroys the former services before building the new ones, which is what a restart
    // looks like to the profile.
    void Launch() { Local.emplace(Files).Sheets.Attach(Owner, Sheet); }

    // Nothing closes the sheet unanswered, as a restart does.
    void Answer(std::optional<bool> confirm) {
        // The frames before let the prompt reach the sheet, and those after let the outcome reach
        // its listener. Exactly one prompt may be open, so a second one raised by mistake fails
        // the test.
        RunFrames(2);
        ASSERT_EQ(Sheet.Open.size(), 1u);
        if (confirm) Sheet.Open.front().SetResult(*confirm);
        Sheet.Open.pop_front();
        RunFrames(2);
    }

    void ConnectStore(Scope& owner) {
        // A failure is noted by its reason alone, so Heard shows "ready", "bought gems" or a
        // reason such as "UserCancelled".
        BillingListener listener;
        listener.Ready = [this] { Heard.push_back("ready"); };
        listener.Purchased = [this](const BillingPurchase& bought) { Heard.push_back("bought " + bought.Product.Id); };
        listener.PurchaseFailed = [this](const std::string&, const std::string& reason) { Heard.push_back(reason); };
        Local->Billing.Connect(owner, {{"gems", ProductType::Consumable, {}}}, listener);
        RunFrames();
    }

    ScratchFolder Folder;
    Profile Files{Folder.Path()};
    // Declared before the services, as the profile is, so that both are still there when the
    // services are destroyed.
    OpenSheet Sheet;
    std::optional<LocalServices> Local;
    std::vector<std::string> Heard;
};

TEST_F(StandIns, APurchaseIsDeliveredAtEveryLaunchUntilItIsConfirmed) {
    EXPECT_FALSE(Local->Billing.FindProduct("gems"));
    Local->Billing.SetPrice("gems", 4.5);
    ConnectStore(Owner);
    // Neither purchase is confirmed, so both stay pending and have to be delivered again at the
    // next launch.
    for (int count = 0; count < 2; ++count) {
        Local->Billing.StartPurchase("gems");
        Answer(true);
    }
    EXPECT_THAT(Heard, ElementsAre("ready", "bought gems", "bought gems"));

    for (const std::size_t left : {2u, 1u}) {
        Heard.clear();
        Launch();
        ConnectStore(Owner);
        // One "ready" and one line for each purchase still pending: three lines at the first
        // launch here and two at the second, after one has been confirmed.
        EXPECT_EQ(Heard.size(), 1 + left);
        const BillingPurchase oldest = Local->Billing.PendingPurchases().at(0);
        // The price is kept with the purchase, since SetPrice is not called again after a launch.
        EXPECT_EQ(oldest.Product.LocalizedPriceText, "$4.50");
        Local->Billing.ConfirmPurchase(oldest.TransactionId);
    }
    Launch();
    EXPECT_THAT(Local->Billing.PendingPurchases(), IsEmpty());
}

TEST_F(StandIns, APurchasePaidAfterItsListenerEndedWaitsForTheNextOne) {
    Scope run;
    ConnectStore(run);
    Local->Billing.StartPurchase("gems");
    // The buyer's listener ends while the sheet is still open. The payment that follows has nobody
    // to tell, so it must be kept for the next Connect.
    run.EndScope();
    Answer(true);
    ConnectStore(Owner);
    EXPECT_THAT(Heard, ElementsAre("ready", "ready", "bought gems"));
}

TEST_F(StandIns, APurchaseThatFailsLeavesNothingPending) {
    ConnectStore(Owner);
    Local->Billing.StartPurchase("unknown");
    Local->Billing.StartPurchase("gems");
    // The first request for gems is still open on the sheet, so this one is turned down and raises
    // no second prompt.
    Local->Billing.StartPurchase("gems");
    EXPECT_THAT(Heard, ElementsAre("ready")) << "no outcome arrives inside the call";
    Answer(false);
    Local->Billing.StartPurchase("gems");
    // A sheet that goes away unanswered counts as a cancelled purchase, just like a plain no.
    Answer(std::nullopt);
    // A folder under this name blocks the new file that a save writes first. A purchase that
    // cannot be stored would be forgotten at the next launch, so it is declined although the
    // player agreed.
    std::filesystem::create_directory(Folder.Path() / "purchases.json.new");
    Local->Billing.StartPurchase("gems");
    Answer(true);

    EXPECT_THAT(Heard, ElementsAre("ready", "ProductUnavailable", "ExistingPurchasePending", "UserCancelled",
                                   "UserCancelled", "PaymentDeclined"));
    EXPECT_THAT(Local->Billing.PendingPurchases(), IsEmpty());
    EXPECT_TRUE(Logged.Saw("pending purchases could not be saved"));
}

TEST_F(StandIns, AnAdLoadsLaterShowsOnceAndRewardsOnlyWhenFinished) {
    for (const std::optional<bool> answer : {std::optional(true), std::optional(false), std::optional<bool>()}) {
        const Task<AdLoadResult> load = Local->Ads.Load("unit");
        EXPECT_TRUE(load.IsPending());
        const auto ad = Await(load).Ad;
        const Task<AdOutcome> showing = ad->Show();
        EXPECT_FALSE(ad->CanShow());
        // The second Show ends at once and opens no sheet; otherwise Answer would find two
        // prompts.
        EXPECT_EQ(Await(ad->Show()), AdOutcome::Dismissed);
        Answer(answer);
        // Only a clear yes earns the reward. A no and a sheet that vanished are both a dismissal.
        EXPECT_EQ(Await(showing), answer == true ? AdOutcome::RewardEarned : AdOutcome::Dismissed);
    }
    Local->Ads.SetAvailable(false);
    // An ad that is not available is a load that finishes without an ad, not a load that throws.
    EXPECT_EQ(Await(Local->Ads.Load("unit")).Ad, nullptr);
}

TEST_F(StandIns, WithoutASheetAPromptIsCancelledUnlessAnUnattendedAnswerIsSet) {
    // The sheet was attached for as long as Owner lasts, so this detaches it.
    Owner.EndScope();
    EXPECT_FALSE(Await(Local->Sheets.Ask({})));
    Local->Sheets.SetUnattendedAnswer(true);
    EXPECT_TRUE(Await(Local->Sheets.Ask({})));
}

TEST_F(StandIns, AnUnattendedAnswerTakesThePlaceOfTheAttachedSheet) {
    Local->Sheets.SetUnattendedAnswer(true);
    EXPECT_TRUE(Await(Local->Sheets.Ask({})));
    EXPECT_THAT(Sheet.Open, IsEmpty());
}

TEST_F(StandIns, ConsentIsAskedOnceAndOnlyInAStrictRegion) {
    // The debug region holds only for the device listed with it. For another device's identifier
    // the request behaves as outside the strict region, and no form is needed.
    const auto inEurope = [](const std::string& deviceId) {
        return ConsentRequest{false, ConsentDebugSettings{DebugGeography::EEA, {deviceId}}};
    };
    EXPECT_FALSE(Local->AdConsent.CanRequestAds());
    Await(Local->AdConsent.Update(inEurope("another device")));
    // An empty result means that nothing went wrong; a value is the error. The privacy form below
    // does give one, because there is no consent to change here.
    EXPECT_FALSE(Await(Local->AdConsent.ShowConsentFormIfRequired()));
    EXPECT_TRUE(Local->AdConsent.CanRequestAds());
    EXPECT_TRUE(Await(Local->AdConsent.ShowPrivacyOptionsForm()));

    const ConsentRequest request = inEurope(Local->Device.UniqueIdentifier());
    Await(Local->AdConsent.Update(request));
    // A form closed without an answer is an error and leaves ads forbidden, so it is shown again.
    // A no is a valid answer: ads may then be requested, only not personalised ones.
    for (const std::optional<bool> answer : {std::optional<bool>(), std::optional(false)}) {
        const auto form = Local->AdConsent.ShowConsentFormIfRequired();
        Answer(answer);
        EXPECT_EQ(Await(form).has_value(), !answer);
        EXPECT_EQ(Local->AdConsent.CanRequestAds(), answer.has_value());
    }

    Launch();
    Await(Local->AdConsent.Update(request));
    // No sheet is answered here, so the stored refusal must be enough to keep the form from
    // opening after a restart.
    EXPECT_FALSE(Await(Local->AdConsent.ShowConsentFormIfRequired()));
    EXPECT_EQ(Local->AdConsent.AllowsPersonalisedAds(), false);
    Local->AdConsent.Reset();
    Launch();
    // After a reset the choice is unknown again, which is different from a refusal, and that too
    // has to outlast a restart.
    EXPECT_EQ(Local->AdConsent.AllowsPersonalisedAds(), std::nullopt);
}

TEST_F(StandIns, ALaunchLinkWaitsForAListenerAndArrivesOnceUnchanged) {
    // The group name is already escaped. Wrapping it into a long link escapes it once more, so it
    // has to be unescaped exactly once: a further round would turn %2526 into %26 and the link
    // would no longer match.
    const std::string deepLink = Local->Links.BaseLink() + "/JoinGroup/g1/Tree+%2526+Club/2";
    EXPECT_TRUE(Local->Links.Receive(Local->Links.BuildLongLink(deepLink) + "&from=chat"));
    EXPECT_FALSE(Local->Links.Receive(Local->Links.BuildLongLink("https://elsewhere.invalid/JoinGroup/0")));
    // The escape at the end is cut short, so the whole link is refused instead of being passed on
    // in part.
    EXPECT_FALSE(Local->Links.Receive(Local->Links.BuildLongLink(deepLink) + "%2"));
    RunFrames(3);

    const auto hear = [this](const std::string& link) { Heard.push_back(link); };
    {
        // This listener is gone before a frame has run. The link must not be used up by it, but
        // wait for the next one.
        Scope failedStart;
        Local->Links.OnLinkReceived(failedStart, hear);
    }
    RunFrames();
    // The second round shows that a link, once delivered, is not replayed to later listeners.
    for (int run = 0; run < 2; ++run) {
        Local->Links.OnLinkReceived(Owner, hear);
        RunFrames();
    }
    EXPECT_THAT(Heard, ElementsAre(deepLink));
}

TEST_F(StandIns, SharingCopiesTheTextAndKeepsThePictureInsideTheProfile) {
    // The name tries to climb out of the profile and to hit the file with the device's identifier.
    // Only its last part is used, behind a prefix, so the picture lands in "shared-device-id".
    const ShareRequest request{"", "I planted a tree", SharedFile{"../../device-id", "bytes"}};
    const auto refused = Local->ShareSheet.Share(request);
    Answer(false);
    EXPECT_EQ(Await(refused).Outcome, ShareOutcome::NotShared);
    EXPECT_EQ(Local->Clipboard.GetText(), "");

    const auto agreed = Local->ShareSheet.Share(request);
    Answer(true);
    EXPECT_EQ(Await(agreed).Outcome, ShareOutcome::Shared);
    EXPECT_EQ(Local->Clipboard.GetText(), "I planted a tree");
    EXPECT_EQ(Files.Read("shared-device-id"), "bytes");
}

TEST_F(StandIns, RemindersAreScheduledUntilTheirTimeOrTheirCancellation) {
    LocalNotificationCenter& centre = Local->Notifications;
    const auto in = [](int seconds) { return DeviceNotification{"", "", "", "", StartTimeMs / 1000 + seconds}; };
    const int soon = centre.Send(in(10), "channel");
    const int moved = centre.Send(in(10), "channel");
    // The replacement keeps its number, so "moved" is now due after 100 seconds. With 50 gone,
    // "soon" has been shown and "moved" is still waiting.
    centre.Replace(moved, in(100), "channel");
    Loop().SkipWallTime(50);
    EXPECT_FALSE(centre.IsScheduled(soon));
    EXPECT_TRUE(centre.IsScheduled(moved));

    centre.CancelAllScheduled();
    // Cancelling what is scheduled removes only "moved"; the reminder already on display stays
    // until CancelAll.
    EXPECT_THAT(centre.Notifications(), ElementsAre(testing::Key(soon)));
    centre.CancelAll();
    EXPECT_THAT(centre.Notifications(), IsEmpty());
}

TEST_F(StandIns, ADeletedPushTokenIsReplacedAndTakesItsTopicsAlong) {
    const std::string first = Await(Local->Push.GetToken());
    Await(Local->Push.Subscribe("allUsers"));
    // The listener is told the present token once, and asking for the token again does not
    // announce it a second time.
    Local->Push.OnTokenReceived(Owner, [this](const std::string& token) { Heard.push_back(token); });
    EXPECT_EQ(Await(Local->Push.GetToken()), first);

    Await(Local->Push.DeleteToken());
    // Asking after the deletion makes a fresh token. Topics belonged to the old one, so a caller
    // must subscribe again.
    const std::string second = Await(Local->Push.GetToken());
    EXPECT_NE(second, first);
    EXPECT_THAT(Heard, ElementsAre(first, second));
    EXPECT_THAT(Local->Push.Topics(), IsEmpty());
}

TEST_F(StandIns, ReportsAreKeptAndAFullDiskIsBorneInSilence) {
    Local->Analytics.SetUserId("u1");
    // A value of no kind is written as null rather than left out, so the record shows that the
    // parameter was given.
    Local->Analytics.LogEvent("Merged", {{"level", std::int64_t(3)}, {"id", std::monostate()}});
    Local->Analytics.SetCollectionEnabled(false);
    Local->Analytics.LogEvent("Unwanted", {});
    const std::vector<JsonValue> events = Local->Analytics.Records().Entries();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Dump(),
              R"({"time":"2026-01-05T12:00:00Z","what":"Merged","user":"u1","values":{"level":3,"id":null}})");

    // A folder in place of the file makes every write to it fail. Reporting an error must not
    // raise another one in the code that reports it.
    std::filesystem::create_directory(Folder.Path() / "errors.jsonl");
    EXPECT_NO_THROW(Local->CrashReporter.RecordNonFatal("boom", ""));
}

TEST_F(StandIns, OnlyWebAddressesAreOpened) {
    // The scheme is matched without regard to case and the address is passed on as spelled. Other
    // schemes, text that looks like a command option, an address with a space and an empty one are
    // not opened.
    for (const char* url : {"HTTPS://a.invalid/b?c", "file:///etc/passwd", "--help", "http://a.invalid/ x", ""}) {
        Local->AddressOpener.Open(url);
    }
    EXPECT_THAT(Local->OwnAddressOpener.Opened(), ElementsAre("HTTPS://a.invalid/b?c"));
    EXPECT_TRUE(Logged.Saw("is no web address"));
}

TEST(WordListFilter, HidesSwearWordsAndSparesTheirHarmlessNeighbours) {
    const WordListFilter filter;
    // The 1 is read as the letter it resembles, and each hidden character becomes one star, so the
    // length of the text stays the same.
    EXPECT_EQ(filter.ReplaceAll("Oh SH1T, you asshole!"), "Oh ****, you *******!");
    // The whole run of letters and digits is hidden, all ten characters, not just the word inside
    // it.
    EXPECT_EQ(filter.ReplaceAll("BigBitch99"), "**********");
    // These hold a listed word's letters inside longer words, or digits that could be read as
    // letters. A number such as 455 has to stay a number.
    for (const char* harmless : {"", "Grass Peacock assess Scunthorpe", "455 coins", "éass 🌷"}) {
        EXPECT_EQ(filter.ReplaceAll(harmless), harmless);
    }
}

} // namespace
} // namespace vallowyn
