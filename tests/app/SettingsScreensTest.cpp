#include <filesystem>

#include <fmt/format.h>

#include "contracts/backend/IDebugConsole.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/SettingsEvents.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/config/GameConfig.h"
#include "core/lookup/LocalizationService.h"
#include "core/services/ServiceLocator.h"
#include "progression/player/SharedPlayerService.h"
#include "sdk/Device.h"
#include "support/game/ScreenTest.h"
#include "ui/screens/CreditViewModel.h"
#include "ui/screens/LanguageSelectionViewModel.h"
#include "ui/screens/SettingsViewModel.h"

namespace vallowyn {
namespace {

// Notes what was asked of the debug console.
class NotedConsole final : public IDebugConsole {
public:
    void ShowPanel() override { ++Panels; }
    void HidePanel() override {}
    void ShowReportSheet(const std::string&) override { ++Reports; }
    // True from the first sheet asked for onwards, since nothing here lowers the count.
    bool HasReportSheet() const override { return Reports > 0; }
    void ShowReportSheetInGame() override {}
    // The callback is dropped without being called, so code that waits for the result of a report
    // gets none from this console.
    void SubmitReport(std::string, std::function<void(bool, const std::string&)>) override {}
    void CancelReport() override {}

    int Panels = 0;
    int Reports = 0;
};

// A browser that starts or does not, and notes what it was given.
struct Browser final : IAddressOpener {
    bool Open(const std::string& url) override {
        // Noted before the answer, so Given counts the attempts, including those where the browser
        // does not start.
        Given.push_back(url);
        return Starts;
    }
    bool Starts = true;
    std::vector<std::string> Given;
};

class SettingsScreens : public ScreenTest {
protected:
    // The subscriptions exist before the game starts, so the events of the load itself are counted
    // as well.
    SettingsScreens() {
        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<SettingsUpdatedEvent>(Owner, [this](const SettingsUpdatedEvent&) { ++Updates; });
        broker.Subscribe<PerformanceModeUpdateEvent>(
            Owner, [this](const PerformanceModeUpdateEvent& event) { AppliedQualities.push_back(event.QualityLevel); });
        broker.Subscribe<ShowSwipeEvent>(Owner,
                                         [this](const ShowSwipeEvent& event) { Swipes.push_back(event.Transition); });
    }

    // Looked up at each call, so after a restart it gives the new run's record. A reference kept
    // from before would not follow.
    SharedPlayerModel& Record() { return *Game().SharedPlayer.GetPlayer(); }

    // Leaves the screen as its close button does.
    static void Leave(SettingsViewModel& settings) {
        // GoBack needs the screen still alive, so it comes before Dispose. A changed quality is
        // sent out by the time both are done, which is why tests check AppliedQualities after
        // Leave.
        settings.GoBack();
        settings.Dispose();
    }

