// Plays the same visit again and again, failing its first request, then its second, and so on, and after every frame
// looks at what the server holds.

#include <map>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "contracts/ui/AppEvents.h"
#include "support/backend/BackendTest.h"
#include "support/backend/NoteService.h"

namespace vallowyn {
namespace {

// A player whose every move writes "<group> <move number>" into both sections, and who restarts the game when it fails.
// Between the steps of the visit the player goes on playing, and now and then puts the game aside, while the uploads
// of earlier moves are still on their way.
class Visit final : public Scope {
public:
    Visit(server::Server& server, const StaticDataMappings& sheets) : Device(server, sheets), _server(server) {
        Adopt(Device);
        FrameLoop::Current().On(FramePhase::EndOfFrame).Subscribe(*this, [this] {
            CheckServer();
            if (!_isRunning) return;

            // Rewards force saves at any time, the middle of a switch included.
            const std::int64_t frame = FrameLoop::Current().FrameCount();
            if (frame % 3 == 0) ForceSave().Detach();
            if (_isPlaying && frame % 4 == 0) Move();
            if (_isPlaying && frame % 7 == 0) PutAside();
        });
    }

    ~Visit() override {
        EndScope();
        Device.EndRun();
    }

    Task<> PlayWholeVisit() {
        co_await StartGame();
        co_await MoveAndSave();
        co_await PlayFor(10);
        Move();
        co_await SwitchTo("Event");
        co_await MoveAndSave();
        co_await PlayFor(10);
        Move();
        co_await SwitchTo("Core");

        co_await StartGame();
        co_await MoveAndSave();
        co_await PlayFor(10);
        co_await ForceSave();

        _isPlaying = false;
        MessageBroker::Default().Publish(AppQuitEvent());
    }

    // What the services hold now is what the server holds.
    void ExpectAllSaved() {
        const auto save = _server.ReadSave(_userId);
        EXPECT_EQ(save.at("Core/board"), _board.Text);
        EXPECT_EQ(save.at("Shared/wallet"), _wallet.Text);
    }

    TestClient Device;

private:
    Task<> StartGame() {
        for (bool started = false; !started;) {
            _isRunning = _isPlaying = false;
            co_await NextFrame();
            Device.NewRun();
            const Task<> login = Device.LogIn();
            co_await login.Settled();
            if (login.Failure()) continue;

            _userId = Device.Run().Backend.GetUserId();
            _board.Text = _wallet.Text = "unloaded";
            Device.Run().Cache.AddSection(_board);
            Device.Run().Cache.AddSection(_wallet);
            const Task<bool> load = Device.LoadContext();
            _isRunning = true;
            started = co_await load;
        }
        _isPlaying = true;
    }

    // As in the game, the context that is left is saved first, and any failure ends the run.
    Task<> SwitchTo(std::string context) {
        _isPlaying = false;
        const TaskSource<bool> saved;
        std::make_shared<PersistUserDataCommand>(Device.Run().Cache, Device.Run().Api)
            ->IfOk([saved] { saved.SetResult(true); })
            .IfError([saved] { saved.SetResult(false); })
            .Execute();
        if (co_await saved.GetTask()) {
            Acknowledge(Device.Run().Cache.GetDataForPersistence(/*includeUnchanged=*/true));
            if (co_await Device.LoadContext(context)) {
                _isPlaying = true;
                co_return;
            }
        }
        co_await StartGame();
    }

    void Move() {
        ++_moves;
        _board.Text = fmt::format("{} {}", Device.Run().Contexts.CurrentContext(), _moves);
        _wallet.Text = fmt::format("Shared {}", _moves);
    }

    Task<> PlayFor(double seconds) { co_await Delay(seconds * 1000); }

    // The game loses the focus and gets it back, which saves whatever the services hold.
    static void PutAside() {
        MessageBroker::Default().Publish(AppFocusChangedEvent{false});
        MessageBroker::Default().Publish(AppFocusChangedEvent{true});
    }

