/*
 * Tests what the game keeps on disk: the profile folder, the device identifier, the settings and
 * the journal. A Profile holds its folder for one user at a time and replaces files by way of a
 * ".new" file, so a failed write leaves the old content. Settings build on that, keeping short
 * values in settings.json and long ones in a separate values file that it names. Tests damage,
 * block or remove these files and then load everything again to see what survives.
 */
#include "sdk/local/Profile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "sdk/local/Journal.h"
#include "sdk/local/LocalDevice.h"
#include "sdk/local/LocalSettings.h"
#include "support/FullDisk.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

namespace fs = std::filesystem;

class ProfileOnDisk : public LoopTest {
protected:
    ScratchFolder Scratch;
    // Neither of the two folders exists yet, so the profile has to create both.
    fs::path Folder = Scratch.Path() / "new/profile";
    // Optional, so that a test can close the profile and open it again on the same folder.
    std::optional<Profile> Files{Folder};
};

TEST_F(ProfileOnDisk, IsUsedByOneGameAtATime) {
    EXPECT_THROW(Profile second(Folder), ProfileInUse);
    // Destroying the first profile releases the folder, so the next one can take it.
    Files.reset();
    EXPECT_NO_THROW(Profile second(Folder));
}

TEST_F(ProfileOnDisk, AFolderThatCannotBeMadeIsNamedInTheError) {
    // The parent is a plain file, so the folder can never be made. The message has to give the
    // full path and the system's reason, and this must not be reported as a second game running.
    const fs::path underAFile = Scratch.Write("a file", "") / "profile";
    try {
        Profile profile(underAFile);
        ADD_FAILURE() << "A profile was made under a file.";
    } catch (const ProfileInUse&) {
        ADD_FAILURE() << "A profile under a file was taken to be in use.";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(failure.what(), "The profile " + underAFile.string() + " cannot be used: Not a directory.");
    }
}

TEST_F(ProfileOnDisk, AWriteToAFullDiskFailsAndLeavesTheFileAsItWas) {
    Files->Write("progress", "kept");
    try {
        // The limit lasts only as long as this object. Leaving the block by the exception lifts it
        // before the checks below touch the disk.
        const FullDisk full;
        Files->Write("progress", "lost");
        ADD_FAILURE() << "A write to a full disk succeeded.";
    } catch (const std::system_error& failure) {
        // EFBIG is the system's code for a file that grows past the size allowed, which is how the
        // write is made to fail here.
        EXPECT_EQ(failure.code().value(), EFBIG);
        EXPECT_THAT(failure.what(), testing::HasSubstr((Folder / "progress").string()));
    }
    EXPECT_EQ(Files->Read("progress"), "kept");
    // The half-written new file has to be cleared away, or it would go on taking up space.
    EXPECT_FALSE(fs::exists(Folder / "progress.new"));
}

TEST_F(ProfileOnDisk, KeepsItsOwnSecretIdentifier) {
    const std::string identifier = LocalDevice(*Files).UniqueIdentifier();
    // Emplace destroys the old profile before it opens the folder again; with both alive at once
    // the second would be refused as in use.
    EXPECT_EQ(LocalDevice(Files.emplace(Folder)).UniqueIdentifier(), identifier);
    // The identifier serves as a password, so only the owner may read the file or enter the
    // folder.
    EXPECT_EQ(fs::status(Folder / "device-id").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(Folder).permissions(), fs::perms::owner_all);
    // A profile without a folder lives in memory and gets an identifier of its own.
    Profile other;
    EXPECT_NE(LocalDevice(other).UniqueIdentifier(), identifier);

    // An identifier that is cut short would be a weak password, and is all that is left of the old account.
    Files->Write("device-id", identifier.substr(0, 4));
    // Four characters are not accepted as an identifier. A full one of 32 is made, and the remains
    // are kept beside it instead of being overwritten.
    EXPECT_EQ(LocalDevice(*Files).UniqueIdentifier().size(), 32u);
    EXPECT_EQ(Files->Read("device-id.damaged"), identifier.substr(0, 4));
    EXPECT_TRUE(Logged.Saw("device-id is damaged"));
}

TEST_F(ProfileOnDisk, SettingsOutliveTheGameAndKeepTheirKinds) {
    {
        LocalSettings settings(*Files);
        settings.SetString("changed", "text");
        // A key has one kind at a time: setting the number must drop the text stored under the
        // same name.
        settings.SetInt("changed", 0);
        settings.SetString("empty", "");
        // A whole number has to come back as a float, and must not turn into an integer on its way
        // through the file.
        settings.SetFloat("whole", 2);
        settings.SetInt("deleted", 1);
        settings.Save();
        // The deletion follows the last call of Save, so it must reach the file without another
        // one.
        settings.DeleteKey("deleted");
    }
    const LocalSettings settings(*Files);
    EXPECT_EQ(settings.GetInt("changed"), 0);
    EXPECT_EQ(settings.GetString("changed"), std::nullopt);
    EXPECT_EQ(settings.GetString("empty"), "");
    EXPECT_EQ(settings.GetFloat("whole"), 2.0f);
    EXPECT_EQ(settings.GetInt("whole"), std::nullopt);
    EXPECT_FALSE(settings.HasKey("deleted"));
}

