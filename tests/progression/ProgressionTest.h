#pragma once

#include <string>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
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
};

} // namespace vallowyn
