#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/staticdata/GameContextDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "support/LoopTest.h"

namespace vallowyn {

// A playable context as the game sees it: its own sheets, with those of "Shared" in their place.
struct LoadedContext {
    std::shared_ptr<GameContextDefinition> Definition;
    std::unique_ptr<StaticDataContext> Sheets;
    std::string Texts; // every sheet's text, to search for the keys it uses
};

// The game's own content pack, every playable context of it read as the game reads it. What could not be read is
// kept in Problems, which the first test reports.
class TheContentPack : public LoopTest {
protected:
    static inline const std::filesystem::path Data = "content/data";

    TheContentPack();

    // The faults of reading are reported once, by the first test, and the others check what could be read.
    std::string ReadOrNote(const std::filesystem::path& path);
    LoadedContext Load(std::shared_ptr<GameContextDefinition> definition);

    std::vector<std::string> Problems;
    bool HasShared = false;
    std::vector<LoadedContext> Contexts;
};

// The number at the end of an id, and what comes before it.
std::pair<std::string, int> ChainAndLevel(const std::string& id);

} // namespace vallowyn
