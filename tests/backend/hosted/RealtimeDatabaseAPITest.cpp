/*
 * Runs the typed database calls against the server in this process, below the node of the
 * logged-in player. Changes by others are written straight into the server's tree, and the frames
 * run after them let listeners hear of it; the callbacks put what they hear into one shared list,
 * so its order can be checked. The cases cover reads, writes, listeners and bound properties, and
 * what becomes of each when a path is refused, a value does not fit or an answer comes late.
 */
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Note {
    std::string Author;
    int Time = 0;

    static void Describe(Fields<Note>& fields) { fields.Field("Author", &Note::Author).Field("Time", &Note::Time); }
};

using Notes = OrderedMap<std::string, Note>;

// Its conversion throws, so a write fails before there is any JSON to send.
struct Unwritable {
    JsonValue ToJsonValue() const { throw JsonError("It has no JSON form."); }
    static Unwritable FromJsonValue(const JsonValue&) { return {}; }
};

class RealtimeModels : public BackendTest {
protected:
    RealtimeModels() {
        LogIn();
        // The user's id comes from the login, so the root can only be built after it.
        Root = "players/" + UserId();
    }

    IRealtimeDatabaseAPI& Db() { return Run().Database(); }

    // Someone else's write, and time for it to be heard.
    void Write(const std::string& path, const std::string& json) {
        Server.WriteTree(Root + path, json);
        RunFrames(10);
    }

    // Puts the prefix and the value into one entry: a callback made with "~" that receives 3 adds
    // "~3".
    std::function<void(int)> Hear(std::string how) {
        return [this, how](int value) { Heard.push_back(how + std::to_string(value)); };
    }

    std::string Root;
    std::vector<std::string> Heard;
};

TEST_F(RealtimeModels, QueriesNarrowANodeToItsLastMatchingChildren) {
    Write("", R"({"a": {"Author": "x", "Time": 3}, "b": {"Author": "y", "Time": 1}, "c": {"Author": "x", "Time": 2}})");
    const auto keys = [](const Task<std::optional<Notes>>& read) { return Await(read).value().Keys(); };

    EXPECT_THAT(keys(Db().Get<Notes>(Root)), ElementsAre("a", "b", "c"));
    // The limit counts from the end in key order: two of a, b and c leaves b and c.
    EXPECT_THAT(keys(Db().Get<Notes>(Root, "", 2)), ElementsAre("b", "c"));
    EXPECT_THAT(keys(Db().Get<Notes>(Root, "b", 1)), ElementsAre("b"));
    // Both a and c have the author x; the limit of 1 keeps the later one.
    EXPECT_THAT(keys(Db().GetByValue<Notes>(Root, "Author", "x", 1)), ElementsAre("c"));
    // The lower bound is inclusive: c's time is exactly 2. The order of the result is left open.
    EXPECT_THAT(keys(Db().GetByTime<Notes>(Root, "Time", 2, 9)), testing::UnorderedElementsAre("a", "c"));
}

TEST_F(RealtimeModels, AMissingNodeIsEmptyAndOnlyAFailedReadIsNothing) {
    // The outer optional says that the read worked, and inside it a missing node still gives an
    // object, not a null pointer. A raw read has no model to fill and gives nothing.
    EXPECT_NE(Await(Db().Get<std::shared_ptr<Note>>(Root + "/none")).value(), nullptr);
    EXPECT_EQ(Await(Db().GetRaw(Root + "/none")), std::nullopt);

    Logged.Allow("RealtimeDatabaseAPI");
    Write("/text", R"("no note")");
    // Two ways to fail: a value that is no Note, and a path outside the player's own node.
    EXPECT_FALSE(Await(Db().Get<Note>(Root + "/text")));
    EXPECT_FALSE(Await(Db().Get<Note>("players/stranger")));
}

