#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/island/GeneratorModel.h"
#include "contracts/island/PlantableModel.h"
#include "progression/player/PermissionService.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// A small island: a coin bush that collects by itself, a seed tree whose merge objects come from its modifiers and
// whose second generator waits for its animal's ability, and the animals that tend them.
//
//     P_Coin  G_Coin (60 s, 10 idle currency, auto-collect)             companion A_Fox
//     P_Seed  G_Seed (100 s, MO_Seed1 from GM_Seed) + G_Bonus (secondary) companion A_Owl
//
// Every animal takes 1 XP a level, so Collect and LevelUp need nothing else. Activation takes 3 taps.
class IslandTest : public GameTest {
protected:
    IslandTest();

    // Plants a kind, and answers the plantable's guid.
    std::string Plant(const std::string& kind, const std::string& nodeId = "N_Test");
    std::shared_ptr<PlantableModel> Plantable(const std::string& guid);
    // The plantable's generators, in order.
    std::vector<std::shared_ptr<GeneratorModel>> GeneratorsOf(const std::string& plantableGuid);
    std::shared_ptr<GeneratorModel> GeneratorOf(const std::string& plantableGuid, int index = 0);

    void Collect(const std::string& animalId);
    void LevelUp(const std::string& animalId);
    void Allow(Feature feature) { Game().Permissions.AddPermission(feature); }
    // Taps until the plantable runs.
    void Activate(const std::string& plantableGuid);
};

} // namespace vallowyn