    int Updates = 0;
    // The levels sent to be applied, in order. Moving the slider changes the record but adds
    // nothing here.
    std::vector<int> AppliedQualities;
    std::vector<SwipeTransition> Swipes;
};

TEST_F(SettingsScreens, OpeningHandsTheRecordItsOwnValuesAndOnlyATouchedQualityIsAppliedOnClosing) {
    Start();
    Updates = 0; // the load reports the record and applies the device's quality
    AppliedQualities.clear();
    auto settings = Open<SettingsViewModel>();
    EXPECT_EQ(Updates, 3); // touch, text size and quality each tell their first value
    EXPECT_EQ(settings->TouchSensitivityDisplayString.Value(), "05/10");
    Leave(*settings);
    EXPECT_TRUE(AppliedQualities.empty());

    // The saver pulls the slider to 2 and reports twice, once from the slider and once directly.
    settings = Open<SettingsViewModel>();
    Updates = 0;
    // Whether the saver starts on is not fixed by the test. If it is on, an extra press turns it
    // off first, so that the next press is the one that turns it on. Each press reports twice,
    // hence 4 updates or 2.
    const bool saverWasOn = settings->BatterySaverToggle.Value();
    if (saverWasOn) settings->ToggleBatteryLife();
    settings->ToggleBatteryLife();
    EXPECT_FLOAT_EQ(settings->QualityLevelValue.Value(), 2);
    EXPECT_EQ(Record().QualityLevel, 2);
    EXPECT_EQ(Updates, saverWasOn ? 4 : 2);
    Leave(*settings);
    // One entry, although the record was reported several times: the level is applied once, on
    // closing.
    EXPECT_THAT(AppliedQualities, testing::ElementsAre(2));

    // Only the last position of the slider counts.
    settings = Open<SettingsViewModel>();
    // The record holds whole levels and cuts the fraction off: 3.7 becomes 3, not 4.
    settings->QualityLevelValue.Set(3.7f);
    EXPECT_EQ(Record().QualityLevel, 3);
    settings->QualityLevelValue.Set(4);
    Leave(*settings);
    // The 2 is from the visit before. This visit adds just 4; the 3 that the record held in
    // between was not applied.
    EXPECT_THAT(AppliedQualities, testing::ElementsAre(2, 4));
}

TEST_F(SettingsScreens, SoundSwitchesChangeTheRecordAndTheMixerAndEffectsSilenceSpeechUntilTheNextStart) {
    Start();
    const auto settings = Open<SettingsViewModel>();
    ASSERT_TRUE(settings->SFXEnabled.Value());
    // Kept for comparison: switching the effects off silences speech in the mixer but must leave
    // this value in the record, so the player's own choice is not lost.
    const int speech = Record().SpeechVolume;

    settings->ToggleSFX();
    EXPECT_FALSE(settings->SFXEnabled.Value());
    EXPECT_EQ(Record().SfxVolume, 0);
    EXPECT_EQ(Record().SpeechVolume, speech);
    EXPECT_EQ(Audio.SfxVolume, 0);
    EXPECT_EQ(Audio.SpeechVolume, 0);

    settings->ToggleMusic();
    // Pressed twice, off and on again, so the volume that comes back is checked and not merely the
    // one it had.
    settings->ToggleMusic();
    EXPECT_EQ(Record().MusicVolume, SettingsViewModel::OnVolume);
    EXPECT_EQ(Audio.MusicVolume, SettingsViewModel::OnVolume);

    const bool chat = Record().Chat;
    settings->ChatToggleClicked();
    EXPECT_EQ(Record().Chat, !chat);
    settings->StoreNotificationToggleClicked();
    EXPECT_EQ(Record().StoreNotification, settings->StoreNotificationToggle.Value());

    settings->TouchSensitivityValue.Set(8);
    settings->FontMultiplierValue.Set(1.2f);
    // The value is padded to two digits, so 8 reads "08/10".
    EXPECT_EQ(settings->TouchSensitivityDisplayString.Value(), "08/10");

    // What the screen changed is in the save, and comes back with the next start.
    Restart();
    EXPECT_EQ(Record().SfxVolume, 0);
    EXPECT_EQ(Record().Chat, !chat);
    EXPECT_FLOAT_EQ(Record().TouchSensitivity, 8);
    EXPECT_FLOAT_EQ(Record().FontMultiplier, 1.2f);
}

TEST_F(SettingsScreens, TheUnsupportedAccountLinkGrantsNothingHoweverOftenItIsPressed) {
    // A reward is configured on purpose. Without one, an unchanged balance would not show that the
    // link grants nothing.
    Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
                                         "google_account_link_reward": "RR:G:Resource:R_HardCurrency:50"})");
    Start();
    const auto settings = Open<SettingsViewModel>();
    EXPECT_FALSE(settings->IsLinkSupported.Value());
    const double gems = Balance("R_HardCurrency");
    for (int press = 0; press < 3; ++press) settings->LinkButtonClicked();
    // Gives a grant that might arrive a frame later the chance to show up before the balance is
    // compared.
    RunFrames();
    EXPECT_EQ(Balance("R_HardCurrency"), gems);
    EXPECT_FALSE(settings->AccountLinked.Value());
    EXPECT_EQ(settings->AccountLinkDescription.Value(), "LOC_SETTINGS_NOTLINKED");
}

