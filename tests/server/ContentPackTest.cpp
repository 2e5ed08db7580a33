/*
 * Checks how the sheets of a content pack reach a player: a login names a manifest for each sheet,
 * and the manifest's address gives the sheet itself without signing in. The tests change the pack
 * that the running server already holds, by copying a loaded folder into it or by setting a sheet,
 * so no restart is needed for a change to show. The later tests move the clock and log in again to
 * see events dated, kept and dated anew.
 */
#include <fstream>
#include <map>

#include "server/ServerFixture.h"

namespace vallowyn::server {
namespace {

using std::chrono::days;

class Content : public ServerFixture {
protected:
    // Logs in anew at each call, so the manifest reflects the pack and the clock of that moment
    // rather than those of an earlier login.
    Json Manifest(const char* type) { return Post(Ann, "player/login", {})["Contexts"]["Core"]["Manifests"][type]; }

    // The manifest's address is absolute, while Handle takes a path, so the origin that a default
    // request carries is cut off the front. The empty account shows that content needs no token.
    std::string Download(const Json& manifest) {
        return Send({}, "GET", manifest["Url"].get<std::string>().substr(Request().Origin.size())).Body;
    }

    // Throws if the sheet has no rows, which ends the test.
    Json Event() { return Json::parse(Download(Manifest("LTEDefinition"))).at(0); }
};

TEST_F(Content, AFolderIsListedInItsOrderAndServedAsWritten) {
    const ScratchFolder folder;
    const auto data = folder.Path / "data";
    // The folder is still empty here: a pack without its data must fail to load rather than load
    // as an empty one.
    EXPECT_THROW(ContentPack::Load(folder.Path), std::runtime_error);
    for (const char* context : {"Shared", "Core"}) std::filesystem::create_directories(data / context);
    // Shared stands before Core, against the alphabet, so that the order of the file can be told
    // from a sorted one.
    std::ofstream(data / "contexts.json") << R"([{"Id": "Shared"}, {"Id": "Core", "MapId": "Isle"}])";
    // The keys are out of order on purpose: parsing and writing the sheet again would sort them,
    // and the comparison of the download below would fail.
    std::ofstream(data / "Core/LootTableDefinition.json") << R"({"z": [], "a": []})";
    *Pack = *ContentPack::Load(folder.Path);

    const Response login = Send(Ann, "POST", "/game/player/login");
    // Searches the text of the reply, because a parsed Json object sorts its keys and would put
    // Core first in any case.
    EXPECT_LT(login.Body.find("Shared"), login.Body.find("Core"));
    EXPECT_EQ(Payload(login)["Contexts"]["Core"]["MapId"], "Isle");
    const Json before = Manifest("LootTableDefinition");
    EXPECT_EQ(Download(before), R"({"z": [], "a": []})");
    // The file exists one folder up; a slash written as %2F must not lead there.
    EXPECT_EQ(Send({}, "GET", "/content/Core/..%2Fcontexts.json").Status, 404);

    EXPECT_EQ(Manifest("LootTableDefinition")["Hash"], before["Hash"]);
    Pack->SetSheet("Core", "LootTableDefinition", "{}");
    EXPECT_NE(Manifest("LootTableDefinition")["Hash"], before["Hash"]);
}

// A translation holds the rows of a sheet in another language; what it lacks is served in the pack's own language.
// The contexts' loading tips, which show before any sheet has loaded, come with the login in the language too.
TEST_F(Content, APlayerIsServedTheTextsOfTheLanguageAskedForAndTheRestAsWritten) {
    const ScratchFolder folder;
    const auto data = folder.Path / "data";
    std::filesystem::create_directories(data / "Core");
    std::ofstream(data / "contexts.json") << R"([{"Id": "Core", "MapId": "Isle", "LoadingTips": ["Merge!"]}])";
    // Leaves out Core's MapId and adds a context that the pack lacks, to show that a translation
    // replaces texts without removing or adding anything else.
    std::ofstream(data / "contexts.fr_FR.json")
        << R"([{"Id": "Core", "LoadingTips": ["Fusionnez !"]}, {"Id": "Elsewhere", "LoadingTips": ["Ailleurs"]}])";
    std::ofstream(data / "Core/LocalizationDefinition.json")
        << R"({"Tab": [{"Id": "LOC_A", "Content": "Leaves"}, {"Id": "LOC_B", "Content": "Acorns"}]})";
    std::ofstream(data / "Core/LocalizationDefinition.fr_FR.json")
        << R"({"Tab": [{"Id": "LOC_A", "Content": "Feuilles"}]})";
    *Pack = *ContentPack::Load(folder.Path);
    ASSERT_EQ(Pack->Contexts().at(0).Sheets.size(), 1U) << "a translation is no sheet of its own";

    // Takes the language as Json, so that a number or null can be sent as well as a name.
    const auto manifest = [&](const Json& language) {
        return Post(Ann, "player/login",
                    {{"language", language}})["Contexts"]["Core"]["Manifests"]["LocalizationDefinition"];
    };
    // Keys the rows by Id, so the comparison does not depend on the order in which translated and
    // untranslated rows are served.
    const auto texts = [&](const Json& language) {
        const Json sheet = Json::parse(Download(manifest(language)));
        Json rows;
        for (const Json& row : sheet["Tab"]) rows[row["Id"].get<std::string>()] = row["Content"];
        return rows;
    };
    const auto context = [&](const Json& language) {
        return Post(Ann, "player/login", {{"language", language}})["Contexts"];
    };
    EXPECT_EQ(texts("fr_FR"), Json({{"LOC_A", "Feuilles"}, {"LOC_B", "Acorns"}}));
    EXPECT_EQ(context("fr_FR")["Core"]["LoadingTips"], Json({"Fusionnez !"}));
    EXPECT_EQ(context("fr_FR")["Core"]["MapId"], "Isle");
    EXPECT_FALSE(context("fr_FR").contains("Elsewhere")) << "a translation adds no context";
    // Two languages without a translation, then two values that are no language name: none may
    // fail the login, and each gets the pack's own texts.
    for (const Json& other : {Json("en_US"), Json("it_IT"), Json(7), Json()}) {
        EXPECT_EQ(texts(other), Json({{"LOC_A", "Leaves"}, {"LOC_B", "Acorns"}})) << other;
        EXPECT_EQ(context(other)["Core"]["LoadingTips"], Json({"Merge!"})) << other;
        EXPECT_NE(manifest(other)["Hash"], manifest("fr_FR")["Hash"]) << "a change of language is downloaded anew";
    }
    // An address for a translation that does not exist gives 404, although a login in that
    // language falls back to the pack's own sheet.
    EXPECT_EQ(Send({}, "GET", "/content/Core/LocalizationDefinition.it_IT.json").Status, 404);
    EXPECT_EQ(Send({}, "GET", "/content/Core/LootTableDefinition.fr_FR.json").Status, 404);
}

TEST_F(Content, AnEventAndAWeekAreDatedFromTheFirstStartAndAgainOnlyAfterTimeToClaim) {
    Pack->SetSheet("Core", "LTEDefinition", R"([{"id": "Fair", "starts_at": 100, "ends_at": 5000}])");
    Pack->SetSheet("Core", "SocialEventDefinition", R"([{"id": "Week", "starts_at": 0, "ends_at": 604800}])");
    // Until RelativeEventTimes is set, the times of a sheet are served as they stand.
    EXPECT_EQ(Event()["starts_at"], 100);
    Pack->RelativeEventTimes = true;

    const ScratchFolder folder;
    // The data folder lets accounts and dates outlive the second Start below. The new server does
    // not know the fixture's Ann, so she signs up again.
    Start(folder.Path);
    Ann = SignUp("ann");
    // The clock counts milliseconds and sheets count seconds: with the clock at 1'800'000'000'000,
    // the event starts at 1'800'000'100 and ends at 1'800'005'000.
    const Json firstDates{{"id", "Fair"}, {"starts_at", Now / 1000 + 100}, {"ends_at", Now / 1000 + 5000}};
    const Json firstHash = Manifest("LTEDefinition")["Hash"];
    const Json week = Json::parse(Download(Manifest("SocialEventDefinition"))).at(0);
    EXPECT_EQ(week["ends_at"], Now / 1000 + 604800) << "a community's week is dated with the events";
    EXPECT_EQ(Post(Ann, "lte/claimHeadStartReward", {{"context", "Fair"}}), true);

    // The event and the week are over by day 7, yet the dates hold on days 30 and 32, even across
    // a restart. Ann's token lasts 100 days, so she stays signed in throughout.
    Pass(days(30));
    Start(folder.Path);
    EXPECT_EQ(Event(), firstDates);
    Pass(days(2));
    EXPECT_EQ(Event(), firstDates);

    Pass(days(1));
    // On day 33 the event is dated from the present: 1'800'000'000 + 2'851'200 + 100 seconds. The
    // claim made on the first day must succeed again for the new run.
    EXPECT_EQ(Event()["starts_at"], Now / 1000 + 100);
    EXPECT_NE(Manifest("LTEDefinition")["Hash"], firstHash);
    EXPECT_EQ(Post(Ann, "lte/claimHeadStartReward", {{"context", "Fair"}}), true);
}

// A season lasts from its first day until the days to claim after its last event; its weeks must lie inside it, so
// that a player who comes every few hours finds each week running and, once it has ended, still in the same season.
TEST_F(Content, EachWeekOfTheGameRunsAndEndsWithinOneSeason) {
    *Pack = *ContentPack::Load("content");
    const ScratchFolder folder;
    Start(folder.Path);
    Ann = SignUp("ann");
    const auto weeks = [&] { return Json::parse(Download(Manifest("SocialEventDefinition"))); };
    const Json first = weeks();
    ASSERT_FALSE(first.empty());

    // For each week, whether it was seen running and whether it was seen ended; a new entry starts
    // as false for both.
    std::map<std::string, std::pair<bool, bool>> runAndEnded;
    // A changed start of the first week marks the next season and ends the loop. No time passes
    // between this check and the body, so the weeks judged there belong to the first season.
    for (int hours = 0; weeks().at(0)["starts_at"] == first.at(0)["starts_at"]; hours += 6) {
        // Gives up after 1440 hours, or 60 days, where the loop would otherwise never end.
        ASSERT_LT(hours, 24 * 60) << "the season never renews";
        const std::int64_t now = Now / 1000;
        for (const Json& week : weeks()) {
            auto& [run, ended] = runAndEnded[week["id"]];
            // The start belongs to the week and the end does not, so at the very moment of its end
            // a week counts as ended and no longer as running.
            run = run || (week["starts_at"] <= now && now < week["ends_at"]);
            ended = ended || week["ends_at"] <= now;
        }
        Pass(std::chrono::hours(6));
    }
    for (const Json& week : first)
        EXPECT_EQ(runAndEnded[week["id"]], std::pair(true, true)) << week["id"] << ": run, and ended in the season";
}

} // namespace
} // namespace vallowyn::server
