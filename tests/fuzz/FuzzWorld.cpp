#include "FuzzWorld.h"

namespace vallowyn {

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld* const world = new FuzzWorld();
    return *world;
}

FuzzWorld::FuzzWorld() {
    // What the game logs about a bad input is expected, and is not a failure of the fuzzer.
    Logged.Allow("");
    SetUp();
    Start();
}

} // namespace vallowyn
