/*
 * Reads and writes the shared data tree as different players and checks both the answer and what
 * the tree then holds. The first tests cover the tree itself: replacing nodes, queries and
 * conditional writes. The others cover who may do what in a group, where the writer's role, the
 * entry's present content and the calendar of weeks decide. Many steps build on the state left by
 * earlier ones, so their order matters.
 */
#include "server/ServerFixture.h"

namespace vallowyn::server {
namespace {

class RealtimeTree : public ServerFixture {
protected:
    // Null can mean an empty node or a reply object without a value, so tests of a refusal check
    // the status of Read where they need to tell these apart.
    Json Value(const Account& who, const std::string& path, const Json& query = {}) {
        return Parsed(Read(who, path, query))["value"];
    }

    // A null role deletes the entry. Otherwise the whole entry is written anew, not just its role.
    int SetRole(const Account& actor, const Account& target, const char* role) {
        return Write(actor, "groups/g/Members/" + target.Id, role ? MemberEntry(target, role) : Json());
    }

    struct Week {
        const char* Id;
        std::int64_t StartsIn; // seconds from now
        std::int64_t EndsIn;
        const char* Tier;
    };

    // The community's weeks, dated from now, in the sheet that communities read.
    void SetWeeks(const std::vector<Week>& weeks) {
        Json rows = Json::array();
        for (const Week& week : weeks) {
            // Now is in milliseconds and the sheet in seconds: at 1'800'000'000'000 an EndsIn of
            // 100 gives 1'800'000'100. The dates are fixed here, so a later Pass moves the clock
            // through the weeks.
            rows.push_back({{"id", week.Id},
                            {"starts_at", Now / 1000 + week.StartsIn},
                            {"ends_at", Now / 1000 + week.EndsIn},
                            {"tiered_reward_id", week.Tier}});
        }
        Pack->SetSheet("Shared", "SocialEventDefinition", rows.dump());
    }

    const std::string Home = "players/" + Ann.Id;
};

TEST_F(RealtimeTree, AWriteReplacesItsNodeAndLeavesItsNeighbours) {
    // The keys a0 and "a b" begin like a but are its neighbours, so replacing or deleting a must
    // not touch them. The empty object is not stored, and writing a0/leaf turns the number 2.5
    // into an object.
    Write(Ann, Home, R"({"a": {"x": 1, "y": [1, 2]}, "a0": 2.5, "a b": true, "empty": {}})"_json);
    Write(Ann, Home + "/a", R"({"z": "é"})"_json);
    Write(Ann, Home + "/a0/leaf", 3);
    EXPECT_EQ(Value(Ann, Home), R"({"a": {"z": "é"}, "a0": {"leaf": 3}, "a b": true})"_json);

    // Deleting the last child makes the parent vanish too, while deleting below a plain value
    // leaves that value alone.
    Write(Ann, Home + "/a/z", nullptr);
    Write(Ann, Home + "/a b/nothing", nullptr);
    EXPECT_EQ(Value(Ann, Home + "/a"), nullptr);
    EXPECT_EQ(Value(Ann, "/" + Home + "/a b"), true);
}

TEST_F(RealtimeTree, QueriesPickChildren) {
    Write(Ann, Home, R"({"B": {"at": 30, "by": "x"}, "a": {"at": 9, "by": "y"}, "c": {"at": 20, "by": "x"},
                         "é": {"by": "z"}})"_json);
    // Keys sort by their bytes: B, a, c, é. With startAt 20 on at, c (20) and B (30) remain, and
    // é, which has no such field, drops out. B and c share the value x, so the key breaks the tie
    // and the last one is c.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"limitToLast": 2})", "cé"},
        {R"({"endAt": "a", "limitToLast": 5})", "Ba"},
        {R"({"endAt": "c", "limitToLast": 1})", "c"},
        {R"({"orderBy": "at", "startAt": 20.0, "limitToLast": 2147483647})", "Bc"},
        {R"({"orderBy": "at", "limitToLast": 1})", "B"},
        {R"({"orderBy": "by", "equalTo": "x", "limitToLast": 1})", "c"},
        {R"({"orderBy": "by", "equalTo": "nobody"})", ""},
    };
    for (const auto& [query, expected] : cases) {
        const Json children = Value(Ann, Home, Json::parse(query));
        std::string keys;
        // A JSON object iterates by key, so the expected text shows which children were picked,
        // not the order of the query.
        for (const auto& child : children.items()) keys += child.key();
        EXPECT_EQ(keys, expected) << query;
    }
}

