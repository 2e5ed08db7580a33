#include "backend/save/SaveNotices.h"

#include "contracts/backend/SaveFailures.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A store that repairs when the test says so.
struct RepairingStore final : ISaveStore {
    std::optional<Repair> TakeRepair() override { return std::exchange(Next, std::nullopt); }
    bool PutBackCopyHolding(const std::string&) override { return false; }
    std::optional<std::int64_t> CopyReadingOtherwise(const std::string& userId, const std::string& section) override {
        return userId == "ann" && section == "Core/merge" ? Copy : std::nullopt;
    }
    bool PutBackCopyMadeAt(std::int64_t madeAt) override {
        PutBack.push_back(madeAt);
        return true;
    }

    std::optional<Repair> Next;
    std::optional<std::int64_t> Copy;
    std::vector<std::int64_t> PutBack;
};

// The one text that the notice fills in.
struct RestoredText final : ILocalizationService {
    void LoadStaticData(const StaticDataContext&) override {}
    void SetLanguagePreference(Language) override {}
    std::string LanguagePreference() const override { return EnumName(Language::en_US); }
    std::string Localize(std::string_view key, std::span<const FormatArgument> substitutions) const override {
        if (key == "LOC_ERROR_UNREADABLESAVE_OFFER") return FormatList("Play on from {0} ago", substitutions);
        return key == "LOC_SAVE_RESTORED_COPY" ? FormatList("The copy from {0} ago", substitutions) : std::string(key);
    }
};

using SaveRepairs = BackendTest;

std::exception_ptr Unreadable(const std::string& section) {
    return std::make_exception_ptr(UnreadableSaveException("The section cannot be read", section));
}

// A repair from before the start waits for the game's texts and leaves the game as it is; one in play has replaced
// what the game holds, so the game loads anew once the player has read of it. A store that could put back no copy
// says nothing itself: the sign-in then finds the player missing, and says so.
TEST_F(SaveRepairs, AreToldWithTheCopysAgeAndOneInPlayLoadsTheGameAnew) {
    const std::int64_t now = TimeHelper::CurrentUTCTimeInMilliseconds();
    RepairingStore store;
    store.Next = ISaveStore::Repair{now - 90 * 60 * 1000, "/profile/server/damaged-1"};
    const SaveRepairWatch watch(&store, Client.Dialog);
    RunSeconds(2);
    EXPECT_THAT(Client.Dialog.Shown, IsEmpty());

    RestoredText texts;
    ServiceContainer::Application().Replace<ILocalizationService>(texts);
    RunSeconds(2);
    ASSERT_EQ(Client.Dialog.Shown.size(), 1u);
    EXPECT_EQ(Client.Dialog.Shown[0].Title, "LOC_SAVE_RESTORED_BANNER");
    EXPECT_EQ(Client.Dialog.Shown[0].Content, "The copy from 1h, 30m ago");
    Client.Dialog.Shown[0].Answer(DialogButtons::Ok);
    EXPECT_EQ(Client.TimesReloaded, 0);

    store.Next = ISaveStore::Repair{now - 60 * 1000, "/profile/server/damaged-2"};
    RunSeconds(2);
    ASSERT_EQ(Client.Dialog.Shown.size(), 2u);
    Client.Dialog.Shown[1].Answer(DialogButtons::Ok);
    RunFrames(2);
    EXPECT_EQ(Client.TimesReloaded, 1);

    store.Next = ISaveStore::Repair{0, "/profile/server/damaged-3"};
    RunSeconds(2);
    EXPECT_EQ(Client.Dialog.Shown.size(), 2u);
    RunFrames(2);
    EXPECT_EQ(Client.TimesReloaded, 2);

    // A copy put back for the sign-in is the save that the game then loads, with nothing to load anew.
    store.Next = ISaveStore::Repair{now - 60 * 1000, "/profile/server/damaged-4", /*ForSignIn=*/true};
    RunSeconds(2);
    ASSERT_EQ(Client.Dialog.Shown.size(), 3u);
    EXPECT_EQ(Client.Dialog.Shown[2].Title, "LOC_SAVE_RESTORED_BANNER");
    Client.Dialog.Shown[2].Answer(DialogButtons::Ok);
    RunFrames(2);
    EXPECT_EQ(Client.TimesReloaded, 2);
    ServiceContainer::Application().Unregister<ILocalizationService>();
}

// A section that cannot be read is offered from the newest copy that reads otherwise, with its age: taking it puts the
// copy back and loads the game anew, declining closes the game. Without such a copy nothing is offered.
TEST_F(SaveRepairs, AnUnreadableSectionIsOfferedFromACopyThatReadsOtherwise) {
    RestoredText texts;
    ServiceContainer::Application().Replace<ILocalizationService>(texts);
    const std::int64_t madeAt = TimeHelper::CurrentUTCTimeInMilliseconds() - 3 * 60 * 60 * 1000;
    RepairingStore store;
    EXPECT_FALSE(OfferCopyOfUnreadableSave(Unreadable("Core/merge"), &store, "ann", Client.Dialog));
    EXPECT_FALSE(OfferCopyOfUnreadableSave(Unreadable("Core/merge"), nullptr, "ann", Client.Dialog));
    store.Copy = madeAt;
    EXPECT_FALSE(OfferCopyOfUnreadableSave(Unreadable("Core/board"), &store, "ann", Client.Dialog));
    EXPECT_FALSE(OfferCopyOfUnreadableSave(std::make_exception_ptr(std::runtime_error("Core/merge")), &store, "ann",
                                           Client.Dialog));
    EXPECT_THAT(Client.Dialog.Shown, IsEmpty());

    for (const DialogButtons pressed : {DialogButtons::CloseGame, DialogButtons::Continue}) {
        ASSERT_TRUE(OfferCopyOfUnreadableSave(Unreadable("Core/merge"), &store, "ann", Client.Dialog));
        ASSERT_FALSE(Client.Dialog.Shown.empty());
        EXPECT_EQ(Client.Dialog.Shown.back().Title, "LOC_ERROR_UNREADABLESAVE_BANNER");
        EXPECT_EQ(Client.Dialog.Shown.back().Content, "Play on from 3h, 0m ago");
        Client.Dialog.Shown.back().Answer(pressed);
        RunFrames(2);
    }
    EXPECT_THAT(store.PutBack, ElementsAre(madeAt));
    EXPECT_EQ(Client.TimesQuit, 1);
    EXPECT_EQ(Client.TimesReloaded, 1);
    ServiceContainer::Application().Unregister<ILocalizationService>();
}

} // namespace
} // namespace vallowyn
