#include <fstream>

#include "server/ServerFixture.h"
#include "server/support/Keeper.h"
#include "support/FullDisk.h"

namespace vallowyn::server {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using namespace std::chrono_literals;

using Storage = ServerFixture;

namespace fs = std::filesystem;

constexpr std::int64_t CopyEvery = Keeper::CopyEveryMilliseconds;

void Overwrite(const fs::path& file, std::uintmax_t at, std::size_t length) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(at));
    stream << std::string(length, '\x5a');
}

// A player's save as a kill leaves it on the disk: the first save is in a copy, the second in the database alone.
class Damaged : public ServerFixture {
protected:
    Damaged() {
        StartKeeping();
        Player = SignUp("erin");
        Post(Player, "player", {{"Core/merge", "copied"}});
        Local->Settle();
        Pass(std::chrono::milliseconds(CopyEvery));
        Post(Player, "player", {{"Core/merge", "copied"}, {"Shared/player", "copied"}});
        Local->Settle();
        CopiedAt = Now;
        Post(Player, "player", {{"Core/merge", "last"}});
        Local->Settle();
        for (const auto& entry : fs::directory_iterator(Folder.Path))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), Killed.Path / entry.path().filename());
        fs::copy(Folder.Path / "copies", Killed.Path / "copies");
        Local.reset();
        fs::remove_all(Folder.Path);
        fs::rename(Killed.Path, Folder.Path);
        fs::create_directory(Killed.Path);
    }

    void StartKeeping() {
        Local.reset();
        Local.emplace(Settings{.DataFolder = Folder.Path,
                               .Content = Pack,
                               .Clock = [this] { return Now; },
                               .HashingRounds = 1,
                               .OnFailure = [this](const std::string& reason) { Reports.push_back(reason); }});
    }

    std::map<std::string, std::string> SaveOf(const Account& player) { return Local->ReadSave(player.Id); }

    const ScratchFolder Folder;
    const ScratchFolder Killed;
    Account Player;
    std::int64_t CopiedAt = 0;
    std::vector<std::string> Reports;
};

TEST_F(Damaged, EachDamageKeepsTheNewestSaveThatAnyWholeFileHolds) {
    const fs::path database = Folder.Path / "server.db";
    const fs::path log = Folder.Path / "server.db-wal";
    const std::map<std::string, std::string> last{{"Core/merge", "last"}, {"Shared/player", "copied"}};
    const std::map<std::string, std::string> copied{{"Core/merge", "copied"}, {"Shared/player", "copied"}};
    struct Case {
        const char* Damage;
        std::function<void()> Do;
        std::map<std::string, std::string> Kept;
        bool FromCopy;
    };
    const std::vector<Case> cases{
        {"log cut", [&] { fs::resize_file(log, fs::file_size(log) / 2); }, last, false},
        {"log header", [&] { Overwrite(log, 0, 32); }, last, false},
        {"log deleted", [&] { fs::remove(log); }, last, false},
        {"empty database", [&] { fs::resize_file(database, 0); }, copied, true},
        {"database deleted", [&] { fs::remove(database); }, copied, true},
        {"damaged page", [&] { Overwrite(database, 4096, 4096); }, copied, true},
    };
    const ScratchFolder played;
    fs::copy(Folder.Path, played.Path, fs::copy_options::recursive);
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.Damage);
        fs::remove_all(Folder.Path);
        fs::copy(played.Path, Folder.Path, fs::copy_options::recursive);
        ASSERT_TRUE(fs::exists(log));
        damage.Do();

        Pass(1s);
        StartKeeping();
        EXPECT_EQ(SaveOf(Player), damage.Kept);
        const std::optional<StorageRepair> repair = Local->TakeStorageRepair();
        ASSERT_EQ(repair.has_value(), damage.FromCopy);
        EXPECT_FALSE(Local->TakeStorageRepair());
        if (!repair) continue;
        // The copy is the one made after the first save, and what it replaced is kept.
        EXPECT_EQ(repair->CopyMadeAt, CopiedAt);
        EXPECT_TRUE(fs::exists(repair->SetAside));
        // The player goes on from the copy, and the next start finds the database whole.
        Post(Player, "player", {{"Core/merge", "after"}});
        StartKeeping();
        EXPECT_EQ(SaveOf(Player).at("Core/merge"), "after");
        EXPECT_FALSE(Local->TakeStorageRepair());
    }
}

