/*
 * Checks when the commands that change scenes and queue forms report their end. A fake scene flow
 * keeps the callback of a move until it is called by hand, and the fixture turns the command's
 * reports into one Outcome string. A command is thus seen as running, ok or failed with its
 * message.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "contracts/ui/FormType.h"
#include "contracts/ui/QueueOpenFormCommand.h"
#include "contracts/ui/SceneTransitionCommand.h"
#include "support/LoopTest.h"

namespace vallowyn {

namespace {

// A scene flow that is on the island, and finishes a move when the test says so.
struct HeldSceneFlow : ISceneFlow {
    void TransitTo(GameScene, std::function<void()> onSceneLoaded, const TransitionOptions&) override {
        // Storing the callback instead of calling it keeps the move open. An empty FinishMove also
        // proves that no move was asked for.
        FinishMove = std::move(onSceneLoaded);
    }
    bool IsActiveScene(GameScene scene) const override { return scene == GameScene::IdleLayer; }

    std::function<void()> FinishMove;
};

class ScreenCommands : public LoopTest {
protected:
    void Execute(const CommandPtr& command) {
        // Must come before Execute, since a command can report while that call is still running
        // and its outcome would be overwritten.
        Outcome = "running";
        command->IfOk([this] { Outcome = "ok"; })
            .IfError([this](std::exception_ptr error) { Outcome = MessageOf(error); })
            .Execute();
    }

    std::string Outcome;
};

TEST_F(ScreenCommands, ATransitionWaitsForItsSceneUnlessThatIsOpenAlready) {
    HeldSceneFlow flow;
    ServiceContainer::Application().Register<ISceneFlow>(flow);

    Execute(std::make_shared<SceneTransitionCommand>(GameScene::IdleLayer));
    EXPECT_EQ(Outcome, "ok");
    EXPECT_FALSE(flow.FinishMove);

    // The second argument makes the command move even though IdleLayer is the active scene, so it
    // has to wait for the callback.
    Execute(std::make_shared<SceneTransitionCommand>(GameScene::IdleLayer, true));
    EXPECT_EQ(Outcome, "running");
    flow.FinishMove();
    EXPECT_EQ(Outcome, "ok");
}

// Relies on neither service being registered. The commands must report the missing one as an error
// and not crash or stay running.
TEST_F(ScreenCommands, FailWithoutTheShell) {
    Execute(std::make_shared<SceneTransitionCommand>(GameScene::SocialLayer));
    EXPECT_EQ(Outcome, "SceneFlow is null");

    Execute(std::make_shared<QueueOpenFormCommand>(FormType::StoreForm));
    EXPECT_EQ(Outcome, "Forms is null");
}

} // namespace

} // namespace vallowyn
