#pragma once

#include <chrono>
#include <thread>

#include "support/LoopTest.h"

namespace vallowyn {

// The base of fixtures that talk through sockets, which need real time to pass, not only frames.
class SocketTest : public LoopTest {
protected:
    SocketTest() {
        Loop().On(FramePhase::EndOfFrame).Subscribe(Owner, [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
};

} // namespace vallowyn