// A section that the game cannot read is offered from the newest copy that holds it otherwise, no newer than the
// database; the copy taken sets the database aside. A copy of the same text would bring nothing back.
TEST_F(Damaged, ASectionThatCannotBeReadIsOfferedFromTheNewestCopyThatHoldsItOtherwise) {
    StartKeeping();
    const Json session = Parsed(Send({}, "POST", "/auth/signIn", {{"email", "erin@test"}, {"password", "secret"}}));
    const Account sinceTheCopy{session.at("userId"), session.at("idToken")};
    EXPECT_EQ(Local->CopyReadingOtherwise(Player.Id, "Core/merge"), CopiedAt);
    EXPECT_FALSE(Local->CopyReadingOtherwise("nobody", "Core/merge"));
    EXPECT_FALSE(Local->CopyReadingOtherwise(Player.Id, "merge"));
    EXPECT_FALSE(Local->PutBackCopyMadeAt(CopiedAt + 1));
    EXPECT_EQ(SaveOf(Player).at("Core/merge"), "last");

    ASSERT_TRUE(Local->PutBackCopyMadeAt(CopiedAt));
    EXPECT_EQ(SaveOf(Player),
              (std::map<std::string, std::string>{{"Core/merge", "copied"}, {"Shared/player", "copied"}}));
    EXPECT_TRUE(fs::exists(Folder.Path / ("damaged-" + std::to_string(Now)) / "server.db"));
    EXPECT_FALSE(Local->CopyReadingOtherwise(Player.Id, "Core/merge")) << "the older copy holds the same";
    EXPECT_FALSE(Local->TakeStorageRepair()) << "the player chose it, and knows";
    EXPECT_EQ(Send(sinceTheCopy, "GET", "/game/player/Core").Status, 200) << "a sign-in since the copy stays good";
    StartKeeping();
    EXPECT_EQ(SaveOf(Player).at("Core/merge"), "copied");
}

TEST_F(Storage, AFullDiskRefusesTheSaveSaysWhereAndKeepsTheSaveBefore) {
    const ScratchFolder folder;
    std::vector<std::string> reports;
    Local.reset();
    Local.emplace(Settings{.DataFolder = folder.Path,
                           .Content = Pack,
                           .Clock = [this] { return Now; },
                           .HashingRounds = 1,
                           .OnFailure = [&](const std::string& reason) { reports.push_back(reason); }});
    const Account player = SignUp("carol");
    Post(player, "player", {{"Core/merge", "board"}});
    Local->Settle();

    {
        const FullDisk full;
        const Response refused = Send(player, "POST", "/game/player", {{"Core/merge", "bigger board"}});
        EXPECT_EQ(refused.Status, 507);
        EXPECT_EQ(refused.Body, "DiskFull");
    }
    EXPECT_THAT(reports, ElementsAre(HasSubstr("the disk is full (" + (folder.Path / "server.db").string() + ")")));
    EXPECT_EQ(Local->ReadSave(player.Id), (std::map<std::string, std::string>{{"Core/merge", "board"}}));

    // Once there is room again, the next save lands and lasts.
    Post(player, "player", {{"Core/merge", "bigger board"}});
    Start(folder.Path);
    EXPECT_EQ(Local->ReadSave(player.Id), (std::map<std::string, std::string>{{"Core/merge", "bigger board"}}));
}

TEST_F(Damaged, APageDamagedInPlayIsNoLongerWrittenIntoButReplacedByTheNewestWholeCopy) {
    Keeper keeper(
        Folder.Path, [this] { return Now; }, [this](const std::string& reason) { Reports.push_back(reason); });
    Database database(keeper.Prepare());
    EXPECT_FALSE(keeper.MendIfDamaged(database));

    Overwrite(Folder.Path / "server.db", 4096, 4096);
    database.Reopen([] {}); // as if the damaged pages had left the cache
    ASSERT_TRUE(keeper.MendIfDamaged(database));
    EXPECT_EQ(keeper.TakeRepair()->CopyMadeAt, CopiedAt);
    EXPECT_EQ(database.First("SELECT text FROM sections WHERE key = 'merge'")->Text(0), "copied");
    EXPECT_TRUE(database.IsWhole());
}

