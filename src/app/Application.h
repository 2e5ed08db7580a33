#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace vallowyn {

// What a shell decides about the game that it hosts.
struct ApplicationOptions {
    std::vector<std::filesystem::path> Packs;
    std::shared_ptr<IPictureDecoder> Decoder;
    std::string FirstScene = "Loading";
};

// The game as a shell sees it: made once in a process, and then driven through its engine and the frame loop.
class Application {
public:
    explicit Application(ApplicationOptions options);

    Engine& GetEngine() { return _engine; }

private:
    Engine _engine;
};

} // namespace vallowyn
