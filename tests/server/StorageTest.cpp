#include "server/ServerFixture.h"
#include "support/FullDisk.h"

namespace vallowyn::server {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Storage = ServerFixture;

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

TEST_F(Storage, ADamagedDatabaseStopsTheServerWithItsNameRatherThanStartingAfresh) {
    const ScratchFolder folder;
    Start(folder.Path);
    const Account player = SignUp("dan");
    Post(player, "player", {{"Core/merge", "board"}});
    Local.reset();

    const std::filesystem::path file = folder.Path / "server.db";
    std::filesystem::resize_file(file, 100);
    try {
        Start(folder.Path);
        ADD_FAILURE() << "A database cut short was opened.";
    } catch (const std::runtime_error& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(file.string()));
    }
    EXPECT_EQ(std::filesystem::file_size(file), 100u);
}

} // namespace
} // namespace vallowyn::server
