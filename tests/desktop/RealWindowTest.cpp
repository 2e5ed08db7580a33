#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/text/Strings.h"
#include "desktop/ConsoleOverlay.h"
#include "desktop/DesktopShell.h"
#include "desktop/Pictures.h"
#include "desktop/Window.h"
#include "devtools/console/DebugConsole.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/templates/SceneLoader.h"
#include "sdk/local/Profile.h"
#include "support/BuiltProgram.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

struct Outcome {
    int Status;
    std::string Output;
};

Outcome RunShell(const std::string& command) {
    FILE* pipe = popen(("exec 2>&1; " + command).c_str(), "r");
    std::string output;
    for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += char(byte);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The start of a command that runs the game from another folder and with a home of its own.
std::string GameCommand(const ScratchFolder& home, std::string_view variables = "") {
    std::string program;
    for (const std::string& word : BuiltProgram("vallowyn")) program += fmt::format(" '{}'", word);
    return fmt::format("env -C '{0}' -u XDG_DATA_HOME HOME='{0}' {1}{2}", home.Path().string(), variables, program);
}

// An X server with no screen, which is the display of this process and its children while it lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("There is no pipe for Xvfb.");
        const std::string descriptor = std::to_string(ends[1]);
        _server = fork();
        if (_server < 0) throw std::runtime_error("Xvfb could not be started.");
        if (_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-noreset", "-screen", "0", "1400x1000x24",
                   nullptr);
            _exit(EXIT_FAILURE);
        }

        // The server picks a free number, and writes it once it is ready.
        close(ends[1]);
        std::string name = ":";
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
        close(ends[0]);
        if (name == ":") throw std::runtime_error("Xvfb did not start: run tools/setup.sh.");

        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    ~VirtualDisplay() {
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
        unsetenv("DISPLAY");
    }

private:
    pid_t _server;
};

// The gallery in a real window, worked by xdotool.
class RealWindow : public LoopTest {
protected:
    RealWindow() {
        Game.GetSceneLoader().Load("Gallery");
        Shell.RunFrame();
        Send("windowfocus --sync " + WindowId);
    }

    // Frames go on while the events arrive, and until they have all taken effect.
    void Send(const std::string& commands) { SendTo(Shell, commands); }
    static void SendTo(DesktopShell& shell, const std::string& commands) {
        auto sending = std::async(std::launch::async, RunShell, "xdotool " + commands);
        while (sending.wait_for(0s) != std::future_status::ready) shell.RunFrame();
        const Outcome outcome = sending.get();
        ASSERT_EQ(outcome.Status, 0) << outcome.Output;
        for (int frame = 0; frame < 3; ++frame) shell.RunFrame();
    }

    bool Eventually(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 300 && !condition(); ++frame) Shell.RunFrame();
        return condition();
    }

    GameObject& Named(std::string_view name) { return *Game.GetScene().Roots()[0]->FindDescendant(name); }

    std::string PointAt(std::string_view name, glm::vec2 part = {0.5f, 0.5f}) {
        const glm::vec2 pixel = Game.GetScreen().ToPixels() * ScreenBounds(Named(name))->At(part);
        return fmt::format("mousemove --window {} {:.0f} {:.0f} ", WindowId, pixel.x, pixel.y);
    }

    VirtualDisplay Display;
    Window Frame{Window::Kind::OnDesktop};
    Engine Game{{"content", "tests/fixtures/gallery"}, std::make_shared<SdlPictureDecoder>()};
    DesktopShell Shell{Frame, Game};
    std::string WindowId = Trim(RunShell("xdotool search --name Vallowyn").Output);
};

TEST_F(RealWindow, AnswersTheMouseAndTheKeyboard) {
    Send(PointAt("ControlsTab") + "click 1");
    ASSERT_TRUE(Eventually([&] { return Named("ControlsPage").IsActive(); }));

    Send(PointAt("Volume") + "mousedown 1 " + PointAt("Volume", {1, 0.5f}) + "mouseup 1");
    EXPECT_TRUE(Eventually([&] { return Named("Volume").GetComponent<Slider>()->Value() == 1; }));

    const TextField& field = *Named("PlayerName").GetComponent<TextField>();
    DesktopClipboard().SetText("Zoë ");
    Send(PointAt("PlayerName") + "click 1 type Fernx");
    Send("key BackSpace Home ctrl+v");
    EXPECT_TRUE(Eventually([&] { return field.Text() == "Zoë Fern"; })) << field.Text();

    // A window wider than a phone shows the game's screens in its middle, and the mouse still finds them.
    Send("windowmove " + WindowId + " 0 0 windowsize --sync " + WindowId + " 1200 800");
    ASSERT_TRUE(Eventually([&] { return Game.GetScreen().PixelSize() == glm::ivec2(1200, 800); }));
    EXPECT_GT(ScreenBounds(Named("ListTab"))->Min.x, Game.GetScreen().LayoutArea().Min.x);
    Send(PointAt("ListTab") + "click 1");
    ASSERT_TRUE(Eventually([&] { return Named("ListPage").IsActive(); }));
    Send(PointAt("Animals") + "click 5");
    EXPECT_TRUE(
        Eventually([&] { return Named("Animals").GetComponent<ScrollView>()->NormalizedPosition().y < 0.99f; }));
}

