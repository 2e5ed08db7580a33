#pragma once

#include <string>

#include "support/game/GameTest.h"

namespace vallowyn {

// Every real service on the rules' fixtures, signed in and started once for the whole run of a fuzzer, which then
// feeds each input to it. Only the outside world is faked, as in the rules' tests.
class FuzzWorld final : public GameTest {
public:
    // Made on the first call, and never torn down: the process ends with the fuzzer.
    static FuzzWorld& Get();

    using GameTest::Game;
    using GameTest::Run;
    using LoopTest::Await;
    using LoopTest::RunFrames;
    using LoopTest::RunUntil;
    TestClient& Player() { return Client; }

private:
    FuzzWorld();
    void TestBody() override {}
};

} // namespace vallowyn