    Task<> MoveAndSave() {
        Move();
        co_await ForceSave();
    }

    Task<> ForceSave() {
        const SaveSnapshot asked = Device.Run().Cache.GetDataForPersistence(/*includeUnchanged=*/true);
        if (co_await Device.Save()) Acknowledge(asked);
    }

    static int MoveIn(const std::string& text) { return ParseInt(Split(text, ' ').back()).value_or(0); }

    void Acknowledge(const SaveSnapshot& snapshot) {
        for (const auto& [name, text] : snapshot.Sections) _floor[name] = std::max(_floor[name], MoveIn(text));
    }

    // Whatever the server has once held counts as well: a save never goes back.
    void CheckServer() {
        if (_userId.empty() || testing::Test::HasFailure()) return;

        const auto save = _server.ReadSave(_userId);
        for (const auto& [name, move] : _floor) ASSERT_TRUE(save.contains(name)) << name;
        for (const auto& [name, text] : save) {
            const std::string group = Split(name, '/').front();
            ASSERT_TRUE(text == NoteService::DefaultText || text.starts_with(group + " ")) << name << ": " << text;
            ASSERT_GE(MoveIn(text), _floor[name]) << name;
            _floor[name] = MoveIn(text);
        }
    }

    server::Server& _server;
    NoteService _board{"board"};
    NoteService _wallet{"wallet", /*isContextual=*/false};
    std::string _userId;
    std::map<std::string, int> _floor;
    int _moves = 0;
    bool _isRunning = false;
    bool _isPlaying = false;
};

constexpr double LongerThanAnyTimeout = 70;

struct Mishap {
    const char* Name;
    HttpFaultKind Kind;
    double Seconds = 0;
};

void PrintTo(const Mishap& mishap, std::ostream* out) {
    *out << mishap.Name;
}

class SaveFaultSweep : public BackendTest, public testing::WithParamInterface<Mishap> {
protected:
    // Long frames, because most of a timed-out request is waiting.
    static void RunFor(double seconds, const Task<>& task) {
        for (double passed = 0; task.IsPending() && passed < seconds; passed += 0.5) Loop().Step(0.5);
    }
};

TEST_P(SaveFaultSweep, TheServerAlwaysHoldsTheLastAcknowledgedSaveOrANewerOneUnderTheRightContext) {
    Logged.Allow("");
    Pack->SetSheet("Shared", "TagDefinition", R"([{"Id": "Leaf"}])");
    Client.EndRun();

    int request = 0;
    for (bool hasStruck = true; hasStruck && !HasFailure(); ++request) {
        SCOPED_TRACE(fmt::format("with request {} failing", request));
        Visit visit(Server, Sheets);
        visit.Device.Http.Inject({.Kind = GetParam().Kind, .Skip = request, .Seconds = GetParam().Seconds});

        const Task<> playing = visit.PlayWholeVisit();
        RunFor(600, playing);
        ASSERT_EQ(playing.Status(), TaskStatus::Succeeded);
        hasStruck = !visit.Device.Http.HasFaultsLeft();

        // A request that is still on its way must do no harm when it arrives.
        RunSeconds(LongerThanAnyTimeout + 20, 2);
        visit.ExpectAllSaved();
    }
    EXPECT_GE(request, 25);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultSweep,
                         testing::Values(Mishap{"Refused", HttpFaultKind::Refusal},
                                         Mishap{"Overtaken", HttpFaultKind::SlowRequest, 5},
                                         Mishap{"RequestTimedOut", HttpFaultKind::SlowRequest, LongerThanAnyTimeout},
                                         Mishap{"ReplyTimedOut", HttpFaultKind::SlowReply, LongerThanAnyTimeout},
                                         Mishap{"GatewayTimedOut", HttpFaultKind::GatewayTimeout},
                                         Mishap{"Empty", HttpFaultKind::EmptyBody},
                                         Mishap{"ReplyLost", HttpFaultKind::LostReply}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace vallowyn
