/*
 * Drives the profile screen and its editor against a started game, then reads the result back from
 * the stored player record and the profile's view properties. Input goes into the editor's name
 * field and dropdowns, and SavePlayerDetails writes it. When the profile opens the editor form it
 * passes a Data value with its callbacks, so a test takes that value from the form stack to join
 * the two screens. Definition sheets and pictures are laid out in the fixture's constructor, ahead
 * of Start.
 */
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IPopUps.h"
#include "core/lookup/LocalizationService.h"
#include "core/threading/AppModel.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/SharedPlayerService.h"
#include "progression/screens/EditPlayerDetailViewModel.h"
#include "progression/screens/PlayerDetailViewModel.h"
#include "sdk/local/WordListFilter.h"
#include "support/game/ScreenTest.h"
#include "ui/shell/DialogPopUp.h"

namespace vallowyn {
namespace {

// Notes the pop-ups that were opened, and which of them are still open.
class NotedPopUps final : public IPopUps {
public:
    // The cast throws if the state holds another type, so a pop-up that is no dialog ends the test
    // with an error.
    void Open(PopUpType, std::any state) override {
        Shown.push_back(std::any_cast<DialogPopUpState>(state));
        ++OpenCount;
    }
    // Keeps Shown, so a test can still read a dialog's text after it was closed.
    void CloseAll() override { OpenCount = 0; }

    std::vector<DialogPopUpState> Shown;
    int OpenCount = 0;
};

// Three themes and two avatars, each with a small picture that the test has.
class ProfileScreens : public ScreenTest {
protected:
    ProfileScreens() {
        Sheet("PlayerDetailThemeDefinition", R"([
            {"id": "PT_Meadow", "name": "LOC_PT_MEADOW", "icon_large": "🌾", "icon_small": "🌾", "text_color": "#2F4A1E"},
            {"id": "PT_Tide", "name": "LOC_PT_TIDE", "icon_large": "🐚", "icon_small": "🐚", "text_color": "#1C3A52"}])");
        Sheet("PlayerAvatarDefinition", R"([
            {"id": "PA_Fox", "name": "LOC_PA_FOX", "icon_large": "🦊", "icon_small": "🦊"},
            {"id": "PA_Owl", "name": "LOC_PA_OWL", "icon_large": "🦉", "icon_small": "🦉"}])");
        // The dropdowns wait for these pictures: with the keys cleared, an editor has no themes to
        // offer.
        Pictures.Keys = {"🌾", "🐚", "🦊", "🦉"};
    }

    // Puts the test's pop-ups and word filter in place once the base has started and before a
    // screen is opened.
    void Start() {
        ScreenTest::Start();
        ServiceContainer::Application().Replace<IPopUps>(PopUps);
        ServiceContainer::Application().Replace<IProfanityFilter>(Words);
    }

    // Looks the player up on each call, so a check after Restart reads the record the game then
    // has.
    SharedPlayerModel& Record() { return *Game().SharedPlayer.GetPlayer(); }

    std::shared_ptr<EditPlayerDetailViewModel> OpenEditor(EditPlayerDetailViewModel::Data data = {}) {
        auto editor = Open<EditPlayerDetailViewModel>(data);
        RunSeconds(0.1); // the current entries are chosen a moment after the options arrive
        return editor;
    }

    NotedPopUps PopUps;
    WordListFilter Words;
};