TEST_F(RealtimeModels, WritesSayWhetherTheyWorked) {
    EXPECT_TRUE(Await(Db().Set(Root + "/note", Note{"me"})));
    EXPECT_TRUE(Await(Db().Set(Root + "/zero", 0)));
    // The last argument is the value a missing counter starts from: 10 + 2 is 12, and the second
    // call makes it 14.
    EXPECT_TRUE(Await(Db().Increment(Root + "/count", 2, 10)));
    EXPECT_TRUE(Await(Db().Increment(Root + "/count", 2, 10)));
    // The note's Time is still at its default and is left out, while a plain 0 is written.
    EXPECT_EQ(JsonValue::Parse(Server.ReadTree(Root)),
              JsonValue::Parse(R"({"note": {"Author": "me"}, "zero": 0, "count": 14})"));

    Logged.Allow("RealtimeDatabaseAPI");
    // The node holds an object, which cannot be counted up.
    EXPECT_FALSE(Await(Db().Increment(Root + "/note", 1, 0)));
    EXPECT_FALSE(Await(Db().Set("players/stranger", 1)));
    EXPECT_FALSE(Await(Db().Push("players/stranger", 1)));
    EXPECT_FALSE(Await(Db().Unset("players/stranger")));
    EXPECT_TRUE(Logged.Saw("Failed to set data at path players/stranger"));
    EXPECT_FALSE(Await(Db().Set(Root + "/bad", Unwritable())));
    EXPECT_FALSE(Await(Db().Push(Root + "/bad", Unwritable())));
    EXPECT_TRUE(Logged.Saw("Failed to set data at path " + Root + "/bad") && Logged.Saw("It has no JSON form."));

    // Emptied first, so that the size below counts only the pushes; two equal values still get a
    // key each.
    EXPECT_TRUE(Await(Db().Unset(Root)));
    EXPECT_TRUE(Await(Db().Push(Root, 1)) && Await(Db().Push(Root, 1)));
    EXPECT_EQ(JsonValue::Parse(Server.ReadTree(Root)).Size(), 2);
}

TEST_F(RealtimeModels, ChildListenersHearWhatIsThereAndThenEachChange) {
    Write("", R"({"all": {"a": 1}, "limited": {"a": 7, "b": 8}})");
    // The callbacks are for added, removed and changed children, in this order. A removal hands
    // over the last value: b held 2 when it became null, hence "-2".
    Await(Db().ListenChild<int>(Owner, Root + "/all", {Hear("+"), Hear("-"), Hear("~")}));
    Write("/all/b", "2");
    Write("/all/a", "3");
    Write("/all/b", "null");
    Await(Db().LimitedListen<int>(Owner, Root + "/limited", 1, Hear("new ")));
    RunFrames(10);
    Write("/limited/a", "9");

    EXPECT_THAT(Heard, ElementsAre("+1", "+2", "~3", "-2", "new 7", "new 8"));
}

TEST_F(RealtimeModels, AListenerEndsWhenItIsReplacedOrClearedOrItsOwnerEnds) {
    // A second listener on the same path takes the place of the first.
    EXPECT_EQ(Await(Db().Listen<int>(Owner, Root + "/a", Hear("replaced "))), std::nullopt);
    Await(Db().Listen<int>(Owner, Root + "/a", Hear("kept ")));
    Await(Db().Listen<int>(Owner, Root + "/b", Hear("cleared ")));
    Db().ClearReference(Root + "/b");
    {
        const Scope screen;
        Await(Db().Listen<int>(screen, Root + "/c", Hear("orphan ")));
    }
    Write("", R"({"a": 1, "b": 2, "c": 3})");
    EXPECT_THAT(Heard, ElementsAre("kept 1"));

    // Cleared so that the "kept 1" from before does not hide whether the new run silenced that
    // listener.
    Heard.clear();
    Client.NewRun();
    Write("/a", "4");
    EXPECT_THAT(Heard, IsEmpty());
}

TEST_F(RealtimeModels, ABoundPropertyFollowsTheNodeAndKeepsItsLastValue) {
    ModelProperty<std::string> name;
    Write("/name", R"("Oak")");
    Await(Db().Bind(Owner, Root + "/name", name));
    EXPECT_EQ(name.Value(), "Oak");

    Write("/name", R"("Elm")");
    // Removing the node does not reset the property.
    Write("/name", "null");
    EXPECT_EQ(name.Value(), "Elm");
}

TEST_F(RealtimeModels, ALateFirstReadOverwritesNeitherANewerValueNorAnUnboundProperty) {
    ModelProperty<int> overtaken;
    ModelProperty<int> unbound;
    Write("", R"({"a": 1, "b": 1})");
    // Holds back both first reads for two seconds, so that the write and the Unbind below overtake
    // them.
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/db/read", .Times = 2, .Seconds = 2});

    Db().Bind(Owner, Root + "/a", overtaken).Detach();
    Db().Bind(Owner, Root + "/b", unbound).Detach();
    Db().Unbind(Root + "/b");
    RunFrames(10);
    Write("/a", "2");
    // Longer than the delay, so both reads have been answered: the older 1 must not replace the 2,
    // nor reach the unbound property, which stays at 0.
    RunSeconds(3);

    EXPECT_EQ(overtaken.Value(), 2);
    EXPECT_EQ(unbound.Value(), 0);
}

} // namespace
} // namespace vallowyn