// The game as it ships has no site of its own: its links show its own pages in its dialog, and no browser is asked.
// A hosted game sets the addresses, which go to the browser; one that no browser opens is explained in a notice rather
// than leaving the player tapping.
TEST_F(SettingsScreens, TheLinksShowTheGamesOwnPagesUnlessAnAddressIsSetWhichTheBrowserOpens) {
    Start();
    Browser browser;
    // Stands in for the real opener before any link is pressed. The container is given the test's
    // own object, so Given and Starts can be read and changed directly.
    ServiceContainer::Application().Replace<IAddressOpener>(browser);
    const auto settings = Open<SettingsViewModel>();
    settings->OpenFAQLink();
    settings->SupportButtonClicked();
    settings->TermsButtonClicked();
    settings->PrivacyButtonClicked();
    std::vector<std::string> pages;
    for (const FakeDialog::Entry& shown : Dialogs.Shown) pages.push_back(shown.Title + " | " + shown.Content);
    EXPECT_THAT(pages, testing::ElementsAre("LOC_PAGE_FAQ_TITLE | LOC_PAGE_FAQ_BODY",
                                            "LOC_PAGE_HELP_TITLE | LOC_PAGE_HELP_BODY",
                                            "LOC_PAGE_TERMS_TITLE | LOC_PAGE_TERMS_BODY",
                                            "LOC_PAGE_PRIVACY_TITLE | LOC_PAGE_PRIVACY_BODY"));
    EXPECT_TRUE(browser.Given.empty());
    EXPECT_TRUE(Toasts.Shown.empty());

    // The configuration is shared by the whole process, so the shipped one is kept and put back
    // below. The checks in between are EXPECT and not ASSERT, so a failure does not skip putting
    // it back.
    const GameConfig shipped = GameConfig::Get();
    GameConfig hosted = shipped;
    hosted.HelpDeskUrl = "https://help.example/questions";
    hosted.SupportRequestUrl = "https://help.example/new";
    GameConfig::Use(hosted);
    // The screen was opened before the address was set, and still uses it: the configuration is
    // read when the link is pressed.
    settings->OpenFAQLink();
    EXPECT_THAT(browser.Given, testing::ElementsAre("https://help.example/questions"));
    EXPECT_TRUE(Toasts.Shown.empty());

    browser.Starts = false;
    settings->OpenFAQLink();
    settings->SupportButtonClicked();
    GameConfig::Use(shipped);
    // One address opened and two refused make three attempts. The dialogs stay at the four from
    // before, so a refused address brings a toast and not the game's own page.
    EXPECT_EQ(browser.Given.size(), 3u);
    EXPECT_EQ(Dialogs.Shown.size(), 4u);
    EXPECT_THAT(Toasts.Shown, testing::ElementsAre("LOC_WEBPAGE_CANNOTOPEN", "LOC_WEBPAGE_CANNOTOPEN"));
}

TEST_F(SettingsScreens, TheDeveloperConsoleOpensForDeveloperAccountsOnlyAndFeedbackLeavesTheScreen) {
    Start();
    NotedConsole console;
    // Registered before the screen opens, in place of the console the game would use.
    ServiceLocator::Register<IDebugConsole>(console);
    auto settings = Open<SettingsViewModel>();
    EXPECT_FALSE(settings->IsDeveloperAccount.Value());
    settings->OpenDeveloperOptionsTab(); // as a view that offered the button anyway would
    EXPECT_EQ(console.Panels, 0);
    EXPECT_TRUE(Logged.Saw("Developer options asked for by a player account"));

    settings->SubmitFeedback();
    EXPECT_TRUE(settings->ShouldGoBack.Value());
    EXPECT_EQ(console.Reports, 1);
    settings->Dispose();

    // The row is put together around this player's own id: for an id of u7 it would hold
    // "player_id": "u7". It takes effect with the restart below, which loads the sheets again.
    Sheet("DebugAccessDefinition", R"([{"id": "Me", "player_id": ")" + UserId() + R"(", "has_access": true}])");
    Restart();
    // Registered again for the new run, before its screen is opened. The counts go on from before,
    // so a panel count of 1 below is the developer's press alone.
    ServiceLocator::Register<IDebugConsole>(console);
    settings = Open<SettingsViewModel>();
    EXPECT_TRUE(settings->IsDeveloperAccount.Value());
    settings->OpenDeveloperOptionsTab();
    EXPECT_EQ(console.Panels, 1);
}