// A page that the server first reads in play, after its check at the start, fails the request that meets it. The
// server writes no more into that file: it answers so, and the newest whole copy takes its place.
TEST_F(Damaged, ARequestThatMeetsADamagedPageIsAnsweredSoAndTheNewestWholeCopyTakesOver) {
    std::int64_t page = 0;
    std::int64_t size = 0;
    {
        Database probe(Folder.Path);
        const Row found =
            *probe.First("SELECT pageno, pgsize FROM dbstat WHERE name = 'sections' ORDER BY payload DESC");
        page = found.Integer(0);
        size = found.Integer(1);
    }
    StartKeeping();
    const Json session = Parsed(Send({}, "POST", "/auth/signIn", {{"email", "erin@test"}, {"password", "secret"}}));
    const Account sinceTheCopy{session.at("userId"), session.at("idToken")};
    Overwrite(Folder.Path / "server.db", static_cast<std::uintmax_t>((page - 1) * size),
              static_cast<std::size_t>(size));

    const Response answer = Send(Player, "GET", "/game/player/Core");
    EXPECT_EQ(answer.Status, 507);
    EXPECT_EQ(answer.Body, "DamagedStorage");
    const std::optional<StorageRepair> repair = Local->TakeStorageRepair();
    ASSERT_TRUE(repair);
    EXPECT_EQ(repair->CopyMadeAt, CopiedAt);
    EXPECT_EQ(SaveOf(Player).at("Core/merge"), "copied");
    EXPECT_THAT(Reports, testing::Contains(HasSubstr("is damaged")));
    // The game loads anew on the copy, with the sign-in that it holds.
    EXPECT_EQ(Send(sinceTheCopy, "GET", "/game/player/Core").Status, 200);
}

// A disk that cannot take even the database's index of shared memory stops the start with the reason, and moves
// nothing: a full disk is never taken for a damaged file.
TEST_F(Damaged, ADiskFullAtTheStartStopsItWithTheReasonAndSetsNothingAside) {
    {
        const FullDisk full;
        EXPECT_THROW(StartKeeping(), StorageFailure);
    }
    for (const auto& entry : fs::directory_iterator(Folder.Path))
        EXPECT_FALSE(entry.path().filename().string().starts_with("damaged-"));
    StartKeeping();
    EXPECT_EQ(SaveOf(Player).at("Core/merge"), "last");
    EXPECT_FALSE(Local->TakeStorageRepair());
}

TEST_F(Storage, ACopyIsMadeOnlyOfAWholeDatabaseAndOnlyAFewAreKept) {
    const ScratchFolder folder;
    Start(folder.Path);
    const Account player = SignUp("fay");
    for (int save = 0; save < Keeper::CopiesKept + 2; ++save) {
        Pass(std::chrono::milliseconds(CopyEvery));
        Post(player, "player", {{"Core/merge", std::to_string(save)}});
        Local->Settle();
    }
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path / "copies")) {
        EXPECT_THAT(entry.path().filename().string(), testing::StartsWith("copy-"));
        ++copies;
    }
    EXPECT_EQ(copies, Keeper::CopiesKept);
    // A clean end leaves the database's file holding everything, with an empty log.
    Local.reset();
    EXPECT_EQ(fs::exists(folder.Path / "server.db-wal") ? fs::file_size(folder.Path / "server.db-wal") : 0u, 0u);
}

TEST_F(Storage, ADamagedDatabaseWithNoWholeCopyIsKeptAsideAndNeverWrittenInto) {
    const ScratchFolder folder;
    Start(folder.Path);
    const Account player = SignUp("dan");
    Post(player, "player", {{"Core/merge", "board"}});
    Local.reset();

    const fs::path file = folder.Path / "server.db";
    fs::resize_file(file, 100);
    for (const auto& copy : fs::directory_iterator(folder.Path / "copies")) Overwrite(copy.path(), 0, 100);
    std::vector<std::string> reports;
    Local.emplace(Settings{
        .DataFolder = folder.Path, .Content = Pack, .HashingRounds = 1, .OnFailure = [&](const std::string& reason) {
            reports.push_back(reason);
        }});
    const std::optional<StorageRepair> repair = Local->TakeStorageRepair();
    ASSERT_TRUE(repair);
    EXPECT_EQ(repair->CopyMadeAt, 0);
    EXPECT_EQ(fs::file_size(repair->SetAside / "server.db"), 100u);
    EXPECT_THAT(reports, testing::Contains(HasSubstr("no copy of it was whole")));
    // The player is not there, so the game tells them rather than play on as somebody new.
    EXPECT_EQ(Send({}, "POST", "/auth/signIn", {{"email", "dan@test"}, {"password", "secret"}}).Body, "UserNotFound");
}

} // namespace
} // namespace vallowyn::server