// The console, which F1 opens, goes with Escape, as every sheet in front does.
TEST_F(RealWindow, ClosesTheConsoleWithEscape) {
    DebugConsole console;
    const ScratchFolder profile;
    ConsoleOverlay overlay(Frame, Game, console, profile.Path());
    DesktopShell shell(Frame, Game, nullptr, &overlay);
    SendTo(shell, "key F1");
    ASSERT_TRUE(overlay.IsShowing());
    SendTo(shell, "key Escape");
    EXPECT_FALSE(overlay.IsShowing());
}

TEST_F(RealWindow, RunsNoFramesWhileMinimised) {
    std::vector<std::pair<bool, std::int64_t>> pauses;
    Game.Paused.Subscribe(Owner, [&](bool isPaused) { pauses.emplace_back(isPaused, Loop().FrameCount()); });

    // Without a window manager, unmapping is all there is to minimising.
    Send("windowunmap --sync " + WindowId + " sleep 0.5 windowmap --sync " + WindowId);
    ASSERT_TRUE(Eventually([&] { return pauses.size() == 2; }));
    EXPECT_THAT(pauses, ElementsAre(std::pair(true, pauses[0].second), std::pair(false, pauses[0].second)));
}

// The window has the game's title and its icon, a picture of 128 by 128 pixels.
TEST(Program, OpensItsWindowFromAnyFolderWithoutSoundAndQuitsWhenAsked) {
    const VirtualDisplay display;
    const ScratchFolder home;
    const Outcome outcome = RunShell(GameCommand(home, "SDL_AUDIODRIVER=none") +
                                     " & timeout 60 xdotool search --sync --name Vallowyn && sleep 1 && "
                                     "xprop -name Vallowyn _NET_WM_ICON | head -c 60 && echo && kill $! && wait $!");
    EXPECT_EQ(outcome.Status, 0) << outcome.Output;
    EXPECT_THAT(outcome.Output, HasSubstr("no sound device"));
    EXPECT_THAT(outcome.Output, HasSubstr("Icon (128 x 128)"));
    EXPECT_TRUE(std::filesystem::exists(home.Path() / ".local/share/vallowyn/server/server.db"));
}

TEST(Program, AnswersItsOptionsAndLeavesAProfileInUseToTheGameThatHasIt) {
    const ScratchFolder home;
    const Outcome version = RunShell(GameCommand(home) + " --version");
    EXPECT_EQ(version.Status, 0);
    EXPECT_THAT(version.Output, testing::MatchesRegex("Vallowyn [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    const Outcome help = RunShell(GameCommand(home) + " --help");
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"--profile", "--server", "--link", "--version"})
        EXPECT_THAT(help.Output, HasSubstr(option));

    // Without a display, the profile must be what stops it.
    const Profile held(home.Path() / "shared profile");
    const Outcome second = RunShell("unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; " + GameCommand(home) +
                                    " --profile '" + held.Folder().string() + "'");
    EXPECT_EQ(second.Status, 1);
    EXPECT_THAT(Split(second.Output, '\n'),
                ElementsAre(HasSubstr("is in use by another game"), "", HasSubstr("Close the other game"), ""));

    // A mistaken option is no fault of the profile's, and the advice says nothing of it.
    const Outcome server =
        RunShell("unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; " + GameCommand(home) + " --server 127.0.0.1:9");
    EXPECT_EQ(server.Status, 1);
    EXPECT_THAT(Split(server.Output, '\n'), ElementsAre(HasSubstr("--server takes an http or https address"), ""));
}

// Someone who started the game from a menu has no terminal to read, so the reason is shown in a window too, until it
// is answered.
TEST(Program, SaysWhyItCannotStartInAWindowOfItsOwn) {
    const VirtualDisplay display;
    const ScratchFolder home;
    const Profile held(home.Path() / "shared profile");
    // The box is a window of its own that no search of xdotool's finds, though the X server lists it.
    const Outcome outcome =
        RunShell(GameCommand(home, "SDL_AUDIODRIVER=none") + " --profile '" + held.Folder().string() +
                 "' & for try in $(seq 60); do box=$(xwininfo -name 'Vallowyn cannot start' 2>/dev/null | "
                 "awk '/Window id:/ { print $4 }'); [ -n \"$box\" ] && break; sleep 0.5; done; "
                 "echo \"box:$box\"; xdotool key --window \"$box\" Return; wait $!");
    EXPECT_EQ(outcome.Status, 1) << outcome.Output;
    EXPECT_THAT(outcome.Output, HasSubstr("box:0x"));
    EXPECT_THAT(outcome.Output, HasSubstr("is in use by another game"));
}

TEST(Program, SaysInOneSentenceWhyItCannotOpenAWindow) {
    const ScratchFolder home;
    const std::pair<std::string, std::string> cases[] = {
        {"", "Vallowyn found no display"}, {"export SDL_VIDEODRIVER=dummy; ", "Vallowyn needs OpenGL ES 3"}};
    for (const auto& [setting, sentence] : cases) {
        const Outcome outcome =
            RunShell("unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; " + setting + GameCommand(home));
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_THAT(Split(outcome.Output, '\n'), ElementsAre(HasSubstr(sentence), ""));
    }
}

} // namespace
} // namespace vallowyn