// Each case opens its own editor but all share one record, so `expected` carries the last stored
// name forward, and a refused name is compared with the one before it.
TEST_F(ProfileScreens, ANameIsStoredOnlyOnceItPassesTheLengthTheForbiddenCharactersAndTheWordFilter) {
    Start();
    const std::string before = Record().Name.Value();
    struct Case {
        std::string Typed;
        std::string Refusal; // empty for a name that is stored
    };
    // Both limits are tried from each side: 2 units are refused and 3 stored, 20 stored and 21
    // refused. A lone # breaks two rules and reports the length.
    const Case cases[] = {
        {"", ""},                             // keeps the current name
        {"Al", "LOC_PLAYEREDIT_CHARLIMIT"},   // 2
        {"#", "LOC_PLAYEREDIT_CHARLIMIT"},    // the length comes first
        {"日本", "LOC_PLAYEREDIT_CHARLIMIT"}, // 2 units, though 6 bytes
        {std::string(21, 'a'), "LOC_PLAYEREDIT_CHARLIMIT"},
        {"Bo#b", "LOC_PLAYEREDIT_ILLEGALCHARS"},
        {"St*r", "LOC_PLAYEREDIT_ILLEGALCHARS"},
        {"Shithead", "LOC_PLAYEREDIT_BADWORD"},
        {"Ann", ""},
        {std::string(20, 'z'), ""},
        {"Ольга Лесная", ""}, // 12 units in 23 bytes
    };
    std::string expected = before;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Typed);
        PopUps.Shown.clear();
        const auto editor = OpenEditor();
        editor->PlayerNameInputValue.Set(test.Typed);
        editor->SavePlayerDetails();
        if (test.Refusal.empty()) {
            if (!test.Typed.empty()) expected = test.Typed;
            EXPECT_TRUE(PopUps.Shown.empty());
            EXPECT_TRUE(editor->ShouldGoBack.Value());
        } else {
            ASSERT_EQ(PopUps.Shown.size(), 1u);
            // This text has the forbidden characters filled in; the other refusals are compared by
            // their bare key.
            const std::string content = test.Refusal == "LOC_PLAYEREDIT_ILLEGALCHARS"
                                            ? Game().Localization.Get(test.Refusal, "* and #")
                                            : test.Refusal;
            EXPECT_EQ(PopUps.Shown[0].Content, content);
            EXPECT_EQ(PopUps.Shown[0].Title, "LOC_PLAYEREDIT_ERROR");
            EXPECT_FALSE(PopUps.Shown[0].CanBeClosed);
            EXPECT_EQ(editor->PlayerNameInputValue.Value(), "");
            EXPECT_FALSE(editor->ShouldGoBack.Value());
            PopUps.Shown[0].ClickCallback(DialogButtons::Ok);
            // CloseAll alone lowers OpenCount, so 0 shows that the click closed the dialog.
            EXPECT_EQ(PopUps.OpenCount, 0);
        }
        EXPECT_EQ(Record().Name.Value(), expected);
        editor->Dispose();
    }
}

// Follows one rename from the profile to the editor and back: opening the form hides the profile's
// canvas; saving writes the record, lets the profile read it again and brings the canvas back.
TEST_F(ProfileScreens, ARenameReachesTheObservableNameAndTheProfileAndOutlivesARestart) {
    Start();
    std::vector<std::string> heard;
    Record().Name.Subscribe(Owner, [&](const std::string& name) { heard.push_back(name); });
    const auto profile = Open<PlayerDetailViewModel>();
    profile->OpenEditPlayerDetailForm();
    EXPECT_FALSE(profile->PlayerDetailCanvasEnabled.Value());
    ASSERT_TRUE(Forms.IsFormOpen(FormType::EditPlayerDetailForm));
    // Carries the profile's callbacks; an editor opened with the default Data has none to run.
    const auto data = std::any_cast<EditPlayerDetailViewModel::Data>(Forms.Stack.back().second);

    const auto editor = OpenEditor(data);
    editor->PlayerNameInputValue.Set("Wren");
    // Index 1 is the second row of each sheet, PT_Tide and PA_Owl. The pictures change at once,
    // before anything is saved.
    editor->PlayerThemeDropdown->SelectedIndex.Set(1);
    editor->PlayerAvatarDropdown->SelectedIndex.Set(1);
    EXPECT_EQ(editor->PlayerThemeHeaderImage.Value(), "🐚");
    EXPECT_EQ(editor->SelectedPlayerAvatarIcon.Value(), "🦉");
    editor->SavePlayerDetails();
    editor->Dispose();

    EXPECT_EQ(heard.back(), "Wren");
    EXPECT_EQ(profile->PlayerName.Value(), "Wren");
    EXPECT_EQ(profile->PlayerThemeImage.Value(), "🐚");
    EXPECT_EQ(profile->PlayerThemeFontColor.Value(), "#1C3A52");
    EXPECT_EQ(profile->PlayerAvatarImage.Value(), "🦉");
    EXPECT_TRUE(profile->PlayerDetailCanvasEnabled.Value());

    Restart();
    EXPECT_EQ(Record().Name.Value(), "Wren");
    EXPECT_EQ(Record().PlayerThemeId.Value(), "PT_Tide");
    EXPECT_EQ(Record().PlayerAvatarId.Value(), "PA_Owl");
}

