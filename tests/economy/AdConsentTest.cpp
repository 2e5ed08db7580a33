/*
 * Plays the consent flow for ads through real game starts, with a simulated sheet that leaves its
 * questions open until a test answers them. A test may set the region first, then calls Begin,
 * which starts the game and runs a second so that a consent question can reach the sheet. Whether
 * ads are loaded is found out by queueing one and seeing if its reward callback ran at once.
 * Restart shows which answers are kept and which questions wait for the next start.
 */
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/ads/AdWatchService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

constexpr const char* GeographyKey = "consentGeographyDebug";

// A sheet that holds every question until the test answers it.
struct HeldSheet final : ISimulationSheet {
    Task<bool> Ask(SimulationPrompt prompt) override {
        Kinds.push_back(prompt.Kind);
        Open.emplace_back();
        return Open.back().GetTask();
    }

    // A deque, because adding a question at the back leaves references to the earlier sources
    // valid.
    std::deque<TaskSource<bool>> Open;
    std::vector<SimulationKind> Kinds;
};

class AdConsent : public GameTest {
protected:
    AdConsent() { Client.Local.Sheets.Attach(Owner, Sheet); }

    void Begin() {
        Start();
        RunSeconds(1);
    }

    IAdWatchService& Ads() { return Game().AdWatch; }
    // Probing is not free of effects: a loaded ad is shown, closed early with false, and given a
    // second to settle. The front question is taken to be that ad, so no other may be open when an
    // ad is loaded. A consent question that is still open stays untouched as long as the slot pays
    // at once.
    bool AreAdsLoaded() {
        // A slot without an ad pays at once, and says so.
        const auto wasPaid = std::make_shared<bool>(false);
        // The flag is shared because the callback may outlive this call.
        Ads().QueueAdWatch(AdWatchType::Default, [wasPaid](bool) { *wasPaid = true; });
        const bool hadAd = !*wasPaid;
        if (hadAd) {
            RunUntil([this] { return !Sheet.Open.empty(); });
            Sheet.Open.front().SetResult(false);
            Sheet.Open.pop_front();
            RunSeconds(1);
        }
        return hadAd;
    }

    HeldSheet Sheet;
};

TEST_F(AdConsent, OutsideAStrictRegionNothingIsAskedAndAdsLoad) {
    Begin();
    EXPECT_FALSE(Client.Local.Settings.GetString(GeographyKey).has_value());
    EXPECT_EQ(Ads().ConsentDebugGeography(), DebugGeography::Disabled);
    EXPECT_TRUE(Sheet.Kinds.empty());
    EXPECT_FALSE(Ads().IsPrivacyRequirementEnabled());
    EXPECT_TRUE(AreAdsLoaded());

    Ads().ShowPrivacyOptionsForm();
    RunFrames(2);
    EXPECT_TRUE(Logged.Saw("1:There are no privacy options in this region."));
    EXPECT_FALSE(Ads().IsPrivacyRequirementEnabled());
}

TEST_F(AdConsent, InAStrictRegionAdsWaitForTheAnswerAndThePrivacyOptionsAreOffered) {
    Client.Local.AdConsent.SetInStrictRegion(true);
    Begin();
    ASSERT_EQ(Sheet.Open.size(), 1u);
    EXPECT_EQ(Sheet.Kinds.back(), SimulationKind::Consent);
    Logged.Allow("Default ad not loaded");
    EXPECT_FALSE(AreAdsLoaded());

    Sheet.Open.front().SetResult(true);
    Sheet.Open.pop_front();
    RunSeconds(1);
    EXPECT_TRUE(Ads().IsPrivacyRequirementEnabled());
    EXPECT_EQ(Client.Local.AdConsent.AllowsPersonalisedAds(), true);
    EXPECT_TRUE(AreAdsLoaded());

    // The answer stands at the next start.
    Restart();
    RunSeconds(1);
    EXPECT_TRUE(Sheet.Open.empty());
    EXPECT_TRUE(AreAdsLoaded());
}

TEST_F(AdConsent, ADebugRegionResetsTheConsentAndIsAskedAboutAtTheNextStart) {
    Begin();
    Ads().SetConsentDebugGeography(DebugGeography::EEA);
    EXPECT_EQ(Client.Local.Settings.GetString(GeographyKey), "EEA");
    EXPECT_EQ(Ads().ConsentDebugGeography(), DebugGeography::EEA);
    EXPECT_TRUE(Ads().IsPrivacyRequirementEnabled());
    RunSeconds(1);
    EXPECT_TRUE(Sheet.Open.empty()) << "no form until the next consent flow";
    // Unanswered is an empty optional, distinct from the false that a refusal stores further down.
    EXPECT_EQ(Client.Local.AdConsent.AllowsPersonalisedAds(), std::nullopt);

    Restart();
    RunSeconds(1);
    ASSERT_EQ(Sheet.Open.size(), 1u) << "this device is taken to be in the region";
    Sheet.Open.front().SetResult(false);
    Sheet.Open.pop_front();
    RunSeconds(1);
    EXPECT_EQ(Client.Local.AdConsent.AllowsPersonalisedAds(), false);

    Ads().SetConsentDebugGeography(DebugGeography::NotEEA);
    EXPECT_FALSE(Ads().IsPrivacyRequirementEnabled());
}

} // namespace
} // namespace vallowyn