TEST_F(RealtimeTree, AConditionalWriteFailsOnceTheNodeHasChanged) {
    // The same request is sent twice. The first write changes the version, so the second fails
    // although its value is already there.
    const Json write{{"path", Home}, {"value", 1}, {"ifVersion", Parsed(Read(Ann, Home))["version"]}};
    EXPECT_EQ(Send(Ann, "POST", "/db/write", write).Status, 200);
    EXPECT_EQ(Send(Ann, "POST", "/db/write", write).Body, "VersionChanged");
}

TEST_F(RealtimeTree, AStrangerSeesOnlyWhatJoiningNeeds) {
    Join(Ann, "g", "OriginalFounder");
    Write(Ann, "groups/g/Name", "Oaks");
    Post(Ann, "activity", {{"Content", "hello"}});
    const Json before = Node("");

    EXPECT_EQ(Value(Bob, "groups/g/Members"), (Json{{Ann.Id, {{"UserId", Ann.Id}}}}));
    for (const std::string& path :
         std::vector<std::string>{"", "groups", "groups/g", "groups/g/Name", "groups/g/ActivityLog", "groups/g/Trades",
                                  "groups/g/Members/" + Ann.Id, "players", Home, "inboxes", "inboxes/" + Ann.Id}) {
        EXPECT_EQ(Read(Bob, path).Status, 403) << path;
        EXPECT_EQ(Write(Bob, path, nullptr), 403) << path;
    }
    // Ann founded the group, and still these nodes refuse her direct writes.
    for (const std::string& path : std::vector<std::string>{"maintenance/Status", "inboxes/" + Ann.Id + "/inboxItems",
                                                            "groups/g/ActivityLog", "groups/g/Trades", "groups/g"})
        EXPECT_EQ(Write(Ann, path, "forged"), 403) << path;
    EXPECT_EQ(Node(""), before);

    // Naming the group in one's own record opens neither its chat nor the way to write there.
    Write(Bob, "players/" + Bob.Id + "/data/group/id", "g");
    // The name was refused in the loop above; Bob's own record now opens it, but nothing more.
    EXPECT_EQ(Value(Bob, "groups/g/Name"), "Oaks");
    EXPECT_EQ(Value(Bob, "groups/g/ActivityLog"), nullptr);
    EXPECT_EQ(Value(Bob, "groups/g"), nullptr);
    EXPECT_EQ(Send(Bob, "POST", "/game/activity", {{"Content", "psst"}}).Status, 403);
    EXPECT_EQ(Send(Bob, "POST", "/game/trade/status", {{"Status", "Active"}}).Status, 403);
}