// The pictures are missing before the editor opens, so its theme dropdown is still not ready after
// 0.1 seconds. After 2.6 more the editor has stopped waiting and is ready with an empty list.
TEST_F(ProfileScreens, AnEditorWhosePicturesNeverCameKeepsTheCurrentThemeAndAvatar) {
    Start();
    {
        const auto user = AppModel::WriteUser();
        Record().PlayerThemeId.Set("PT_Tide");
        Record().PlayerAvatarId.Set("PA_Owl");
    }
    Pictures.Keys.clear();
    const auto editor = OpenEditor();
    EXPECT_FALSE(editor->PlayerThemeDropdownReady.Value());
    RunSeconds(2.6);
    EXPECT_TRUE(editor->PlayerThemeDropdownReady.Value());
    EXPECT_TRUE(editor->PlayerThemeDropdown->DropdownOptions.empty());
    // There is no entry to take an id from, so saving has to leave both ids alone.
    editor->SavePlayerDetails();
    EXPECT_EQ(Record().PlayerThemeId.Value(), "PT_Tide");
    EXPECT_EQ(Record().PlayerAvatarId.Value(), "PA_Owl");

    // Closing without saving shows the profile again and changes nothing.
    bool closed = false;
    const auto second = OpenEditor({.OnClosingCallback = [&] { closed = true; }});
    second->GoBack();
    EXPECT_TRUE(closed);
}

// A theme that names no definition leaves the theme as it was; an avatar that names none leaves no picture.
TEST_F(ProfileScreens, AnUnknownThemeKeepsTheLookAndAnUnknownAvatarEmptiesThePortrait) {
    Start();
    {
        const auto user = AppModel::WriteUser();
        Record().PlayerThemeId.Set("PT_Tide");
        Record().PlayerAvatarId.Set("PA_Owl");
    }
    const auto profile = Open<PlayerDetailViewModel>();
    EXPECT_EQ(profile->PlayerAvatarImage.Value(), "🦉");
    profile->OpenEditPlayerDetailForm();
    const auto data = std::any_cast<EditPlayerDetailViewModel::Data>(Forms.Stack.back().second);
    {
        // Changes the record behind the profile's back; the callback below, run in place of an
        // editor's save, makes the profile read it again.
        const auto user = AppModel::WriteUser();
        Record().PlayerThemeId.Set("PT_Gone");
        Record().PlayerAvatarId.Set("PA_Gone");
    }
    data.OnSavingPlayerDetailsCallback();
    EXPECT_EQ(profile->PlayerThemeImage.Value(), "🐚");
    EXPECT_EQ(profile->PlayerThemeFontColor.Value(), "#1C3A52");
    EXPECT_EQ(profile->PlayerAvatarImage.Value(), "");
}

// Level 0 asks for 10 XP: 5 give half a bar, and 7 more make 12. Levelling up spends 10 and
// carries 2 over towards the 20 of level 1. The profile stays open throughout, so its properties
// must follow each change by themselves.
TEST_F(ProfileScreens, TheProfileFollowsTheXPAndItsLevelUpButtonClosesItAndRaisesTheLevel) {
    Start();
    Game().ContextualPlayer.GrantXP(5, RewardContext::None);
    const auto profile = Open<PlayerDetailViewModel>();
    EXPECT_EQ(profile->PlayerLevel.Value(), "0");
    EXPECT_EQ(profile->ProgressText.Value(), "5 / 10");
    EXPECT_FLOAT_EQ(profile->Progress.Value(), 0.5f);
    EXPECT_EQ(profile->ProgressTextFontColor.Value(), "#9C6E04");
    profile->LevelUp(); // not yet
    EXPECT_FALSE(profile->ShouldGoBack.Value());

    Game().ContextualPlayer.GrantXP(7, RewardContext::None);
    EXPECT_TRUE(profile->LevelUpAvailable.Value());
    EXPECT_EQ(profile->ProgressTextFontColor.Value(), "#FFFFFF");
    profile->LevelUp();
    EXPECT_TRUE(profile->ShouldGoBack.Value());
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->Level.Value(), 1);
    EXPECT_EQ(profile->PlayerLevel.Value(), "1");
    EXPECT_EQ(profile->ProgressText.Value(), "2 / 20");

    // The top level has no next requirement, and shows a full bar with nothing to offer.
    Game().ContextualPlayer.ForceLevelUp();
    // 2 of 20 XP would not allow a normal level-up, so the last levels are forced.
    Game().ContextualPlayer.ForceLevelUp();
    EXPECT_FLOAT_EQ(profile->Progress.Value(), 1);
    EXPECT_FALSE(profile->LevelUpAvailable.Value());
}

} // namespace
} // namespace vallowyn