TEST_F(ProfileOnDisk, DamagedSettingsAreSetAsideWithoutLosingEarlierOnes) {
    // The first text breaks off in the middle, while the second is valid JSON of the wrong shape,
    // a list where an object belongs. Both count as damaged.
    for (const char* damaged : {R"({"Strings": {"a": "b)", R"({"Integers": [1]})"}) {
        Files->Write("settings.json", damaged);
        EXPECT_FALSE(LocalSettings(*Files).HasKey("a"));
    }
    EXPECT_EQ(Files->Read("settings.json.damaged"), R"({"Strings": {"a": "b)");
    // The second damaged file gets a number, so the first one set aside is not overwritten.
    EXPECT_EQ(Files->Read("settings.json.damaged-2"), R"({"Integers": [1]})");
    EXPECT_TRUE(Logged.Saw("settings.json is damaged"));
}

TEST_F(ProfileOnDisk, ASaveThatFailsLeavesTheOldSettingsAndIsTriedAgain) {
    LocalSettings settings(*Files);
    settings.SetInt("level", 1);
    settings.Save();

    // A folder where the new file should go makes the save fail. Save logs this instead of
    // throwing, and the old file still holds level 1.
    fs::create_directory(Folder / "settings.json.new");
    settings.SetInt("level", 2);
    settings.Save();
    EXPECT_TRUE(Logged.Saw("The settings could not be saved"));
    EXPECT_EQ(LocalSettings(*Files).GetInt("level"), 1);

    fs::remove(Folder / "settings.json.new");
    // Nothing was set since the failed save, so the settings must still remember that they have
    // something to write.
    settings.Save();
    EXPECT_EQ(LocalSettings(*Files).GetInt("level"), 2);
}

// A downloaded sheet, as long as the settings' long values are.
std::string Sheet(std::string_view name) {
    std::string text = fmt::format(R"({{"{}": [)", name);
    for (int row = 0; row < 40; ++row)
        text += fmt::format(R"({}{{"id": "Row{}", "text": "\"é\" \\ {}"}})", row ? "," : "", row, name);
    return text + "]}";
}

TEST_F(ProfileOnDisk, SettingsOfTheEarlierFormLoadAsTheyAreAndTheirFirstSaveMovesTheLongValues) {
    const std::string tags = Sheet("Tags"), quests = Sheet("Quests");
    // If the sheet were shorter than the limit, it would stay in settings.json and the test would
    // prove nothing.
    ASSERT_GE(tags.size(), LocalSettings::LongValueBytes);
    // The settings as the game wrote them while every value was in the one file.
    const JsonValue earlier = JsonObject{{"Strings", JsonObject{{"PlayedAccount", "p-1"},
                                                                {"StaticData_Data_Default_Tags", tags},
                                                                {"StaticData_Data_Default_Quests", quests},
                                                                {"StaticData_Manifest.Default", "{}"}}},
                                         {"Integers", JsonObject{{"loginStartTime", 17}}},
                                         {"Floats", JsonObject{{"volume", 0.5}}}};
    Files->Write("settings.json", earlier.Dump());
    const auto expectAll = [&](const LocalSettings& settings) {
        EXPECT_EQ(settings.GetString("PlayedAccount"), "p-1");
        EXPECT_EQ(settings.GetString("StaticData_Data_Default_Tags"), tags);
        EXPECT_EQ(settings.GetString("StaticData_Data_Default_Quests"), quests);
        EXPECT_EQ(settings.GetString("StaticData_Manifest.Default"), "{}");
        EXPECT_EQ(settings.GetInt("loginStartTime"), 17);
        EXPECT_EQ(settings.GetFloat("volume"), 0.5f);
    };
    {
        LocalSettings settings(*Files);
        expectAll(settings);
        // Loading alone changes nothing on disk; the move happens at the first save.
        EXPECT_EQ(Files->Read("settings.json"), earlier.Dump());
        settings.Save();
    }
    EXPECT_LT(Files->SizeOf("settings.json"), 400u);
    // The long values stand end to end as plain bytes in the order of their keys, so Quests comes
    // before Tags although it was set after it.
    EXPECT_EQ(Files->Read("settings-a.values"), quests + tags);
    expectAll(LocalSettings(*Files));
    EXPECT_FALSE(Logged.Saw("damaged"));
}