TEST_F(RealtimeTree, AGroupHasFourPlacesAndItsRolesHold) {
    const Account cat = SignUp("cat");
    const Account dan = SignUp("dan");
    const Account eve = SignUp("eve");
    Join(Ann, "g", "OriginalFounder");
    EXPECT_EQ(SetRole(Bob, Bob, "Founder"), 403);
    // Even the founder cannot add somebody else; players enter by writing their own entry.
    EXPECT_EQ(SetRole(Ann, Bob, "Member"), 403);
    for (const Account& member : {Bob, cat, dan}) Join(member, "g");
    EXPECT_EQ(SetRole(eve, eve, "Member"), 403);
    EXPECT_EQ(SetRole(eve, Bob, "Member"), 403);

    EXPECT_EQ(SetRole(Bob, Bob, "Moderator"), 403);
    EXPECT_EQ(SetRole(Bob, cat, nullptr), 403);
    EXPECT_EQ(Write(Bob, "groups/g/Name", "Mine"), 403);
    // Ann already has this role, so a plain member's write that changes nothing is accepted.
    EXPECT_EQ(SetRole(Bob, Ann, "OriginalFounder"), 200);

    EXPECT_EQ(SetRole(Ann, Bob, "Moderator"), 200);
    EXPECT_EQ(SetRole(Ann, cat, "Founder"), 200);
    EXPECT_EQ(Write(Bob, "groups/g/Name", "Ours"), 200);
    // A moderator can neither make a founder nor remove one, and a founder cannot remove the
    // original founder. Dan, a plain member, can be removed.
    EXPECT_EQ(SetRole(Bob, dan, "Founder"), 403);
    EXPECT_EQ(SetRole(Bob, cat, nullptr), 403);
    EXPECT_EQ(SetRole(cat, Ann, nullptr), 403);
    EXPECT_EQ(SetRole(Bob, dan, nullptr), 200);

    // A group that still has a member cannot be deleted, even by the last one. Once cat has left,
    // the empty group can go.
    for (const Account& member : {Ann, Bob, cat}) {
        EXPECT_EQ(Write(member, "groups/g", nullptr), 403);
        EXPECT_EQ(SetRole(member, member, nullptr), 200);
    }
    EXPECT_EQ(Write(cat, "groups/g", nullptr), 200);
    EXPECT_EQ(Node("groups/g"), nullptr);
}

// The weekly reset is the one write that any member makes on another's entry, and it may do nothing else.
TEST_F(RealtimeTree, AMemberWritesOnlyItsOwnEntryAndResetsOnlyTheWeek) {
    SetWeeks({{"Ended", -100, -10, "TR_New"}, {"Running", -10, 1000, "TR_New"}});
    const Account cat = SignUp("cat");
    Join(Ann, "g", "OriginalFounder");
    Join(Bob, "g");
    Join(cat, "g");
    EXPECT_EQ(SetRole(Ann, Bob, "Moderator"), 200);
    Json entry = MemberEntry(cat, "Member");
    entry["WeeklyContent"] = {{"Tasks", 3}, {"Resource", 40}, {"Keys", 6}};
    entry["UnclaimedWeeklyTierId"] = "TR_Old";
    entry["UnclaimedWeeklyTierCount"] = 9;
    const std::string path = "groups/g/Members/" + cat.Id;
    EXPECT_EQ(Write(cat, path, entry), 200);

    const Json zero{{"Tasks", 0}, {"Resource", 0}, {"Keys", 0}};
    const Json gift{{"WeeklyContent", zero}, {"UnclaimedWeeklyTierId", "TR_New"}, {"UnclaimedWeeklyTierCount", 20}};
    // The cases run in order, each starting from the entry that the last accepted one left. The
    // plain reset brings Keys to 0, so the gift after it is refused; cat then sets Keys to 2, and
    // the same gift passes.
    const struct {
        const char* What;
        Account Writer;
        Json Changes;
        int Status;
    } cases[] = {
        {"a new name", Ann, {{"Name", "Mud"}}, 403},
        {"more keys", Ann, {{"WeeklyContent", {{"Keys", 60}}}}, 403},
        {"fewer keys", Ann, {{"WeeklyContent", {{"Keys", 1}}}}, 403},
        {"the gift taken away", Ann, {{"UnclaimedWeeklyTierId", ""}, {"UnclaimedWeeklyTierCount", 0}}, 403},
        {"the week reset, and a name changed with it", Ann, {{"WeeklyContent", zero}, {"Name", "Mud"}}, 403},
        {"a role given, and a name changed with it", Bob, {{"Role", "Moderator"}, {"Name", "Mud"}}, 403},
        {"a role given", Bob, {{"Role", "Moderator"}}, 200},
        {"a role taken back", Bob, {{"Role", "Member"}}, 200},
        {"the week reset", Ann, {{"WeeklyContent", zero}}, 200},
        {"the week reset again, with a gift for no keys", Bob, gift, 403},
        {"its own entry, as it likes", cat, {{"Name", "Cat"}, {"WeeklyContent", {{"Keys", 2}}}}, 200},
        {"the week reset, with a gift for the keys brought", Bob, gift, 200},
    };
    for (const auto& [what, writer, changes, status] : cases) {
        Json written = entry;
        // Merging keeps the fields that a case does not name: changing Keys to 60 leaves Tasks at
        // 3 and Resource at 40.
        written.update(changes, /*merge_objects=*/true);
        EXPECT_EQ(Write(writer, path, written), status) << what;
        EXPECT_EQ(Node(path), status == 200 ? written : entry) << what;
        if (status == 200) entry = written;
    }
}