// The form stores a language that the pack holds, and the next start's texts are in it; one that the pack does not
// hold yet is listed and changes nothing.
TEST_F(SettingsScreens, TheLanguageFormStoresAShippedChoiceThatTheNextStartSpeaks) {
    Sheet("LocalizationDefinition", R"({"Settings": [{"Id": "LOC_SETTINGS_TITLE", "Content": "Settings"},
                                                     {"Id": "LOC_LANGUAGE_TITLE", "Content": "Language"}]})");
    // The French sheet lacks LOC_LANGUAGE_TITLE on purpose, to show below that a missing text
    // falls back to the English one.
    Pack->SetTranslation("Core", "LocalizationDefinition", "fr_FR",
                         R"({"Settings": [{"Id": "LOC_SETTINGS_TITLE", "Content": "Réglages"}]})");
    Start();
    auto form = Open<LanguageSelectionViewModel>();
    std::vector<std::string> names;
    std::vector<bool> available;
    for (const auto& item : form->SupportedLanguages) {
        names.push_back(item->ButtonText.Value());
        available.push_back(item->IsAvailable.Value());
    }
    EXPECT_THAT(names, testing::ElementsAre("English", "French", "Dutch", "Italian"));
    EXPECT_THAT(available, testing::ElementsAre(true, true, false, false));

    // Holds form by reference, so after the restart it reads the newly opened form without being
    // made again.
    const auto marked = [&] {
        std::vector<bool> flags;
        for (const auto& item : form->SupportedLanguages) flags.push_back(item->Selected.Value());
        return flags;
    };
    EXPECT_THAT(marked(), testing::ElementsAre(true, false, false, false));
    // Dutch and Italian are listed but not available: pressing them moves neither the mark nor the
    // preference.
    for (const std::size_t notYet : {2, 3}) form->SupportedLanguages[notYet]->ButtonClicked();
    EXPECT_THAT(marked(), testing::ElementsAre(true, false, false, false));
    EXPECT_EQ(Game().Localization.LanguagePreference(), "en_US");

    form->SupportedLanguages[1]->ButtonClicked();
    // A second press on the chosen language must not clear it.
    form->SupportedLanguages[1]->ButtonClicked();
    EXPECT_THAT(marked(), testing::ElementsAre(false, true, false, false));
    EXPECT_EQ(Game().Localization.LanguagePreference(), "fr_FR");
    EXPECT_EQ(Game().Localization.Get("LOC_SETTINGS_TITLE"), "Settings")
        << "the loaded texts stay until the next start";

    Restart();
    EXPECT_EQ(Game().Localization.Get("LOC_SETTINGS_TITLE"), "Réglages");
    EXPECT_EQ(Game().Localization.Get("LOC_LANGUAGE_TITLE"), "Language") << "a text not translated yet";
    form = Open<LanguageSelectionViewModel>();
    EXPECT_THAT(marked(), testing::ElementsAre(false, true, false, false)) << "the form opens on the stored choice";
    EXPECT_EQ(LanguageToggleItemViewModel::GetCurrentLanguageString(static_cast<LocalizationCode>(9)), "English");
}

// Each language that the form offers is one that the pack holds every text in (which the content checker sees to).
TEST(LanguageForm, OffersOnlyTheLanguagesThatThePackShips) {
    for (const LocalizationCode code : EnumValues<LocalizationCode>()) {
        const std::optional<Language> language = ShippedLanguage(code);
        // A code without a shipped language is listed but not available, so there is nothing to
        // look for. English has no file of its own here, because its texts are in the sheet that
        // the others translate.
        if (!language || *language == Language::en_US) continue;
        // For French this asks for content/data/Shared/LocalizationDefinition.fr_FR.json. The path
        // is relative, so the test has to run from the directory that holds content.
        EXPECT_TRUE(std::filesystem::exists(
            fmt::format("content/data/Shared/LocalizationDefinition.{}.json", EnumName(*language))))
            << EnumName(code);
    }
}

TEST_F(SettingsScreens, TwoQuickCreditRequestsCoverTheScreenAndStartOneRoll) {
    Start();
    const auto credits = Open<CreditViewModel>();
    int rolls = 0;
    credits->Credit.Subscribe(Owner, [&](const CreditBindingProperty&) { ++rolls; });

    MessageBroker::Default().Publish(CreditRequestedEvent{});
    RunFrames(2);
    // The second request comes two frames after the first, before the roll has begun. Each covers
    // the screen, but just one roll may start.
    MessageBroker::Default().Publish(CreditRequestedEvent{});
    RunSeconds(0.5);
    ASSERT_EQ(rolls, 1);
    EXPECT_EQ(credits->Credit.Value().CreditText, Game().Localization.Get("LOC_CREDITS"));

    // Called here in place of the view that would report the end of the roll. It uncovers the
    // screen, which gives the single SwipeOut after the two covers.
    credits->Credit.Value().OnFinished();
    EXPECT_THAT(Swipes, testing::ElementsAre(SwipeTransition::SwipeInAndStay, SwipeTransition::SwipeInAndStay,
                                             SwipeTransition::SwipeOut));
}

} // namespace
} // namespace vallowyn
