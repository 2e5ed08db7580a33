#include "backend/save/SaveNotices.h"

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

    std::optional<Repair> Next;
};

// The one text that the notice fills in.
struct RestoredText final : ILocalizationService {
    void LoadStaticData(const StaticDataContext&) override {}
    void SetLanguagePreference(Language) override {}
    std::string LanguagePreference() const override { return EnumName(Language::en_US); }
    std::string Localize(std::string_view key, std::span<const FormatArgument> substitutions) const override {
        return key == "LOC_SAVE_RESTORED_COPY" ? FormatList("The copy from {0} ago", substitutions) : std::string(key);
    }
};

using SaveRepairs = BackendTest;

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
    ServiceContainer::Application().Unregister<ILocalizationService>();
}

} // namespace
} // namespace vallowyn