// A week is reset once it has ended, once, and with its own tier: a member cannot empty the others' counters while
// the week runs, nor reset a closed week again, nor leave them a tier of its choosing.
TEST_F(RealtimeTree, TheWeekIsResetOnlyOnceItHasEnded) {
    SetWeeks({{"Earlier", -900, -500, "TR_Week"}, {"Now", -500, 100, "TR_Week"}, {"Next", 100, 700, "TR_Week"}});
    Join(Ann, "g", "OriginalFounder");
    Join(Bob, "g");
    Json entry = MemberEntry(Bob, "Member");
    entry["WeeklyContent"] = {{"Tasks", 1}, {"Resource", 2}, {"Keys", 6}};
    const std::string path = "groups/g/Members/" + Bob.Id;
    const std::string closed = "groups/g/LastPlayerStatResetEventId";
    ASSERT_EQ(Write(Bob, path, entry), 200);
    // Ann writes Bob's entry with its counters at zero. The entry is captured by reference, so
    // each call starts from its current content.
    const auto reset = [&](const char* tier) {
        Json written = entry;
        written["WeeklyContent"] = {{"Tasks", 0}, {"Resource", 0}, {"Keys", 0}};
        if (tier) written.update({{"UnclaimedWeeklyTierId", tier}, {"UnclaimedWeeklyTierCount", 6}});
        return Write(Ann, path, written);
    };
    ASSERT_EQ(Write(Ann, closed, "Earlier"), 200);

    EXPECT_EQ(reset(nullptr), 403) << "the week still runs";
    EXPECT_EQ(reset("TR_Week"), 403);
    EXPECT_EQ(Write(Ann, closed, "Now"), 403);

    // Now ended at 100 and Next runs until 700, so at 200 Now is the last week to have ended. The
    // reset must come before the week is recorded as closed, because afterwards it is refused.
    Pass(std::chrono::seconds(200));
    EXPECT_EQ(reset("TR_Other"), 403) << "a tier that is not the week's";
    EXPECT_EQ(Write(Ann, closed, "Earlier"), 403) << "only the last week to end is recorded closed";
    EXPECT_EQ(Write(Ann, closed, "Next"), 403);
    EXPECT_EQ(Write(Ann, closed, nullptr), 403);
    EXPECT_EQ(reset("TR_Week"), 200);
    EXPECT_EQ(Write(Ann, closed, "Now"), 200);

    // Reading the node back picks up the reset and its gift, so Bob's write changes just Keys and
    // the final comparison holds.
    entry = Node(path);
    entry["WeeklyContent"]["Keys"] = 3;
    ASSERT_EQ(Write(Bob, path, entry), 200);
    EXPECT_EQ(reset(nullptr), 403) << "the week is closed already";
    EXPECT_EQ(Node(path), entry);
}

} // namespace
} // namespace vallowyn::server