TEST_F(ProfileOnDisk, LongValuesChangeWithTheWholeSaveOrNotAtAll) {
    const std::string first = Sheet("First"), second = Sheet("Second");
    LocalSettings settings(*Files);
    settings.SetString("sheet", first);
    settings.SetInt("level", 1);
    settings.Save();
    ASSERT_TRUE(fs::exists(Folder / "settings-a.values"));

    // Killed, or failed, between the file of long values and the settings that name it.
    fs::create_directory(Folder / "settings.json.new");
    // The new sheet must go into a file other than settings-a.values. The settings.json that stays
    // in force still names that one, and overwriting it would pair level 1 with the second sheet.
    settings.SetString("sheet", second);
    settings.SetInt("level", 2);
    settings.Save();
    EXPECT_TRUE(Logged.Saw("The settings could not be saved"));
    EXPECT_EQ(LocalSettings(*Files).GetString("sheet"), first);
    EXPECT_EQ(LocalSettings(*Files).GetInt("level"), 1);

    fs::remove(Folder / "settings.json.new");
    settings.Save();
    EXPECT_EQ(LocalSettings(*Files).GetString("sheet"), second);
    // The former values file is removed once the new settings are in place. Removing it any
    // earlier would leave a failed save with nothing to go back to.
    EXPECT_FALSE(fs::exists(Folder / "settings-a.values"));

    // A save of short values leaves the long ones' file as it is, and one without long values removes it.
    const auto written = fs::last_write_time(Folder / "settings-b.values");
    settings.SetInt("level", 3);
    settings.Save();
    // The unchanged time shows that the long values were not written again just because a number
    // changed.
    EXPECT_EQ(fs::last_write_time(Folder / "settings-b.values"), written);
    settings.DeleteAll();
    settings.SetString("short", "kept");
    settings.Save();
    EXPECT_FALSE(fs::exists(Folder / "settings-a.values") || fs::exists(Folder / "settings-b.values"));
    EXPECT_EQ(LocalSettings(*Files).GetString("short"), "kept");
    EXPECT_FALSE(LocalSettings(*Files).HasKey("sheet"));
}

TEST_F(ProfileOnDisk, LongValuesThatCannotBeReadAreLostTogetherAndTheRestKept) {
    for (const bool isCut : {false, true}) {
        {
            LocalSettings settings(*Files);
            settings.SetString("sheet", Sheet("Sheet"));
            settings.SetString("name", "Pip");
            settings.Save();
        }
        const fs::path values = Folder / "settings-a.values";
        if (isCut) {
            // One missing byte is enough to reject the file, since a sheet that is cut short must
            // not be handed out as if it were whole.
            fs::resize_file(values, fs::file_size(values) - 1);
        } else {
            fs::remove(values);
        }
        {
            const LocalSettings settings(*Files);
            EXPECT_FALSE(settings.HasKey("sheet"));
            EXPECT_EQ(settings.GetString("name"), "Pip");
        }
        // The loss must not spread: a second load still finds the name.
        EXPECT_EQ(LocalSettings(*Files).GetString("name"), "Pip");
        // Only the cut file can be set aside; a missing one leaves nothing to keep, and the log
        // tells the two cases apart.
        EXPECT_EQ(fs::exists(Folder / "settings-a.values.damaged"), isCut);
        EXPECT_TRUE(Logged.Saw(isCut ? "settings-a.values is damaged" : "settings-a.values is missing"));
    }
}

TEST_F(ProfileOnDisk, AJournalIsBoundedAndKeepsTheNewestAsItDoesInMemory) {
    Profile memory;
    for (Profile* profile : {&*Files, &memory}) {
        Journal journal(*profile, "log");
        for (int number = 0; number < 40; ++number) {
            // Each text is a tenth of the limit and the rest of the entry adds to it, so one file
            // holds nine of these at most. Forty of them overflow both files several times, and
            // the oldest must go.
            journal.Record("Big", {{"number", number}, {"text", std::string(Journal::MaxBytes / 10, 'x')}});
        }
        // This entry alone is twice the limit. It has to be kept in a shortened form, still under
        // its name, without breaking the bound or pushing out the newest entry before it.
        journal.Record("Huge", {{"text", std::string(2 * Journal::MaxBytes, 'x')}});

        EXPECT_LE(profile->SizeOf("log.jsonl"), Journal::MaxBytes);
        EXPECT_LE(profile->SizeOf("log.older.jsonl"), Journal::MaxBytes);
        const std::vector<JsonValue> entries = journal.Entries();
        // More than nine entries means that the older file is read along with the current one.
        ASSERT_GT(entries.size(), 9u);
        EXPECT_EQ(entries.end()[-2]["number"], 39);
        EXPECT_EQ(entries.back()["what"], "Huge");
    }
}

} // namespace
} // namespace vallowyn
