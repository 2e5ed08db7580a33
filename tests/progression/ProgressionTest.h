#pragma once

#include <memory>
#include <string>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "progression/tasks/TaskChainService.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// The rules' fixture, with the context's scene taken as loaded as soon as its services are: the task services begin
// to follow the chains only then.
class ProgressionTest : public GameTest {
protected:
    void Start() {
        GameTest::Start();
        AnnounceLoaded("Core");
    }

    void Restart() {
        Save();
        Start();
    }

    void SwitchContext(const std::string& context) {
        GameTest::SwitchContext(context);
        AnnounceLoaded(context);
    }

    static void AnnounceLoaded(const std::string& context) {
        MessageBroker::Default().Publish(ContextFinishedLoading{context});
    }

    TaskChainService& Tasks() { return Game().TaskChains; }

    // Starts the chain quietly, as a grant does, and fails the test if it is refused.
    std::shared_ptr<TaskChainModel> StartChain(const std::string& id) {
        const auto started = Tasks().StartTaskChain(id, RewardContext::None, /*notify=*/false);
        EXPECT_FALSE(started.HasError()) << started.ErrorCode;
        return started.Response;
    }
};

} // namespace vallowyn
